#pragma once
// What a configuration does to a collected article beyond cutting it out: rules that rewrite the
// title and the content, the following pages of an article split over several, and how the source
// site is asked (its cookie, a Referer, a proxy). Kept with each named configuration, never in a
// rule file. Every text is program text (cp936).

#include <string>
#include <vector>

namespace collect {

enum class RuleTarget { Title, Content, Both };

enum class ContentRuleKind {
    ReplaceText,     // `find` by `replacement`, every occurrence, case matters
    ReplacePattern,  // the pattern `find` by `replacement` ("$1" a group), every match
    RemoveBetween,   // from `find` (left) to `replacement` (right), both included, every occurrence
    RemoveElements,  // the kinds of element in `elements`
    AddLine,         // `replacement` as a template, before or after the content
};

// Kinds of element a RemoveElements rule takes out, as bits.
enum ElementKind : unsigned {
    kScriptsAndStyles = 1u << 0,
    kIframes = 1u << 1,
    kForms = 1u << 2,
    kLinksKeepingText = 1u << 3,  // the <a> tags go, what they enclose stays
    kImages = 1u << 4,
};

enum class LinePlace { Before, After };

struct ContentRule {
    ContentRuleKind kind = ContentRuleKind::ReplaceText;
    RuleTarget target = RuleTarget::Content;
    std::string find{};         // the text, the pattern or the left marker
    std::string replacement{};  // the new text, the right marker or the line's template
    unsigned elements = 0;      // RemoveElements
    LinePlace place = LinePlace::After;

    bool operator==(const ContentRule&) const = default;
};

inline constexpr int kDefaultPageLimit = 10;
inline constexpr int kLargestPageLimit = 100;

struct ContentProcessing {
    std::vector<ContentRule> rules{};

    // The address of an article's next page: the first group of the pattern's first match on a page
    // (the whole match without a group), or the text between the two markers. Neither: one page.
    std::string nextPagePattern{};
    std::string nextPageLeft{}, nextPageRight{};
    int pageLimit = kDefaultPageLimit;  // pages of one article, the first included

    // Sent with every request to the source site. The cookie is a secret of the user's own login
    // there: it is kept in protected form, as a password is.
    std::string cookie{};   // "a=1; b=2", as copied from the browser
    std::string referer{};  // a Referer for list and article pages
    std::string proxy{};    // "scheme://host:port": http, https, socks5 or socks5h; empty: direct

    bool FollowsPages() const { return !nextPagePattern.empty() || !nextPageLeft.empty(); }
    bool operator==(const ContentProcessing&) const = default;
};

}  // namespace collect
