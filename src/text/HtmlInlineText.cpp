#include "text/HtmlInlineText.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "text/CharacterSize.h"
#include "text/Cp936.h"
#include "text/HtmlTextRenderer.h"
#include "text/InlineStyle.h"
#include "text/Utf8Scan.h"

namespace text::detail {
namespace {

struct NamedReference {
    std::string_view name;
    char16_t character;
};

// The references titles really use. Any other name goes to the parser, which knows them all.
constexpr NamedReference kNamedReferences[] = {
    {"amp", u'&'},        {"lt", u'<'},         {"gt", u'>'},          {"quot", u'"'},
    {"apos", u'\''},      {"nbsp", u'\u00A0'},  {"middot", u'\u00B7'}, {"hellip", u'\u2026'},
    {"mdash", u'\u2014'}, {"ndash", u'\u2013'}, {"ldquo", u'\u201C'},  {"rdquo", u'\u201D'},
    {"lsquo", u'\u2018'}, {"rsquo", u'\u2019'}, {"times", u'\u00D7'},  {"laquo", u'\u00AB'},
    {"raquo", u'\u00BB'}, {"copy", u'\u00A9'},  {"reg", u'\u00AE'},    {"euro", u'\u20AC'},
};

// U+FFFD in program text, what the parser gives for what it cannot read.
const std::string& ReplacementCharacter() {
    static const std::string kReplacement = Utf8ToCp936("\uFFFD");
    return kReplacement;
}

bool IsAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A short name packed into one number, so that looking it up in a table compares numbers: its
// bytes (ASCII letters lowered when `lower`) and its length; 0 for a name too long for any table.
constexpr uint64_t NameKey(std::string_view name, bool lower) {
    if (name.size() > 7) return 0;
    uint64_t key = static_cast<uint64_t>(name.size()) << 56;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        key |= static_cast<uint64_t>(static_cast<unsigned char>(c)) << (8 * i);
    }
    return key;
}

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "&#123;" or "&#x7B;" at the start of `text`: its length, or 0 when it is not one we take.
size_t NumericReference(std::string_view text, char32_t& character) {
    size_t i = 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const size_t firstDigit = i;
    uint64_t value = 0;
    while (i < text.size() && DigitValue(text[i], hex) >= 0) {
        if (value <= 0x10FFFF)
            value = value * (hex ? 16 : 10) + static_cast<uint64_t>(DigitValue(text[i], hex));
        ++i;
    }
    if (i == firstDigit || i >= text.size() || text[i] != ';') return 0;
    // Codes 0x80 to 0x9F stand for windows-1252 characters; the parser has that table.
    if (value >= 0x80 && value <= 0x9F) return 0;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) value = 0xFFFD;
    character = static_cast<char32_t>(value);
    return i + 1;
}

// "&amp;" and the like at the start of `text`: its length, or 0 when it is not one we take.
size_t NamedReferenceAt(std::string_view text, char32_t& character) {
    static constexpr auto kKeys = [] {
        std::array<uint64_t, std::size(kNamedReferences)> keys{};
        for (size_t i = 0; i < keys.size(); ++i) keys[i] = NameKey(kNamedReferences[i].name, false);
        return keys;
    }();
    size_t end = 1;
    while (end < text.size() && end <= 8 && IsAsciiAlphanumeric(text[end])) ++end;
    if (end >= text.size() || text[end] != ';') return 0;
    const uint64_t key = NameKey(text.substr(1, end - 1), false);
    for (size_t i = 0; i < kKeys.size(); ++i) {
        if (key != 0 && kKeys[i] == key) {
            character = kNamedReferences[i].character;
            return end + 1;
        }
    }
    return 0;
}

// The elements the quick way knows. None of them is treated specially by the parser while they
// nest properly (an <a> inside an <a> is, and goes to the parser), and each renders as its content
// alone, a <br> as a line break.
enum class TagKind { Container, Empty, LineBreak };

struct InlineTag {
    std::string_view name;
    TagKind kind;
};

