/*
 * Splits a settings file into lines held as offsets into its bytes, looks names up in them and
 * builds changed copies of the file. The constructor settles the encoding first, since classifying
 * and comparing names depend on it, and then classifies each line once. Lookups find the section's
 * range of lines and then search the key inside it. WithValue leaves the document as it is and
 * returns new bytes, from which the caller makes a new document. Views returned by lookups point
 * into this document's bytes and must not outlive it.
 */
#include "settings/SettingsDocument.h"

#include <utility>

namespace settings {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Lines added by WithValue end this way even in a file that otherwise uses a lone LF.
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

SettingsDocument::SettingsDocument(std::string bytes) : bytes_(std::move(bytes)) {
    std::size_t bodyStart = 0;
    // The mark stays in bytes_, so WithValue copies it along and offsets count from the start of
    // the file. The first line begins after it; otherwise a header there would not start with "["
    // and would be missed.
    if (std::string_view(bytes_).starts_with(kUtf8Mark)) {
        encoding_ = FileEncoding::Utf8WithMark;
        bodyStart = kUtf8Mark.size();
    }
    SplitLines(bodyStart);
}

void SettingsDocument::SplitLines(std::size_t from) {
    // CR LF, a lone LF and a lone CR each end a line. Neither byte can be a cp936 trail byte.
    std::size_t pos = from;
    // For "a=1\r\nb" the first line has begin 0, contentEnd 3 and end 5, and the second has begin
    // 5 and both ends 6. Equal contentEnd and end mark a line without a line end, which WithValue
    // relies on. A line end at the very end of the file adds no empty line after it.
    while (pos < bytes_.size()) {
        std::size_t contentEnd = bytes_.find_first_of("\r\n", pos);
        std::size_t end;
        if (contentEnd == std::string::npos) {
            contentEnd = end = bytes_.size();
        } else if (bytes_[contentEnd] == '\r' && contentEnd + 1 < bytes_.size() &&
                   bytes_[contentEnd + 1] == '\n') {
            end = contentEnd + 2;
        } else {
            end = contentEnd + 1;
        }
        lines_.push_back(Classify(pos, contentEnd, end));
        pos = end;
    }
}

// The order of the tests decides: a line starting with ";" is a comment even if it holds "=". A
// "[" line without a closing "]" falls through, so "[a=b" becomes an entry with the key "[a".
SettingsDocument::Line SettingsDocument::Classify(std::size_t begin, std::size_t contentEnd,
                                                  std::size_t end) const {
    Line line{.begin = begin, .contentEnd = contentEnd, .end = end};
    std::string_view content(bytes_.data() + begin, contentEnd - begin);
    std::string_view trimmed = TrimBlanks(content);
    // The name must be a view into bytes_, because its offset is taken as a distance between
    // pointers.
    auto setName = [&](std::string_view name) {
        line.nameBegin = static_cast<std::size_t>(name.data() - bytes_.data());
        line.nameLength = name.size();
    };
    if (trimmed.empty()) {
        line.kind = LineKind::Blank;
        return line;
    }
    if (trimmed.front() == ';') {
        line.kind = LineKind::Comment;
        return line;
    }
    if (trimmed.front() == '[') {
        // The name runs to the last "]" of the line; what follows it is dropped.
        std::size_t closing = std::string_view::npos;
        // Steps by whole characters, since "]" (0x5D) can also be a cp936 trail byte. In "[a]b] x"
        // closing ends at 4, giving the name "a]b".
        for (std::size_t i = 1; i < trimmed.size(); i += CharLength(trimmed, i, encoding_)) {
            if (trimmed[i] == ']' && CharLength(trimmed, i, encoding_) == 1) closing = i;
        }
        if (closing != std::string_view::npos) {
            line.kind = LineKind::Header;
            setName(TrimBlanks(trimmed.substr(1, closing - 1)));
            return line;
        }
    }
    // "=" is below 0x40, never a trail byte, so a plain search finds the first real one.
    std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        line.kind = LineKind::Bare;
        setName(trimmed);
        return line;
    }
    line.kind = LineKind::Entry;
    // A line such as "=x" gets an empty key: FindKeyLine passes over it, but ListSection still
    // lists it.
    setName(TrimBlanks(trimmed.substr(0, equals)));
    // The untrimmed rest of the line, so that a read trims exactly what the file holds.
    std::size_t valueBegin = static_cast<std::size_t>(trimmed.data() - bytes_.data()) + equals + 1;
    // In " key = 1 " the value begins at 6 and is 3 bytes long, blanks included.
    line.valueBegin = valueBegin;
    line.valueLength = contentEnd - valueBegin;
    return line;
}

