#include "collect/ArticleChecks.h"

#include "collect/BatchMessages.h"
#include "text/Cp936.h"

namespace collect {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The blog trims title and content on save, so white space alone lands as a blank article.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string FetchStatusText(const http::Response& response) {
    if (response.failure != http::FetchFailure::None) return http::FetchMessage(response.failure);
    return std::to_string(response.status) + (response.reason.empty() ? "" : " " + response.reason);
}

bool IsSuccessStatus(std::string_view statusText) {
    return statusText.size() >= 3 && statusText[0] == '2' && IsDigit(statusText[1]) && IsDigit(statusText[2]);
}

std::string FetchProblem(std::string_view statusText) {
    if (IsSuccessStatus(statusText)) return {};
    // A failure of the request itself is a numbered message that says what went wrong; of a status
    // line, the code is what the user can look up.
    const bool hasCode =
        statusText.size() >= 3 && IsDigit(statusText[0]) && IsDigit(statusText[1]) && IsDigit(statusText[2]);
    if (hasCode && statusText[0] != '7') return std::string(statusText.substr(0, 3));
    return std::string(statusText);
}

std::string FetchRefusalReason(std::string_view statusText) {
    if (IsSuccessStatus(statusText)) return {};
    return text::Utf8ToCp936(kReasonPageUnavailable) + FetchProblem(statusText);
}

CutFailure CutFailureOf(const CutArticleText& article) {
    if (IsBlank(article.title)) return CutFailure::NoTitle;
    if (IsBlank(article.content)) return CutFailure::NoContent;
    return CutFailure::None;
}

std::string CutRefusalReason(const CutArticleText& article) {
    switch (CutFailureOf(article)) {
        case CutFailure::NoTitle:
            return text::Utf8ToCp936(kReasonNoTitle);
        case CutFailure::NoContent:
            return text::Utf8ToCp936(kReasonNoContent);
        case CutFailure::None:
            break;
    }
    return {};
}

}  // namespace collect