constexpr InlineTag kInlineTags[] = {
    {"a", TagKind::Container},      {"abbr", TagKind::Container},  {"b", TagKind::Container},
    {"bdi", TagKind::Container},    {"bdo", TagKind::Container},   {"big", TagKind::Container},
    {"cite", TagKind::Container},   {"code", TagKind::Container},  {"data", TagKind::Container},
    {"del", TagKind::Container},    {"dfn", TagKind::Container},   {"em", TagKind::Container},
    {"font", TagKind::Container},   {"i", TagKind::Container},     {"ins", TagKind::Container},
    {"kbd", TagKind::Container},    {"label", TagKind::Container}, {"mark", TagKind::Container},
    {"q", TagKind::Container},      {"s", TagKind::Container},     {"samp", TagKind::Container},
    {"small", TagKind::Container},  {"span", TagKind::Container},  {"strike", TagKind::Container},
    {"strong", TagKind::Container}, {"sub", TagKind::Container},   {"sup", TagKind::Container},
    {"time", TagKind::Container},   {"tt", TagKind::Container},    {"u", TagKind::Container},
    {"var", TagKind::Container},    {"img", TagKind::Empty},       {"wbr", TagKind::Empty},
    {"br", TagKind::LineBreak},
};

// Far below the depth where the parser's way starts to leave elements out.
constexpr size_t kMaxDepth = 256;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A control character other than the blanks.
constexpr bool IsControl(char c) {
    return (c >= '\x01' && c < ' ' && !IsCollapsibleSpace(c)) || c == '\x7F';
}

// What a byte may start, for the reader's one look at it.
enum class ByteKind : unsigned char {
    Text,   // a character that needs nothing but its place
    Blank,  // collapses with its neighbours
    Open,   // "<"
    Ampersand,
    Lead,     // of a longer character
    Control,  // other than the blanks
};

ByteKind KindOf(unsigned char byte) {
    static constexpr auto kKinds = [] {
        std::array<ByteKind, 256> kinds{};
        for (int b = 0; b < 256; ++b) {
            const auto c = static_cast<char>(b);
            kinds[static_cast<size_t>(b)] = c == '<'                                    ? ByteKind::Open
                                            : c == '&'                                  ? ByteKind::Ampersand
                                            : IsCollapsibleSpace(c)                     ? ByteKind::Blank
                                            : IsLeadByte(static_cast<unsigned char>(b)) ? ByteKind::Lead
                                            : IsControl(c)                              ? ByteKind::Control
                                                                                        : ByteKind::Text;
        }
        return kinds;
    }();
    return kKinds[byte];
}

// Blanks inside a tag; a carriage return is one too, since the parser reads it as a line feed.
bool IsTagBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool SameIgnoringCase(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lowerName[i]) return false;
    }
    return true;
}

// The known tags by the key of their name, in a table of a few times as many slots, so a lookup
// mostly reads one slot.
class TagTable {
public:
    constexpr TagTable() {
        for (size_t i = 0; i < std::size(kInlineTags); ++i) {
            const uint64_t key = NameKey(kInlineTags[i].name, true);
            size_t slot = Slot(key);
            while (slots_[slot].tag) slot = (slot + 1) % kSlots;
            slots_[slot] = {key, &kInlineTags[i]};
        }
    }

    const InlineTag* Find(uint64_t key) const {
        for (size_t slot = Slot(key); slots_[slot].tag; slot = (slot + 1) % kSlots) {
            if (slots_[slot].key == key) return slots_[slot].tag;
        }
        return nullptr;
    }

private:
    static constexpr size_t kSlots = 128;
    static constexpr size_t Slot(uint64_t key) { return (key * 0x9E3779B97F4A7C15ULL) >> 57; }
    struct Entry {
        uint64_t key = 0;
        const InlineTag* tag = nullptr;
    };
    std::array<Entry, kSlots> slots_{};
};

const InlineTag* FindTag(std::string_view name) {
    static constexpr TagTable kTable;
    const uint64_t key = NameKey(name, true);
    return key == 0 ? nullptr : kTable.Find(key);
}

// One start or end tag, as the tokenizer reads it.
struct Tag {
    const InlineTag* known = nullptr;
    bool end = false;
    bool selfClosing = false;
    bool hidden = false;  // by the hidden attribute or by its style
};

class InlineReader {
public:
    explicit InlineReader(std::string_view fragment) : text_(fragment) { renderer_.Reserve(fragment.size()); }

