#pragma once
// The blog's own word on which articles it holds under a title: the admin article lists searched
// by keyword, published articles and drafts alike (5.x/6.x admin_log.php, pro article.php). Used to
// settle a save whose answer never came, and to ask before posting whether the title is there.

#include <string>
#include <string_view>
#include <vector>

#include "blog/BlogSession.h"

namespace blog {

// Why a search is left unanswered (UTF-8): a list that could not be read (the reason follows), or
// more pages of the title than are read.
inline constexpr std::string_view kListUnreadable = "无法向博客确认文章是否已保存：";
inline constexpr std::string_view kListTooLong = "博客上含此标题的文章太多，无法确认";
inline constexpr int kMostListPages = 20;

struct ListedArticle {
    std::string id{};
    std::string title{};  // program text, as a reader sees it (character references decoded)
    std::string date{};   // as listed, "YYYY-MM-DD HH:MM" in the blog's time
    bool draft = false;
};

struct ArticleSearch {
    bool answered = false;  // both lists were read to their end
    std::string failure{};  // program text, when not answered
    std::vector<ListedArticle> articles{};
};

// Every listed article whose title contains the title's longest plain piece (the lists search with
// SQL LIKE, where quotes, backslashes, "%" and "_" would not match as typed); the caller compares
// the titles. At most 20 pages of each list are read; more leaves the search unanswered.
ArticleSearch SearchArticles(BlogSession& session, std::string_view programTitle);

// The rows of one list page (program text).
std::vector<ListedArticle> ListedArticles(std::string_view page, bool draft);

// The keyword sent for a title: its longest piece without the characters above, angle brackets,
// "&" and line breaks, trimmed (program text).
std::string SearchKeyword(std::string_view programTitle);

}  // namespace blog
