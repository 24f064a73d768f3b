// The pattern translator and RegexObject: any pattern over any subject gives a defined answer.
// Input: one byte of flags, then the pattern up to the first line feed, then the subject.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "text/RegexObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    std::string_view rest = fuzzsupport::AsText(data + 1, size - 1);
    std::size_t lineEnd = rest.find('\n');
    std::string_view pattern = rest.substr(0, lineEnd);
    std::string_view subject =
        lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);

    text::RegexObject regex;
    regex.Create(pattern, subject, flags & 1, flags & 2, flags & 4, flags & 8);
    regex.GetPattern();
    const int matches = regex.MatchCount();
    const int groups = regex.SubMatchCount();
    for (int n = 0; n <= matches + 1; ++n) {
        regex.MatchText(n);
        for (int k = 0; k <= groups + 1; ++k) regex.SubMatch(n, k);
    }
    regex.ReplaceMatches("[$1|$&|$$|$9]");
    return 0;
}
