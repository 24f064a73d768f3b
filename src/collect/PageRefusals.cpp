#include "collect/PageRefusals.h"

#include <algorithm>
#include <array>

#include "collect/BatchMessages.h"
#include "text/Cp936.h"
#include "text/HtmlTextBound.h"
#include "text/HtmlToText.h"
#include "text/TextBetween.h"

namespace collect {
namespace {

// A check page says a sentence or two; an article that happens to mention one of these says more.
constexpr std::size_t kLittleVisibleText = 300;

constexpr std::array<std::string_view, 6> kVerificationTexts = {
    "Just a moment", "Checking your browser", "安全验证",
    "人机验证",      "Verify you are human",  "DDoS protection"};
constexpr std::array<std::string_view, 4> kScriptTexts = {"请开启JavaScript", "请启用JavaScript",
                                                          "enable JavaScript", "JavaScript is disabled"};
// What the check pages of the common protection services carry in their markup.
constexpr std::array<std::string_view, 4> kChallengeMarkup = {"challenge-platform", "cf-chl", "cf_chl",
                                                              "captcha"};

bool HoldsAny(std::string_view text, const auto& needles) {
    return std::any_of(needles.begin(), needles.end(), [&](std::string_view needle) {
        return text::FindText(text, text::Utf8ToCp936(needle), 1, true) > 0;
    });
}

std::string Reason(std::string_view reasonUtf8) {
    return text::Utf8ToCp936(reasonUtf8);
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool HasElement(std::string_view html, std::string_view tagStart) {
    return text::FindText(html, tagStart, 1, true) > 0;
}

}  // namespace

std::string ChallengeRefusal(const FetchStatus& status, std::string_view page) {
    if (!FailureWords(status).empty()) return {};
    if (status.code != 403 && status.code != 429 && status.code != 503) return {};
    if (HoldsAny(page, kVerificationTexts) || HoldsAny(page, kScriptTexts) ||
        HoldsAny(page, kChallengeMarkup))
        return Reason(kReasonVerification);
    return {};
}

std::string ShellRefusal(std::string_view html) {
    // An article's first paragraph mostly settles it, without parsing the whole article.
    if (text::ShowsAtLeast(html, kLittleVisibleText)) return {};
    const std::string visible = text::HtmlToText(html);
    const std::string_view shown = Trimmed(visible);
    if (shown.size() < kLittleVisibleText) {
        if (HoldsAny(shown, kVerificationTexts)) return Reason(kReasonVerification);
        if (HoldsAny(shown, kScriptTexts)) return Reason(kReasonNeedsScripts);
    }
    // Nothing to read and nothing to look at, but a script that would make it: the browser's work.
    if (shown.empty() && HasElement(html, "<script") && !HasElement(html, "<img") &&
        !HasElement(html, "<video") && !HasElement(html, "<iframe"))
        return Reason(kReasonNeedsScripts);
    return {};
}

}  // namespace collect
