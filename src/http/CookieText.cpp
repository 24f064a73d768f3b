/*
 * Gathers cookies from response lines and merges them into the text kept from earlier requests.
 * CollectSetCookies yields the new text, which MergeCookieText takes together with the old one.
 * Merging works on whole pairs and looks at names only to decide which old pairs give way.
 */
#include "http/CookieText.h"

#include <algorithm>

#include "http/TextPieces.h"
#include "text/TextBetween.h"

namespace http {
namespace {

constexpr std::string_view kPairSeparator = "; ";
constexpr std::string_view kDeletedMark = "=deleted";

// A pair without "=" is its own name, since the search then finds no end and the whole text is
// taken.
std::string CookieName(std::string_view pair) {
    return TrimBlanks(pair.substr(0, pair.find('=')));
}

// Trimmed, with a space after a final ";" so that splitting at "; " drops the empty last piece.
std::vector<std::string> PairsOf(std::string_view cookieText) {
    std::string trimmed = TrimBlanks(cookieText);
    if (EndsWith(trimmed, ";")) trimmed += ' ';
    return SplitPieces(trimmed, kPairSeparator);
}

}  // namespace

void CollectSetCookies(const std::vector<std::string>& responseLines, std::string& cookies) {
    for (const std::string& line : responseLines) {
        std::size_t nameEnd = line.find(": ");
        std::string_view name =
            nameEnd == std::string::npos ? std::string_view() : std::string_view(line).substr(0, nameEnd);
        if (name != "Set-Cookie") continue;
        // With attributes only the part before the first ";" counts: "Set-Cookie: a=1; Path=/"
        // gives "a=1".
        std::string pair = line.find(';') == std::string::npos
                               ? TrimBlanks(RemoveAllNoCase(line, "Set-Cookie:"))
                               : TrimBlanks(text::TextBetween(line, "Set-Cookie:", ";"));
        cookies += pair;
        cookies += kPairSeparator;
    }
    if (EndsWith(cookies, kPairSeparator)) cookies.resize(cookies.size() - kPairSeparator.size());
}

std::string MergeCookieText(std::string& oldCookies, std::string_view newCookies) {
    std::vector<std::string> merged = PairsOf(newCookies);
    std::vector<std::string> names;
    names.reserve(merged.size());
    // Names of "=deleted" pairs are listed too, so they first push out the old cookie and are
    // dropped only afterwards. Old "a=1; b=2" with new "a=deleted; c=3" gives "c=3; b=2".
    for (const std::string& pair : merged) names.push_back(CookieName(pair));
    for (std::string& pair : PairsOf(oldCookies)) {
        std::string name = CookieName(pair);
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        // Listing the old name as well means that of two old pairs with one name the first stays.
        names.push_back(std::move(name));
        merged.push_back(std::move(pair));
    }

    std::string joined;
    for (const std::string& pair : merged) {
        if (EndsWith(pair, kDeletedMark)) continue;
        joined += pair;
        joined += kPairSeparator;
    }
    if (joined.size() >= kPairSeparator.size()) joined.resize(joined.size() - kPairSeparator.size());

    // Joining and splitting again is not a no-op: an empty last pair disappears here, as it must.
    std::vector<std::string> kept;
    for (std::string& pair : SplitPieces(joined, kPairSeparator)) {
        // Compares whole pairs, not names: "a=1; a=2" in the new text keeps both.
        if (std::find(kept.begin(), kept.end(), pair) == kept.end()) kept.push_back(std::move(pair));
    }
    std::string result;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) result += kPairSeparator;
        result += kept[i];
    }
    oldCookies = result;
    return result;
}

}  // namespace http
