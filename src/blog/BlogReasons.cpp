#include "blog/BlogReasons.h"

#include "blog/BlogNames.h"
#include "blog/WritePageText.h"
#include "text/CharacterSize.h"
#include "text/Cp936.h"
#include "text/HtmlToText.h"
#include "text/RegexObject.h"
#include "text/TextBetween.h"

namespace blog {
namespace {

// [\s\S] also matches line breaks, and the lazy *? stops at the first closing </p>.
constexpr std::string_view kMessagePagePattern = R"re(<div class="main">\s*<p>([\s\S]*?)</p>)re";
constexpr std::string_view kProSignIn = "account.php?action=signin";
constexpr std::string_view kClassicSignIn = "action=login";
constexpr std::string_view kPasswordField = "name=\"pw\"";
// Enough for any message the blog writes for itself; an SQL error goes on to quote the article.
constexpr size_t kLongestReason = 300;

// Line breaks and runs of blanks become one blank; a reason stays on its log line.
std::string OneLine(std::string_view text) {
    std::string line;
    bool blank = false;
    for (const char c : text) {
        const bool isBlank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (isBlank) {
            // A blank is only noted here and written before the next visible character, so "  a
            // \r\n b " becomes "a b" with nothing at either end.
            blank = !line.empty();
            continue;
        }
        if (blank) line += ' ';
        blank = false;
        line += c;
    }
    return line;
}

std::string Shortened(std::string text) {
    if (text.size() <= kLongestReason) return text;
    return std::string(text::WholeCharacters(text, kLongestReason)) + "...";
}

std::string MessagePageText(std::string_view page) {
    text::RegexObject block;
    if (!block.Create(kMessagePagePattern, page, false, true, false) || block.MatchCount() < 1) return {};
    return text::HtmlToText(block.SubMatch(1, 1));
}

}  // namespace

bool RedirectsToProSignIn(const BlogAnswer& answer) {
    return answer.status >= 300 && answer.status < 400 && text::FindText(answer.location, kProSignIn) > 0;
}

bool IsSignInAnswer(const BlogAnswer& answer) {
    // A redirect is judged by its Location alone; the search for the password field is for pages
    // answered with 200.
    if (answer.status >= 300 && answer.status < 400)
        return RedirectsToProSignIn(answer) || text::FindText(answer.location, kClassicSignIn) > 0;
    return answer.status == 200 && text::FindText(answer.page, kPasswordField) > 0;
}

std::string BlogMessageText(std::string_view page) {
    std::string message = MessagePageText(page);
    // Tested after OneLine, so a message block holding only blanks also falls back to the alert
    // text.
    if (OneLine(message).empty()) message = LoginErrorText(page);
    return Shortened(OneLine(message));
}

std::string SilentBlogReason(const BlogAnswer& answer) {
    return text::Utf8ToCp936(kBlogSilent) + http::FetchMessage(answer.failure);
}

std::string PublishFailureReason(const BlogAnswer& answer) {
    if (answer.status == 0) return SilentBlogReason(answer);
    // Checked before the page's message, so an expired login is named as such whatever text the
    // sign-in page carries.
    if (IsSignInAnswer(answer)) return text::Utf8ToCp936(kLoginExpired);
    std::string message = BlogMessageText(answer.page);
    if (!message.empty()) return message;
    return text::Utf8ToCp936(kBlogDidNotSave) + std::to_string(answer.status);
}

}  // namespace blog
