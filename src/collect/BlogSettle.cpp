#include "collect/BlogSettle.h"

#include "blog/ArticleSearch.h"
#include "history/ArticleKeys.h"

namespace collect {
namespace {

// The lists give the date to the minute.
constexpr size_t kListedDateLength = 16;

BlogAnswerAbout Ask(blog::BlogSession& session, std::string_view title, const std::string* postDate) {
    const blog::ArticleSearch search = blog::SearchArticles(session, title);
    if (!search.answered) return {.failure = search.failure};
    const std::string key = history::TitleKey(title);
    for (const blog::ListedArticle& article : search.articles) {
        if (history::TitleKey(article.title) != key) continue;
        if (postDate && article.date != postDate->substr(0, kListedDateLength)) continue;
        return {.holds = BlogHolds::Yes, .articleId = article.id};
    }
    return {.holds = BlogHolds::No};
}

}  // namespace

BlogAnswerAbout AskBlogForArticle(blog::BlogSession& session, std::string_view title,
                                  std::string_view postDate) {
    const std::string date(postDate);
    return Ask(session, title, &date);
}

BlogAnswerAbout AskBlogForTitle(blog::BlogSession& session, std::string_view title) {
    return Ask(session, title, nullptr);
}

}  // namespace collect
