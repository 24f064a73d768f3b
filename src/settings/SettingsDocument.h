#pragma once
// A settings file as a list of classified lines over its unchanged bytes. Reading, writing and listing
// all look at a file through this one model, so the line rules live in one place.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/SettingsText.h"

namespace settings {

class SettingsDocument {
public:
    enum class LineKind { Blank, Comment, Header, Entry, Bare };

    struct Line {
        LineKind kind = LineKind::Blank;
        std::size_t begin = 0;       // first byte of the line
        std::size_t contentEnd = 0;  // first byte of its line end (or of the next line when it has none)
        std::size_t end = 0;         // first byte after its line end
        std::size_t nameBegin = 0;   // section name (Header) or key (Entry, Bare), blanks trimmed
        std::size_t nameLength = 0;
        std::size_t valueBegin = 0;  // Entry: everything after the first "=", untrimmed
        std::size_t valueLength = 0;
    };

    // An entry of a section as listed: the key and the raw value of an Entry, or the name of a Bare line.
    struct ListedEntry {
        std::string_view key;
        std::optional<std::string_view> rawValue;  // absent for a line without "="
    };

    // Takes the whole file; a leading UTF-8 byte-order mark makes it a UTF-8 file.
    explicit SettingsDocument(std::string bytes);

    FileEncoding Encoding() const { return encoding_; }
    const std::string& Bytes() const { return bytes_; }
    const std::vector<Line>& Lines() const { return lines_; }

    // The names given here are in the file's encoding and already normalised by the caller.
    // nullopt: no such section or key. A Bare line gives an empty value.
    std::optional<std::string_view> FindRawValue(std::string_view section, std::string_view key) const;
    std::vector<ListedEntry> ListSection(std::string_view section) const;

    // The file's bytes after writing key=value into the section: the first matching line replaced in
    // place, else a new line at the end of the section's last non-blank line, else a new section at
    // the end of the file. Every other byte stays as it was.
    std::string WithValue(std::string_view section, std::string_view key, std::string_view value) const;

    std::string_view NameOf(const Line& line) const {
        return {bytes_.data() + line.nameBegin, line.nameLength};
    }
    std::string_view RawValueOf(const Line& line) const {
        return {bytes_.data() + line.valueBegin, line.valueLength};
    }

private:
    struct SectionRange {
        std::size_t header;  // index of the header line
        std::size_t end;     // index of the next header, or the number of lines
    };

    void SplitLines(std::size_t from);
    Line Classify(std::size_t begin, std::size_t contentEnd, std::size_t end) const;
    std::optional<SectionRange> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKeyLine(const SectionRange& range, std::string_view key) const;

    std::string bytes_;
    FileEncoding encoding_ = FileEncoding::Cp936;
    std::vector<Line> lines_;
};

}  // namespace settings