// The range runs up to the next header, whatever its name; a header on the last line gives an
// empty range. Lines before the first header belong to no section and are not found.
std::optional<SettingsDocument::SectionRange> SettingsDocument::FindSection(std::string_view section) const {
    // A section that appears twice is not merged: only the first one counts.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != LineKind::Header || !NamesEqual(NameOf(lines_[i]), section, encoding_))
            continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != LineKind::Header) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> SettingsDocument::FindKeyLine(const SectionRange& range,
                                                         std::string_view key) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const Line& line = lines_[i];
        // Bare lines match too, so writing to a key that stands without "=" turns that line into
        // an entry instead of adding a second one.
        if ((line.kind == LineKind::Entry || line.kind == LineKind::Bare) && !NameOf(line).empty() &&
            NamesEqual(NameOf(line), key, encoding_)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> SettingsDocument::FindRawValue(std::string_view section,
                                                               std::string_view key) const {
    auto range = FindSection(section);
    if (!range) return std::nullopt;
    auto index = FindKeyLine(*range, key);
    if (!index) return std::nullopt;
    const Line& line = lines_[*index];
    if (line.kind == LineKind::Bare) return std::string_view();
    return RawValueOf(line);
}

// Entries come in file order, with repeated keys and empty names kept; a missing section gives the
// same empty list as one without entries.
std::vector<SettingsDocument::ListedEntry> SettingsDocument::ListSection(std::string_view section) const {
    std::vector<ListedEntry> entries;
    auto range = FindSection(section);
    if (!range) return entries;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Entry) {
            entries.push_back({NameOf(line), RawValueOf(line)});
        } else if (line.kind == LineKind::Bare) {
            entries.push_back({NameOf(line), std::nullopt});
        }
    }
    return entries;
}

std::string SettingsDocument::WithValue(std::string_view section, std::string_view key,
                                        std::string_view value) const {
    std::string result;
    result.reserve(bytes_.size() + section.size() + key.size() + value.size() + 8);
    auto range = FindSection(section);

    if (!range) {
        result = bytes_;
        // Without this, the new header would be glued to an unfinished last line and not be read
        // as a header.
        if (!lines_.empty() && lines_.back().contentEnd == lines_.back().end) result += kLineEnd;
        result.append("[").append(section).append("]").append(kLineEnd);
        result.append(key).append("=").append(value).append(kLineEnd);
        return result;
    }

    if (auto index = FindKeyLine(*range, key)) {
        // The line keeps the file's spelling of the key and its own line end.
        const Line& line = lines_[*index];
        result.append(bytes_, 0, line.begin);
        // Indentation and blanks around the old "=" are not kept: setting 2 in " key = 1 " gives
        // "key=2".
        result.append(NameOf(line)).append("=").append(value);
        result.append(bytes_, line.contentEnd, std::string::npos);
        return result;
    }

    // After the section's last non-blank line, so blank lines before the next section stay after it.
    std::size_t after = range->header;
    // Starting from the header puts the first entry of an empty section right below it. Comments
    // count as non-blank, so a new entry goes below a trailing comment.
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (lines_[i].kind != LineKind::Blank) after = i;
    }
    const Line& anchor = lines_[after];
    result.append(bytes_, 0, anchor.end);
    // Only the file's last line can lack a line end. Adding y=2 to "[a]\nx=1" gives
    // "[a]\nx=1\r\ny=2\r\n".
    if (anchor.contentEnd == anchor.end) result += kLineEnd;
    result.append(key).append("=").append(value).append(kLineEnd);
    result.append(bytes_, anchor.end, std::string::npos);
    return result;
}

}  // namespace settings
