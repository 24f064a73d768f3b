#pragma once
// Line breaks in the texts of multi-line boxes. A box keeps each break as it was given: "\r\n" is
// one break, a lone CR or LF another. A break typed with Enter is CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace form {

enum class LineEnd { None, CrLf, Lf, Cr };  // None: the last line, which no break follows

template <typename Char>
struct Line {
    std::basic_string_view<Char> text;
    LineEnd end = LineEnd::None;
};

// The lines of a text, each with the break that ends it; the last one (perhaps empty) ends in None.
template <typename Char>
std::vector<Line<Char>> SplitLines(std::basic_string_view<Char> text) {
    std::vector<Line<Char>> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != Char('\r') && text[i] != Char('\n')) continue;
        LineEnd end = text[i] == Char('\n') ? LineEnd::Lf : LineEnd::Cr;
        const std::size_t lineEnd = i;
        if (text[i] == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n')) {
            end = LineEnd::CrLf;
            ++i;
        }
        lines.push_back({text.substr(start, lineEnd - start), end});
        start = i + 1;
    }
    lines.push_back({text.substr(start), LineEnd::None});
    return lines;
}

// The break's own characters ("" for None).
std::string_view LineEndText(LineEnd end);

// How many bytes the first line and the break after it take: the whole text when it has no break.
std::size_t FirstLineSize(std::string_view text);

}  // namespace form
