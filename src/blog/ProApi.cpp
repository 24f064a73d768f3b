#include "blog/ProApi.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "blog/BlogExchange.h"
#include "blog/BlogNames.h"
#include "blog/LoginBody.h"
#include "blog/PublishChecks.h"
#include "text/Cp936.h"

namespace blog {
namespace {

constexpr std::string_view kClosedReason = "博客没有开启 API：在后台 设置 → API 中开启";
constexpr std::string_view kWrongKeyReason = "API 密钥不对：请用博客后台 设置 → API 中的密钥";
constexpr std::string_view kBadParameterReason = "API 不接受这篇文章的参数";
constexpr std::string_view kFreeEditionReason =
    "未注册的版本：当前文章数已达到免费版上限，请完成正版注册后继续发布";
constexpr std::string_view kNoCategoryName = "选择分类...";
constexpr std::string_view kSubCategoryIndent = "      ";

std::string Field(std::string_view name, std::string_view programText) {
    return "&" + std::string(name) + "=" + FormEncode(text::Cp936ToUtf8(programText));
}

ApiFailure FailureOf(std::string_view message, int status) {
    if (message == "api is closed") return ApiFailure::Closed;
    if (message == "auth error" || message == "auth param error" || status == 401)
        return ApiFailure::WrongKey;
    if (message == "未注册的版本") return ApiFailure::FreeEditionLimit;
    if (message == "parameter error") return ApiFailure::BadParameter;
    return ApiFailure::Other;
}

}  // namespace

ApiAnswer CallProApi(BlogSession& session, std::string_view method, const std::string& fields,
                     std::string_view query) {
    const BlogAnswer answer =
        AskBlog(session, {.path = "?rest-api=" + std::string(method) + std::string(query),
                          .post = true,
                          .postBytes = "api_key=" + FormEncode(session.ApiKey()) + fields,
                          .sendCookies = false});
    ApiAnswer read;
    if (answer.status == 0) {
        read.failure = ApiFailure::NoAnswer;
        read.reason = ApiFailureReason(read.failure, http::FetchMessage(answer.failure));
        return read;
    }
    const nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
    const bool object = !json.is_discarded() && json.is_object();
    const auto code = object ? json.find("code") : json.end();
    const std::string message =
        object && json.contains("msg") && json["msg"].is_string() ? json["msg"].get<std::string>() : "";
    if (!object || code == json.end() || !code->is_number_integer() || code->get<long long>() != 0) {
        read.failure = object ? FailureOf(message, answer.status) : ApiFailure::Other;
        read.reason = ApiFailureReason(
            read.failure,
            text::Utf8ToCp936(message.empty() ? "HTTP " + std::to_string(answer.status) : message));
        return read;
    }
    if (const auto data = json.find("data"); data != json.end()) {
        read.dataJson = data->dump();
        if (data->is_object() && data->contains("article_id") && (*data)["article_id"].is_number_integer())
            read.articleId = std::to_string((*data)["article_id"].get<long long>());
    }
    return read;
}

namespace {

// The write page's order: by each category's "taxis", its place in the admin's list.
std::vector<nlohmann::json> InListOrder(const nlohmann::json& sorts) {
    std::vector<nlohmann::json> ordered(sorts.begin(), sorts.end());
    const auto place = [](const nlohmann::json& sort) {
        return sort.is_object() && sort.contains("taxis") && sort["taxis"].is_number_integer()
                   ? sort["taxis"].get<long long>()
                   : 0;
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const nlohmann::json& a, const nlohmann::json& b) { return place(a) < place(b); });
    return ordered;
}

void AddCategory(std::vector<CategoryOption>& options, const nlohmann::json& sort, int depth) {
    if (!sort.is_object() || !sort.contains("sid") || !sort.contains("sortname")) return;
    if (!sort["sid"].is_number_integer() || !sort["sortname"].is_string()) return;
    std::string name;
    for (int i = 0; i < depth; ++i) name += kSubCategoryIndent;
    options.push_back({text::Utf8ToCp936(name + sort["sortname"].get<std::string>()),
                       std::to_string(sort["sid"].get<long long>())});
    if (const auto children = sort.find("children"); children != sort.end() && children->is_array())
        for (const nlohmann::json& child : InListOrder(*children)) AddCategory(options, child, depth + 1);
}

}  // namespace

