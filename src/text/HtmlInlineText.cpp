#include "text/HtmlInlineText.h"

#include <vector>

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

size_t NamedReferenceAt(std::string_view text, char32_t& character) {
    for (const NamedReference& reference : kNamedReferences) {
        const size_t length = reference.name.size();
        if (text.size() > length + 1 && text.substr(1, length) == reference.name && text[length + 1] == ';') {
            character = reference.character;
            return length + 2;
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
bool IsControl(char c) {
    return (c >= '\x01' && c < ' ' && !IsCollapsibleSpace(c)) || c == '\x7F';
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

const InlineTag* FindTag(std::string_view name) {
    for (const InlineTag& tag : kInlineTags) {
        if (SameIgnoringCase(name, tag.name)) return &tag;
    }
    return nullptr;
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
    explicit InlineReader(std::string_view fragment) : text_(fragment) {}

    std::optional<std::string> Run() {
        size_t runStart = 0;
        auto flush = [&](size_t end) {
            if (!Hidden()) renderer_.Text(text_.substr(runStart, end - runStart), false);
        };
        for (size_t i = 0; i < text_.size();) {
            const auto byte = static_cast<unsigned char>(text_[i]);
            if (byte == '<') {
                const char next = i + 1 < text_.size() ? text_[i + 1] : '\0';
                if (!IsAsciiLetter(next) && next != '/' && next != '!' && next != '?') {
                    ++i;  // a "<" that starts no tag is itself
                    continue;
                }
                flush(i);
                const auto tag = ReadTag(i);
                if (!tag || !Apply(*tag)) return std::nullopt;
                runStart = i;
            } else if (byte == '&') {
                const std::string_view rest = text_.substr(i);
                if (rest.size() < 2 || !(IsAsciiAlphanumeric(rest[1]) || rest[1] == '#')) {
                    ++i;  // an ampersand that starts no reference is itself
                    continue;
                }
                char32_t character = 0;
                const size_t length =
                    rest[1] == '#' ? NumericReference(rest, character) : NamedReferenceAt(rest, character);
                if (length == 0) return std::nullopt;
                flush(i);
                if (!Hidden()) Reference(character);
                i += length;
                runStart = i;
            } else if (IsLeadByte(byte)) {
                if (i + 1 < text_.size() && IsPairTrail(static_cast<unsigned char>(text_[i + 1]))) {
                    i += 2;
                    continue;
                }
                // A four-byte sequence may be another spelling of a character; the parser's way
                // writes each the one way.
                if (CharacterSize(text_, i) == 4) return std::nullopt;
                // A lead byte that starts no character reads as U+FFFD.
                flush(i);
                if (!Hidden()) renderer_.Glyph(ReplacementCharacter());
                runStart = ++i;
            } else if (IsControl(text_[i])) {
                // The parser reads a control character as U+FFFD; one written as a reference stays
                // what it is.
                flush(i);
                if (!Hidden()) renderer_.Glyph(ReplacementCharacter());
                runStart = ++i;
            } else {
                ++i;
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
            if (kind != TagKind::Container || tag.selfClosing || open_.empty() || open_.back() != tag.known)
                return false;
            if (hiddenDepth_ == open_.size()) hiddenDepth_ = 0;
            open_.pop_back();
            return true;
        }
        if (kind == TagKind::LineBreak) {
            if (!Hidden() && !tag.hidden) renderer_.LineBreak();
            return true;
        }
        if (kind == TagKind::Empty) return true;
        if (tag.selfClosing || open_.size() >= kMaxDepth) return false;
        if (tag.known->name == "a") {
            for (const InlineTag* open : open_) {
                if (open == tag.known) return false;
            }
        }
        open_.push_back(tag.known);
        if (tag.hidden && !Hidden()) hiddenDepth_ = open_.size();
        return true;
    }

    std::string_view text_;
    TextRenderer renderer_;
    std::vector<const InlineTag*> open_;
    size_t hiddenDepth_ = 0;  // the depth of the outermost hidden element open, 0 when none is
};

}  // namespace

std::optional<std::string> InlineFragmentText(std::string_view fragment) {
    return InlineReader(fragment).Run();
}

}  // namespace text::detail
