#pragma once
// Collects the text of an HTML fragment the way a browser's innerText lays it out. Works on bytes
// in which every ASCII blank and line end is a character of its own: UTF-8, and program text too (no
// later byte of a longer character is below 0x30).

#include <algorithm>
#include <string>
#include <string_view>

namespace text::detail {

constexpr bool IsCollapsibleSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Line breaks that blocks ask for are held back until more text follows, so none appear at the
// start or the end, and neighbouring blocks share theirs; blanks collapse to one space between
// words and vanish at the ends of lines.
class TextRenderer {
public:
    void Text(std::string_view text, bool preformatted) {
        if (preformatted) {
            const auto lineEnd = [](char c) { return c == '\n' || c == '\r'; };
            Runs(text, lineEnd, [this] { LineBreak(); });
        } else {
            const auto blank = [](char c) { return IsCollapsibleSpace(c); };
            Runs(text, blank, [this] { Space(); });
        }
    }

    // Text without blanks or line ends, which needs only its place.
    void Word(std::string_view word) {
        Visible();
        out_.append(word);
    }

    // A blank between words.
    void Space() { pendingSpace_ = true; }

    // Text that never collapses, such as a no-break space.
    void Glyph(std::string_view bytes) {
        Visible();
        out_.append(bytes);
    }

    void LineBreak() {
        FlushBreaks();
        pendingSpace_ = false;
        out_ += "\r\n";
    }

    // The end of a cell or a block: a blank before it is dropped; `count` line breaks (0 to 2)
    // come before the next text.
    void RequireBreaks(int count) {
        pendingBreaks_ = std::max(pendingBreaks_, count);
        pendingSpace_ = false;
    }

    void CellSeparator() {
        FlushBreaks();
        pendingSpace_ = false;
        out_.push_back('\t');
    }

    // Room for about this much text, so that it grows at most rarely.
    void Reserve(size_t bytes) { out_.reserve(bytes); }

    std::string Take() { return std::move(out_); }

private:
    // The text between the characters `special` picks goes in whole, a run at a time; each of those
    // is `handle`d instead.
    template <typename Special, typename Handle>
    void Runs(std::string_view text, Special special, Handle handle) {
        for (size_t i = 0; i < text.size();) {
            if (special(text[i])) {
                handle();
                ++i;
                continue;
            }
            size_t end = i + 1;
            while (end < text.size() && !special(text[end])) ++end;
            Word(text.substr(i, end - i));
            i = end;
        }
    }

    void FlushBreaks() {
        if (pendingBreaks_ > 0 && !out_.empty()) {
            for (int i = 0; i < pendingBreaks_; ++i) out_ += "\r\n";
            pendingSpace_ = false;
        }
        pendingBreaks_ = 0;
    }

    void Visible() {
        FlushBreaks();
        const bool lineStart = out_.empty() || out_.back() == '\n' || out_.back() == '\t';
        if (pendingSpace_ && !lineStart) out_.push_back(' ');
        pendingSpace_ = false;
    }

    std::string out_;
    int pendingBreaks_ = 0;
    bool pendingSpace_ = false;
};

}  // namespace text::detail
