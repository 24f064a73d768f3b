#pragma once
// What keeps a collected article from being posted: a page that could not be fetched or holds
// nothing, or markers that cut out no title or no content. Posting it anyway would put a blank
// article on the public blog and log it as a success.

#include <string>
#include <string_view>

#include "collect/ArticleCutting.h"
#include "http/Response.h"

namespace collect {

// The status text of a fetch: "200 OK", or the numbered message of its failure.
std::string FetchStatusText(const http::Response& response);

// A status text of a 2xx answer.
bool IsSuccessStatus(std::string_view statusText);

// What went wrong with a fetch of this status text, in program text; empty for a 2xx status. A
// numbered failure message (700 to 713) is given whole, an HTTP status by its code.
std::string FetchProblem(std::string_view statusText);

// Why a page fetched with this status text may not be used ("页面无法获取：" and the problem);
// empty for a 2xx status.
std::string FetchRefusalReason(std::string_view statusText);

// What the markers failed to cut out, if anything.
enum class CutFailure { None, NoTitle, NoContent };
CutFailure CutFailureOf(const CutArticleText& article);

// Why the cut article may not be posted, in program text; empty when it has a title and content.
std::string CutRefusalReason(const CutArticleText& article);

}  // namespace collect
