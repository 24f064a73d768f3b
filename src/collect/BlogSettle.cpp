#include "collect/BlogSettle.h"

#include "blog/ApiArticleSearch.h"
#include "blog/ArticleSearch.h"
#include "collect/BatchMessages.h"
#include "history/ArticleKeys.h"
#include "text/Cp936.h"

namespace collect {
namespace {

// The lists give the date to the minute.
constexpr size_t kListedDateLength = 16;

bool ThroughApi(const blog::BlogSession& session) {
    return !session.ApiKey().empty();
}

// The API's article list shows only articles dated no later than the blog's now, which is known
// only once the blog has told its time.
bool ApiListShows(const blog::BlogSession& session, std::string_view postDate) {
    return session.Clock().KnowsBlogTime() && postDate <= session.Clock().Now();
}

BlogAnswerAbout Ask(blog::BlogSession& session, std::string_view title, const std::string* postDate) {
    const bool api = ThroughApi(session);
    const blog::ArticleSearch search =
        api ? blog::SearchArticlesThroughApi(session, title) : blog::SearchArticles(session, title);
    if (!search.answered) return {.failure = search.failure};
    const std::string key = history::TitleKey(title);
    // Through the API a save without a date is dated by the blog at its own now, which was not
    // known here: the title alone must do.
    const bool anyDate = !postDate || (api && postDate->empty());
    for (const blog::ListedArticle& article : search.articles) {
        if (history::TitleKey(article.title) != key) continue;
        if (!anyDate && article.date != postDate->substr(0, kListedDateLength)) continue;
        return {.holds = BlogHolds::Yes, .articleId = article.id};
    }
    // Missing from a list that could not show it is no answer: posting again might make a second copy.
    if (api && !anyDate && !ApiListShows(session, *postDate))
        return {.failure = text::Utf8ToCp936(kApiListCannotShow) + *postDate};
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
