#pragma once
// The same question as ArticleSearch, asked through pro's REST API when the run has no admin login:
// article_list searched by keyword for published articles, draft_list for drafts. article_list shows
// only what a reader sees (published, reviewed, dated no later than the blog's now); the caller
// decides what an article outside that view means.

#include <string_view>
#include <vector>

#include "blog/ArticleSearch.h"
#include "blog/BlogSession.h"

namespace blog {

// Every published article whose title contains the title's keyword, and every draft (the list is
// one page, newest first); the caller compares the titles. Dates as the admin lists give them, to
// the minute. Unanswered when a list fails, runs beyond 20 pages, or the draft page is full.
ArticleSearch SearchArticlesThroughApi(BlogSession& session, std::string_view programTitle);

// The rows of an article_list (or, with `draft`, draft_list) answer's data (UTF-8 JSON) added to
// `articles`, titles in program text as a reader sees them. False when the data is no such list.
bool ApiListedArticles(std::string_view dataJson, bool draft, std::vector<ListedArticle>& articles);

}  // namespace blog