std::string ApiFailureReason(ApiFailure failure, std::string_view detail) {
    switch (failure) {
        case ApiFailure::None:
            return {};
        case ApiFailure::NoAnswer:
            return text::Utf8ToCp936(kCannotReachBlog) + std::string(detail);
        case ApiFailure::Closed:
            return text::Utf8ToCp936(kClosedReason);
        case ApiFailure::WrongKey:
            return text::Utf8ToCp936(kWrongKeyReason);
        case ApiFailure::FreeEditionLimit:
            return text::Utf8ToCp936(kFreeEditionReason);
        case ApiFailure::BadParameter:
            return text::Utf8ToCp936(kBadParameterReason);
        case ApiFailure::Other:
            return std::string(detail);
    }
    return std::string(detail);
}

std::string CheckProApi(BlogSession& session) {
    // The draft list asks for the key and changes nothing.
    return CallProApi(session, "draft_list", "&count=1", {}).reason;
}

std::vector<CategoryOption> ProApiCategories(BlogSession& session) {
    const ApiAnswer answer = CallProApi(session, "sort_list", "", {});
    const nlohmann::json data = nlohmann::json::parse(answer.dataJson, nullptr, false);
    if (answer.failure != ApiFailure::None || !data.is_object() || !data.contains("sorts") ||
        !data["sorts"].is_array())
        return {};
    std::vector<CategoryOption> options{{text::Utf8ToCp936(kNoCategoryName), std::string(kNoCategory)}};
    for (const nlohmann::json& sort : InListOrder(data["sorts"])) AddCategory(options, sort, 0);
    return options;
}

std::string ApiArticleDate(BlogSession& session, std::string_view articleId, bool draft) {
    const ApiAnswer answer =
        CallProApi(session, draft ? "draft_detail" : "article_detail", "", "&id=" + FormEncode(articleId));
    const nlohmann::json data = nlohmann::json::parse(answer.dataJson, nullptr, false);
    const char* const key = draft ? "draft" : "article";
    if (answer.failure != ApiFailure::None || !data.is_object() || !data.contains(key)) return {};
    const nlohmann::json& article = data[key];
    if (!article.is_object() || !article.contains("date") || !article["date"].is_string()) return {};
    const std::string date = text::Utf8ToCp936(article["date"].get<std::string>());
    return IsPublishTime(date) ? date : std::string();
}

bool RefusesTheRequest(ApiFailure failure) {
    return failure == ApiFailure::Closed || failure == ApiFailure::WrongKey ||
           failure == ApiFailure::BadParameter;
}

ApiAnswer ApiSaveArticle(BlogSession& session, const PublishFields& fields) {
    const bool update = !fields.articleId.empty();
    std::string body = update ? "&id=" + FormEncode(fields.articleId) : std::string();
    body += Field("title", fields.title);
    body += Field("content", fields.content);
    body += Field("excerpt", fields.excerpt);
    // Empty: the API dates the article at the blog's own now.
    body += Field("post_date", fields.time);
    body += Field("sort_id", fields.category);
    body += Field("tags", fields.tags);
    body += Field("cover", fields.cover);
    // The logged-in account's uid when the write page gave it; otherwise the API takes the key's owner.
    if (const std::string author = session.WriteForm().authorId;
        !author.empty() && author.find_first_not_of("0123456789") == std::string::npos)
        body += "&author_uid=" + author;
    body += fields.draft ? "&draft=y" : "&draft=n";
    // The write pages allow comments; the API would not unless told.
    if (!update) body += "&allow_remark=y";
    ApiAnswer answer = CallProApi(session, update ? "article_update" : "article_post", body, {});
    if (update && answer.failure == ApiFailure::None) answer.articleId = fields.articleId;
    return answer;
}

}  // namespace blog
