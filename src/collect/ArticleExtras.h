#pragma once
// What the publishing options add to one article: its tags, its excerpt and its cover, made from
// the cut content and the article page. Program text (cp936) in and out.

#include <string>
#include <string_view>
#include <vector>

#include "blog/BlogSession.h"
#include "collect/PublishOptions.h"

namespace collect {

// The tags one text names: split on "," "，" "、" "|" and white space, each trimmed, empty ones
// dropped and each kept once, at most `most` of them.
std::vector<std::string> SplitTags(std::string_view text, size_t most);

// Cut tags: the tags between the options' tag markers on the page, at most ten.
inline constexpr size_t kMostCutTags = 10;

// The article's tags, joined by ",": the fixed tags (else the write page's box), then the tags cut
// from the page. Without fixed tags and tag markers, the box as it stands.
std::string ArticleTags(const PublishOptions& options, std::string_view boxTags, std::string_view page);

// The excerpt: none, the first N characters of the content's plain text (as HTML text, line breaks
// as blanks), or the HTML between the excerpt markers on the page, trimmed.
std::string ArticleExcerpt(const PublishOptions& options, std::string_view contentHtml,
                           std::string_view page);

// The address of the content's first image (absolute, as FindArticleImages gives it); empty when the
// options want no cover or the content has no image.
std::string ArticleCover(const PublishOptions& options, std::string_view contentHtml,
                         std::string_view articleAddress);

// Whether the blog's tag cloud lists a draft's tags, showing the public what is not published yet.
// Both generations do: pro counts every tag, and 6.x's check for drafts looks for ",<id>," in an id
// list it writes without the outer commas (its cloud then says "-1 篇文章").
bool TagsShowForDrafts(blog::BlogGeneration generation);

}  // namespace collect
