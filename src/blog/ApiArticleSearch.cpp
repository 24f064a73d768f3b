#include "blog/ApiArticleSearch.h"

#include <nlohmann/json.hpp>

#include "blog/LoginBody.h"
#include "blog/ProApi.h"
#include "text/Cp936.h"
#include "text/HtmlToText.h"

namespace blog {
namespace {

constexpr int kArticlesPerPage = 50;
// The draft list has no pages: a full one may hide older drafts.
constexpr int kMostDrafts = 500;
constexpr size_t kListedDateLength = 16;
constexpr std::string_view kNotAList = "API 的回答不是文章列表";

std::string Unreadable(std::string_view reason) {
    return text::Utf8ToCp936(kListUnreadable) + std::string(reason);
}

bool HasMore(std::string_view dataJson) {
    const nlohmann::json data = nlohmann::json::parse(dataJson, nullptr, false);
    return data.is_object() && data.contains("has_more") && data["has_more"].is_boolean() &&
           data["has_more"].get<bool>();
}

bool ReadPublished(BlogSession& session, std::string_view keywordUtf8, ArticleSearch& search) {
    for (int page = 1; page <= kMostListPages; ++page) {
        const ApiAnswer answer =
            CallProApi(session, "article_list", "",
                       "&keyword=" + FormEncode(keywordUtf8) + "&count=" + std::to_string(kArticlesPerPage) +
                           "&page=" + std::to_string(page));
        if (answer.failure != ApiFailure::None) {
            search.failure = Unreadable(answer.reason);
            return false;
        }
        if (!ApiListedArticles(answer.dataJson, false, search.articles)) {
            search.failure = Unreadable(text::Utf8ToCp936(kNotAList));
            return false;
        }
        if (!HasMore(answer.dataJson)) return true;
    }
    search.failure = text::Utf8ToCp936(kListTooLong);
    return false;
}

bool ReadDrafts(BlogSession& session, ArticleSearch& search) {
    const ApiAnswer answer = CallProApi(session, "draft_list", "", "&count=" + std::to_string(kMostDrafts));
    if (answer.failure != ApiFailure::None) {
        search.failure = Unreadable(answer.reason);
        return false;
    }
    const size_t before = search.articles.size();
    if (!ApiListedArticles(answer.dataJson, true, search.articles)) {
        search.failure = Unreadable(text::Utf8ToCp936(kNotAList));
        return false;
    }
    if (search.articles.size() - before >= static_cast<size_t>(kMostDrafts)) {
        search.failure = text::Utf8ToCp936(kListTooLong);
        return false;
    }
    return true;
}

}  // namespace

bool ApiListedArticles(std::string_view dataJson, bool draft, std::vector<ListedArticle>& articles) {
    const nlohmann::json data = nlohmann::json::parse(dataJson, nullptr, false);
    const char* const key = draft ? "drafts" : "articles";
    if (!data.is_object() || !data.contains(key) || !data[key].is_array()) return false;
    for (const nlohmann::json& row : data[key]) {
        if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer() ||
            !row.contains("title") || !row["title"].is_string() || !row.contains("date") ||
            !row["date"].is_string())
            continue;
        const std::string title = text::Utf8ToCp936(row["title"].get<std::string>());
        articles.push_back(
            {.id = std::to_string(row["id"].get<long long>()),
             // The draft list escapes its titles for a page; the article list gives them as stored.
             .title = draft ? text::HtmlToText(title) : title,
             .date = row["date"].get<std::string>().substr(0, kListedDateLength),
             .draft = draft});
    }
    return true;
}

ArticleSearch SearchArticlesThroughApi(BlogSession& session, std::string_view programTitle) {
    ArticleSearch search;
    const std::string keyword = text::Cp936ToUtf8(SearchKeyword(programTitle));
    search.answered = ReadPublished(session, keyword, search) && ReadDrafts(session, search);
    if (!search.answered) search.articles.clear();
    return search;
}

}  // namespace blog
