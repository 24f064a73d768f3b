#include "blog/WritePageText.h"

#include "text/HtmlToText.h"
#include "text/RegexObject.h"
#include "text/TextBetween.h"
#include "text/WideText.h"

namespace blog {
namespace {

// The value is kept beside the name; blanks and attributes such as selected may follow it.
constexpr std::string_view kOptionPattern = R"re(<option value="([^"]*)"[^>]*>(.*?)</option>)re";

constexpr std::string_view kLoginErrorLeft = "<div class=\"login-error\">";
constexpr std::string_view kLoginErrorRight = "</div>";
constexpr std::string_view kAlertDangerPattern =
    R"re(<div\s[^>]*class="[^"]*\balert-danger\b[^"]*"[^>]*>([\s\S]*?)</div>)re";
constexpr std::string_view kButtonPattern = R"(<button\b[\s\S]*?</button>)";

constexpr std::string_view kPostTimePattern = R"re(name="postdate"[^>]*\svalue="([^"]*)")re";

constexpr std::string_view kTokenLeft = "token\" value=\"";
constexpr std::string_view kTokenRight = "\"";
constexpr std::string_view kAuthorLeft = "author\" value=";
// An unquoted value has no closing quote to look for, so the blank after it ends the cut.
constexpr std::string_view kAuthorRight = " ";

// Strips white space from both ends only; line breaks inside the text stay.
std::string TrimBlankLines(std::string text) {
    constexpr std::string_view kBlank = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

std::string AlertDangerText(std::string_view page) {
    text::RegexObject block;
    if (!block.Create(kAlertDangerPattern, page, false, true, false) || block.MatchCount() < 1) return {};
    const std::string inner = block.SubMatch(1, 1);
    text::RegexObject button;
    // The button goes while the markup is still there to find it by; after the conversion its
    // label would be mixed into the reason.
    const std::string withoutButton =
        button.Create(kButtonPattern, inner, false, true, true) ? button.ReplaceMatches("") : inner;
    return TrimBlankLines(text::HtmlToText(withoutButton));
}

}  // namespace

std::string BlogAnswerText(std::string_view bodyBytes) {
    // Without a zero byte find gives npos, and substr then takes the whole body.
    return text::Utf8ToGbk(bodyBytes.substr(0, bodyBytes.find('\0')));
}

std::vector<CategoryOption> ScrapeCategories(std::string_view page) {
    std::vector<CategoryOption> options;
    text::RegexObject pattern;
    if (!pattern.Create(kOptionPattern, page, true, true, true)) return options;
    const int count = pattern.MatchCount();
    options.reserve(static_cast<size_t>(count));
    // Matches count from 1; group 2 is the shown name and group 1 the value.
    for (int i = 1; i <= count; ++i)
        options.push_back({text::HtmlToText(pattern.SubMatch(i, 2)), pattern.SubMatch(i, 1)});
    return options;
}

WriteFormValues ScrapeWriteForm(std::string_view page) {
    std::string author = text::TextBetween(page, kAuthorLeft, kAuthorRight);
    // 6.x writes value=1, pro value="1"; sent with its quotes the number lands as author 0.
    if (author.size() >= 2 && author.front() == '"' && author.back() == '"')
        author = author.substr(1, author.size() - 2);
    return {text::TextBetween(page, kTokenLeft, kTokenRight), std::move(author)};
}

std::string ScrapePostTime(std::string_view page) {
    text::RegexObject postTime;
    if (!postTime.Create(kPostTimePattern, page, false, false, false) || postTime.MatchCount() < 1) return {};
    return postTime.SubMatch(1, 1);
}

std::string LoginErrorText(std::string_view page) {
    // A login-error block that is present but empty still decides the result; the alert block is
    // not tried then.
    if (text::FindText(page, kLoginErrorLeft) > 0)
        return text::TextBetween(page, kLoginErrorLeft, kLoginErrorRight);
    return AlertDangerText(page);
}

}  // namespace blog
