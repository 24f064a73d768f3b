#pragma once
// Rewrites a pattern of the classic script engines' dialect (JavaScript before 2015, as VBScript's
// RegExp speaks it) into PCRE2 syntax with the same meaning.

#include <optional>
#include <string>
#include <string_view>

namespace text::detail {

struct TranslatedPattern {
    std::string pcre2;  // UTF-8 PCRE2 pattern
    int groupCount = 0;
};

// `utf8Pattern` must be valid UTF-8. nullopt when the pattern is not one the dialect accepts,
// including syntax that only PCRE2 knows (possessive quantifiers, inline options, named groups,
// lookbehind, comments, atomic groups, verbs).
std::optional<TranslatedPattern> TranslatePattern(std::string_view utf8Pattern, bool multiLine);

}  // namespace text::detail