    std::optional<std::string> Run() {
        size_t runStart = 0;
        // The text since the last markup, reference or blank, which holds none of them.
        auto flush = [&](size_t end) {
            if (!Hidden() && end > runStart) renderer_.Word(text_.substr(runStart, end - runStart));
        };
        for (size_t i = 0; i < text_.size();) {
            const ByteKind kind = KindOf(static_cast<unsigned char>(text_[i]));
            if (kind == ByteKind::Text) {
                ++i;
                continue;
            }
            if (kind == ByteKind::Lead && i + 1 < text_.size() &&
                IsPairTrail(static_cast<unsigned char>(text_[i + 1]))) {
                i += 2;
                continue;
            }
            switch (kind) {
                case ByteKind::Blank:
                    flush(i);
                    if (!Hidden()) renderer_.Space();
                    runStart = ++i;
                    break;
                case ByteKind::Open: {
                    const char next = i + 1 < text_.size() ? text_[i + 1] : '\0';
                    if (!IsAsciiLetter(next) && next != '/' && next != '!' && next != '?') {
                        ++i;  // a "<" that starts no tag is itself
                        break;
                    }
                    flush(i);
                    const auto tag = ReadTag(i);
                    if (!tag || !Apply(*tag)) return std::nullopt;
                    runStart = i;
                    break;
                }
                case ByteKind::Ampersand: {
                    const std::string_view rest = text_.substr(i);
                    if (rest.size() < 2 || !(IsAsciiAlphanumeric(rest[1]) || rest[1] == '#')) {
                        ++i;  // an ampersand that starts no reference is itself
                        break;
                    }
                    char32_t character = 0;
                    const size_t length = rest[1] == '#' ? NumericReference(rest, character)
                                                         : NamedReferenceAt(rest, character);
                    if (length == 0) return std::nullopt;
                    flush(i);
                    if (!Hidden()) Reference(character);
                    i += length;
                    runStart = i;
                    break;
                }
                case ByteKind::Lead:
                    // A four-byte sequence may be another spelling of a character; the parser's way
                    // writes each the one way.
                    if (CharacterSize(text_, i) == 4) return std::nullopt;
                    // A lead byte that starts no character reads as U+FFFD.
                    flush(i);
                    if (!Hidden()) renderer_.Glyph(ReplacementCharacter());
                    runStart = ++i;
                    break;
                case ByteKind::Control:
                    // The parser reads a control character as U+FFFD; one written as a reference
                    // stays what it is.
                    flush(i);
                    if (!Hidden()) renderer_.Glyph(ReplacementCharacter());
                    runStart = ++i;
                    break;
                case ByteKind::Text:
                    ++i;
                    break;
            }
        }
        flush(text_.size());
        return renderer_.Take();
    }

private:
    bool Hidden() const { return hiddenDepth_ > 0; }

    void Reference(char32_t character) {
        char utf8[4];
        const std::string bytes =
            character < 0x80
                ? std::string(1, static_cast<char>(character))
                : Utf8ToCp936(std::string_view(utf8, static_cast<size_t>(detail::PutUtf8(character, utf8))));
        if (bytes.size() == 1 && IsCollapsibleSpace(bytes[0]) && character != u'\u00A0') {
            renderer_.Text(bytes, false);
        } else {
            renderer_.Glyph(bytes);
        }
    }

    void SkipBlanks(size_t& i) const {
        while (i < text_.size() && IsTagBlank(text_[i])) ++i;
    }

