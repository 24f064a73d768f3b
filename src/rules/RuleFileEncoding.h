#pragma once
// Rule files and configurations are read as program text (GBK), as the window writes them, or as
// UTF-8 when they start with its byte-order mark. One saved by hand in an editor as UTF-8 without the
// mark, or as UTF-16, reads as a rule without a single box: worth saying so, rather than that the rule
// lacks its list page.

#include <string_view>

namespace rules {

enum class RuleFileEncoding { Readable, Utf8, Utf16 };

// UTF-16 by its byte-order mark or the section name "[编辑框]" written in UTF-16; UTF-8 (without its
// mark) by that section name in UTF-8; anything else is what the reader takes.
RuleFileEncoding DetectRuleFileEncoding(std::string_view bytes);

}  // namespace rules
