#pragma once
// Asking the blog itself whether it holds an article: for a save whose answer never came (this run's
// or a killed run's pending row), and for the optional check of a title before each post.

#include <string>
#include <string_view>

#include "blog/BlogSession.h"

namespace collect {

enum class BlogHolds { Yes, No, Unknown };

struct BlogAnswerAbout {
    BlogHolds holds = BlogHolds::Unknown;
    std::string articleId{};  // with Yes
    std::string failure{};    // with Unknown: why the blog could not be asked (program text)
};

// An article of this title (compared as the history compares titles) listed with this post date
// ("YYYY-MM-DD HH:MM:SS"; the lists show minutes), published or draft.
BlogAnswerAbout AskBlogForArticle(blog::BlogSession& session, std::string_view title,
                                  std::string_view postDate);

// Any article of this title, whatever its date.
BlogAnswerAbout AskBlogForTitle(blog::BlogSession& session, std::string_view title);

}  // namespace collect