    // The tag at `i` (its "<"), which moves past it; nullopt for anything the quick way leaves to
    // the parser: other elements, attributes of unusual form, comments, a tag cut off by the end.
    std::optional<Tag> ReadTag(size_t& i) const {
        Tag tag;
        size_t p = i + 1;
        if (text_[p] == '/') {
            tag.end = true;
            ++p;
        }
        if (p >= text_.size() || !IsAsciiLetter(text_[p])) return std::nullopt;  // also "<!" and "<?"
        const size_t nameStart = p;
        while (p < text_.size() && !IsTagBlank(text_[p]) && text_[p] != '/' && text_[p] != '>') ++p;
        tag.known = FindTag(text_.substr(nameStart, p - nameStart));
        if (!tag.known) return std::nullopt;
        bool styleSeen = false;
        for (;;) {
            SkipBlanks(p);
            if (p >= text_.size()) return std::nullopt;
            if (text_[p] == '>') {
                ++p;
                break;
            }
            if (text_[p] == '/') {
                if (p + 1 >= text_.size() || text_[p + 1] != '>') return std::nullopt;
                tag.selfClosing = true;
                p += 2;
                break;
            }
            if (tag.end) return std::nullopt;
            const size_t attributeStart = p;
            while (p < text_.size() && !IsTagBlank(text_[p]) && text_[p] != '/' && text_[p] != '>' &&
                   text_[p] != '=') {
                if (text_[p] == '"' || text_[p] == '\'' || text_[p] == '<') return std::nullopt;
                ++p;
            }
            if (p == attributeStart) return std::nullopt;  // "=" where a name belongs
            const std::string_view name = text_.substr(attributeStart, p - attributeStart);
            std::string_view value;
            SkipBlanks(p);
            if (p < text_.size() && text_[p] == '=') {
                ++p;
                SkipBlanks(p);
                if (p >= text_.size() || text_[p] == '>') return std::nullopt;
                if (text_[p] == '"' || text_[p] == '\'') {
                    const size_t close = text_.find(text_[p], p + 1);
                    if (close == std::string_view::npos) return std::nullopt;
                    value = text_.substr(p + 1, close - p - 1);
                    p = close + 1;
                    if (p < text_.size() && !IsTagBlank(text_[p]) && text_[p] != '/' && text_[p] != '>')
                        return std::nullopt;
                } else {
                    const size_t valueStart = p;
                    while (p < text_.size() && !IsTagBlank(text_[p]) && text_[p] != '>') {
                        const char c = text_[p];
                        if (c == '"' || c == '\'' || c == '<' || c == '=' || c == '`') return std::nullopt;
                        ++p;
                    }
                    value = text_.substr(valueStart, p - valueStart);
                }
            }
            if (SameIgnoringCase(name, "hidden")) tag.hidden = true;
            // The parser keeps the first of two attributes of one name.
            if (SameIgnoringCase(name, "style") && !styleSeen) {
                styleSeen = true;
                // A reference would be decoded first, cp936 trail bytes look like brackets, and the
                // parser reads a control character as U+FFFD.
                for (const char c : value) {
                    if (c == '&' || static_cast<unsigned char>(c) >= 0x80 || IsControl(c))
                        return std::nullopt;
                }
                if (StyleHidesElement(value)) tag.hidden = true;
            }
        }
        i = p;
        return tag;
    }

    // The tag's effect on the open elements and on the text; false where the parser would do more
    // than open or close an element (an end tag that is not the last one opened, say).
    bool Apply(const Tag& tag) {
        const TagKind kind = tag.known->kind;
        if (tag.end) {
            if (kind != TagKind::Container || tag.selfClosing || depth_ == 0 ||
                open_[depth_ - 1] != tag.known)
                return false;
            if (hiddenDepth_ == depth_) hiddenDepth_ = 0;
            --depth_;
            return true;
        }
        if (kind == TagKind::LineBreak) {
            if (!Hidden() && !tag.hidden) renderer_.LineBreak();
            return true;
        }
        if (kind == TagKind::Empty) return true;
        if (tag.selfClosing || depth_ >= kMaxDepth) return false;
        if (tag.known->name == "a") {
            for (size_t i = 0; i < depth_; ++i) {
                if (open_[i] == tag.known) return false;
            }
        }
        open_[depth_++] = tag.known;
        if (tag.hidden && !Hidden()) hiddenDepth_ = depth_;
        return true;
    }

    std::string_view text_;
    TextRenderer renderer_;
    // The elements open, innermost last: a title rarely has more than two, and a fixed stack spares
    // every title an allocation.
    std::array<const InlineTag*, kMaxDepth> open_;  // only the first depth_ are set
    size_t depth_ = 0;
    size_t hiddenDepth_ = 0;  // the depth of the outermost hidden element open, 0 when none is
};

}  // namespace

std::optional<std::string> InlineFragmentText(std::string_view fragment) {
    return InlineReader(fragment).Run();
}

}  // namespace text::detail
