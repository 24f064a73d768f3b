#pragma once
// What keeps a collected article from being posted: a page that could not be fetched or holds
// nothing, or markers that cut out no title or no content. Posting it anyway would put a blank
// article on the public blog and log it as a success.

#include <string>
#include <string_view>

#include "collect/ArticleCutting.h"
#include "collect/FetchStatus.h"

namespace collect {

// A whole 2xx answer.
bool IsSuccessStatus(const FetchStatus& status);

// What went wrong with the fetch, in program text; empty for a whole 2xx answer. A failure of the
// request is given as its numbered message (700 to 713), one of the browser as its reason, an HTTP
// status by its code.
std::string FetchProblem(const FetchStatus& status);

// Why the page fetched may not be used ("页面无法获取：" and the problem); empty for a whole 2xx answer.
std::string FetchRefusalReason(const FetchStatus& status);

// What the markers failed to cut out, if anything.
enum class CutFailure { None, NoTitle, NoContent };
CutFailure CutFailureOf(const CutArticleText& article);

// Why the cut article may not be posted, in program text; empty when it has a title and content.
std::string CutRefusalReason(const CutArticleText& article);

}  // namespace collect
