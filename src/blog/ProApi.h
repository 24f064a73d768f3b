#pragma once
// emlog pro's REST API (`?rest-api=METHOD`) as a second way in: the same article published with the
// session's API key instead of an admin login, for blogs whose sign-in asks for a captcha or hides
// its admin path. The key goes in the request body, never in an address.

#include <string>
#include <string_view>
#include <vector>

#include "blog/BlogSession.h"
#include "blog/FillPublishTemplate.h"
#include "blog/PostArticle.h"
#include "blog/WritePageText.h"

namespace blog {

// What the API answered, as the program tells its answers apart.
enum class ApiFailure { None, NoAnswer, Closed, WrongKey, FreeEditionLimit, BadParameter, Other };

struct ApiAnswer {
    ApiFailure failure = ApiFailure::None;
    std::string reason{};     // program text: why not, in Chinese; empty when it did
    std::string articleId{};  // of article_post
    std::string dataJson{};   // the answer's "data", UTF-8 JSON
};

// The Chinese reason for each failure; the API's own message (or the fetch message) for the others.
std::string ApiFailureReason(ApiFailure failure, std::string_view detail);

// One call of the API: the key and `fields` ("&name=value"...) in the body, `query` ("&name=value"...)
// in the address, where the methods that read take their parameters from.
ApiAnswer CallProApi(BlogSession& session, std::string_view method, const std::string& fields,
                     std::string_view query);

// Whether the key opens the API: empty when it does, else why not ("api is closed", a wrong key).
std::string CheckProApi(BlogSession& session);

// The blog's categories as the write page lists them: the placeholder first, sub-categories after
// their parent with the write page's indent. Empty when the API gave none.
std::vector<CategoryOption> ProApiCategories(BlogSession& session);

// The date the blog stored an article with, in its own time ("YYYY-MM-DD HH:MM:SS", program text),
// from draft_detail for a draft, article_detail otherwise (each counts one view). Empty when the API
// gave none.
std::string ApiArticleDate(BlogSession& session, std::string_view articleId, bool draft);

// Whether the failure is the API turning down the request itself, not the article.
bool RefusesTheRequest(ApiFailure failure);

// article_post with the fields (author_uid the logged-in account's when known, else left to the
// key's owner), or article_update of fields.articleId.
ApiAnswer ApiSaveArticle(BlogSession& session, const PublishFields& fields);

}  // namespace blog
