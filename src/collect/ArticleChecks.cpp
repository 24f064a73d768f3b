#include "collect/ArticleChecks.h"

#include "collect/BatchMessages.h"
#include "text/Cp936.h"

namespace collect {
namespace {

// The blog trims title and content on save, so white space alone lands as a blank article.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

bool IsSuccessStatus(const FetchStatus& status) {
    return status.failure == http::FetchFailure::None &&
           status.renderFailure == rendering::RenderFailure::None && status.code >= 200 && status.code <= 299;
}

std::string FetchProblem(const FetchStatus& status) {
    if (IsSuccessStatus(status)) return {};
    // A failure of the request itself says what went wrong; of an answer, the code is what the user
    // can look up.
    if (std::string words = FailureWords(status); !words.empty()) return words;
    return std::to_string(status.code);
}

std::string FetchRefusalReason(const FetchStatus& status) {
    if (IsSuccessStatus(status)) return {};
    return text::Utf8ToCp936(kReasonPageUnavailable) + FetchProblem(status);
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
