#include "text/PatternTranslator.h"

#include <cstdio>
#include <vector>

#include "text/Utf8Scan.h"

namespace text::detail {
namespace {

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsOctal(char32_t c) {
    return c >= '0' && c <= '7';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c < 0xE000;
}

int HexValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

std::u32string CodePoints(std::string_view utf8) {
    std::u32string points;
    points.reserve(utf8.size());
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = p + utf8.size();
    while (p != end) points.push_back(NextUtf8(p, end));
    return points;
}

// A character the pattern names, written so PCRE2 can never read it as syntax.
std::string Literal(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\x{%X}", static_cast<unsigned>(c));
    return buffer;
}

// What the item just written allows after it.
enum class Previous { Nothing, Atom, Assertion, Quantifier };

// One escape's meaning: a character, a class escape (\d and the like), or neither.
struct EscapeValue {
    enum Kind { Character, ClassEscape, Invalid } kind = Invalid;
    char32_t character = 0;
    char letter = 0;  // for ClassEscape
};

class Translator {
public:
    Translator(std::u32string pattern, bool multiLine) : p_(std::move(pattern)), multiLine_(multiLine) {}

    std::optional<TranslatedPattern> Run() {
        groupCount_ = CountGroups();
        while (i_ < p_.size()) {
            if (!Step()) return std::nullopt;
        }
        return TranslatedPattern{std::move(out_), groupCount_};
    }

private:
    bool At(size_t index, char32_t c) const { return index < p_.size() && p_[index] == c; }

    int CountGroups() const {
        int count = 0;
        bool inClass = false;
        for (size_t i = 0; i < p_.size(); ++i) {
            const char32_t c = p_[i];
            if (c == '\\') {
                ++i;
            } else if (inClass) {
                if (c == ']') inClass = false;
            } else if (c == '[') {
                size_t j = i + 1;
                if (At(j, '^')) ++j;
                if (At(j, ']')) {
                    i = j;  // "[]" and "[^]" close at once
                    continue;
                }
                inClass = true;
                i = j - 1;
            } else if (c == '(' && !At(i + 1, '?')) {
                ++count;
            }
        }
        return count;
    }

    bool Step() {
        const char32_t c = p_[i_++];
        switch (c) {
            case '\\':
                return Escape();
            case '[':
                return CharacterClass();
            case '(':
                if (At(i_, '?')) {
                    if (!At(i_ + 1, ':') && !At(i_ + 1, '=') && !At(i_ + 1, '!')) return false;
                    out_ += "(?";
                    out_.push_back(static_cast<char>(p_[i_ + 1]));
                    i_ += 2;
                } else {
                    out_ += "(";
                }
                previous_ = Previous::Nothing;
                return true;
            case ')':
                out_ += ")";
                previous_ = Previous::Atom;
                return true;
            case '|':
                out_ += "|";
                previous_ = Previous::Nothing;
                return true;
            case '^':
                // Line starts are after "\n" or "\r", so pages with CR LF line ends work too.
                out_ += multiLine_ ? "(?<![^\\n\\r])" : "\\A";
                previous_ = Previous::Assertion;
                return true;
            case '$':
                out_ += multiLine_ ? "(?![^\\n\\r])" : "\\z";
                previous_ = Previous::Assertion;
                return true;
            case '.':
                out_ += "[^\\n]";
                previous_ = Previous::Atom;
                return true;
            case '*':
            case '+':
            case '?':
                return Quantifier(std::string(1, static_cast<char>(c)));
            case '{': {
                std::string bounds;
                if (ReadBounds(bounds)) return Quantifier(bounds);
                out_ += Literal('{');
                previous_ = Previous::Atom;
                return true;
            }
            default:
                if (c == '}' || c == ']') {
                    out_ += Literal(c);
                } else {
                    AppendUtf8(c, out_);
                }
                previous_ = Previous::Atom;
                return true;
        }
    }

    bool Quantifier(const std::string& text) {
        // Nothing to repeat: also what keeps out PCRE2's possessive "a*+" and its "(*VERB)" forms.
        if (previous_ != Previous::Atom) return false;
        out_ += text;
        if (At(i_, '?')) {
            out_ += "?";
            ++i_;
        }
        previous_ = Previous::Quantifier;
        return true;
    }

    // "{n}", "{n,}" or "{n,m}" right after i_ - 1; any other "{" is a literal brace.
    bool ReadBounds(std::string& bounds) {
        size_t j = i_;
        std::string text = "{";
        auto digits = [&] {
            const size_t from = j;
            while (j < p_.size() && IsDigit(p_[j])) text.push_back(static_cast<char>(p_[j++]));
            return j > from;
        };
        if (!digits()) return false;
        if (At(j, ',')) {
            text.push_back(',');
            ++j;
            digits();
        }
        if (!At(j, '}')) return false;
        text.push_back('}');
        i_ = j + 1;
        bounds = std::move(text);
        return true;
    }

    // Legacy octal escape: up to three digits, no value above 0377.
    char32_t Octal(char32_t first) {
        char32_t value = first - '0';
        const int maxMore = first <= '3' ? 2 : 1;
        for (int k = 0; k < maxMore && i_ < p_.size() && IsOctal(p_[i_]); ++k)
            value = value * 8 + (p_[i_++] - '0');
        return value;
    }

    // Reads "HH" or "HHHH" after \x or \u; false (nothing read) when the digits are not all there.
    bool Hex(int count, char32_t& value) {
        if (i_ + static_cast<size_t>(count) > p_.size()) return false;
        value = 0;
        for (int k = 0; k < count; ++k) {
            const int digit = HexValue(p_[i_ + static_cast<size_t>(k)]);
            if (digit < 0) return false;
            value = value * 16 + static_cast<char32_t>(digit);
        }
        i_ += static_cast<size_t>(count);
        return true;
    }

    // The escapes that mean the same inside and outside a class; i_ is just past the escaped character.
    EscapeValue CommonEscape(char32_t c, bool inClass) {
        EscapeValue value;
        value.kind = EscapeValue::Character;
        switch (c) {
            case 'd':
            case 'D':
            case 's':
            case 'S':
            case 'w':
            case 'W':
                value.kind = EscapeValue::ClassEscape;
                value.letter = static_cast<char>(c);
                return value;
            case 'f':
                value.character = 0x0C;
                return value;
            case 'n':
                value.character = 0x0A;
                return value;
            case 'r':
                value.character = 0x0D;
                return value;
            case 't':
                value.character = 0x09;
                return value;
            case 'v':
                value.character = 0x0B;
                return value;
            case 'x':
                if (!Hex(2, value.character)) value.character = 'x';
                return value;
            case 'u':
                if (!Hex(4, value.character)) {
                    value.character = 'u';
                    return value;
                }
                if (value.character >= 0xD800 && value.character < 0xDC00 && At(i_, '\\') &&
                    At(i_ + 1, 'u')) {
                    const size_t mark = i_;
                    i_ += 2;
                    char32_t low;
                    if (Hex(4, low) && low >= 0xDC00 && low < 0xE000) {
                        value.character = 0x10000 + ((value.character - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        i_ = mark;
                    }
                }
                if (IsSurrogate(value.character)) value.kind = EscapeValue::Invalid;
                return value;
            case 'c':
                if (i_ < p_.size() &&
                    (IsAsciiLetter(p_[i_]) || (inClass && (IsDigit(p_[i_]) || p_[i_] == '_')))) {
                    value.character = p_[i_++] % 32;
                } else {
                    // "\c" without a letter is a backslash; the "c" is read again on its own.
                    --i_;
                    value.character = '\\';
                }
                return value;
            default:
                value.character = c;  // a letter with no meaning of its own stands for itself
                return value;
        }
    }

    bool Escape() {
        if (i_ >= p_.size()) return false;  // a pattern cannot end in a backslash
        const char32_t c = p_[i_++];
        if (c == 'b' || c == 'B') {
            out_ += c == 'b' ? "\\b" : "\\B";
            previous_ = Previous::Assertion;
            return true;
        }
        previous_ = Previous::Atom;
        if (IsDigit(c)) {
            if (c != '0') {
                size_t j = i_ - 1;
                long number = 0;
                while (j < p_.size() && IsDigit(p_[j]) && number <= groupCount_)
                    number = number * 10 + (p_[j++] - '0');
                if (number <= groupCount_) {
                    i_ = j;
                    // A back-reference to a group that has not matched matches empty in the dialect,
                    // also when it is repeated ("\1{2}(a)", "(a\1+)"). PCRE2 lets an unset one match
                    // empty, but fails it when a quantifier sits right on it; inside a non-capturing
                    // group it is an ordinary item and matches empty as often as asked.
                    out_ += "(?:\\g{" + std::to_string(number) + "})";
                    return true;
                }
            }
            // No such group: an octal escape, or the digit itself for 8 and 9.
            out_ += Literal(IsOctal(c) ? Octal(c) : c);
            return true;
        }
        const EscapeValue value = CommonEscape(c, false);
        if (value.kind == EscapeValue::ClassEscape) {
            out_ += "\\";
            out_.push_back(value.letter);
        } else if (value.kind == EscapeValue::Invalid) {
            out_ += "(?!)";  // a lone surrogate: no converted text holds one
        } else {
            out_ += Literal(value.character);
        }
        return true;
    }

    // One member of a class at i_: a character or a class escape.
    std::optional<EscapeValue> ClassAtom() {
        if (i_ >= p_.size()) return std::nullopt;
        const char32_t c = p_[i_++];
        EscapeValue value;
        value.kind = EscapeValue::Character;
        if (c != '\\') {
            value.character = c;
            return value;
        }
        if (i_ >= p_.size()) return std::nullopt;
        const char32_t e = p_[i_++];
        if (e == 'b') {
            value.character = 0x08;
        } else if (IsDigit(e)) {
            value.character = IsOctal(e) ? Octal(e) : e;
        } else {
            value = CommonEscape(e, true);
        }
        if (value.kind == EscapeValue::Invalid) return std::nullopt;
        return value;
    }

    static std::string ClassItem(const EscapeValue& value) {
        if (value.kind == EscapeValue::ClassEscape) return std::string("\\") + value.letter;
        return Literal(value.character);
    }

    bool CharacterClass() {
        const bool negated = At(i_, '^');
        if (negated) ++i_;
        previous_ = Previous::Atom;
        if (At(i_, ']')) {
            ++i_;
            out_ += negated ? "[\\s\\S]" : "(?!)";
            return true;
        }
        std::string body;
        for (;;) {
            if (i_ >= p_.size()) return false;  // no closing "]"
            if (p_[i_] == ']') {
                ++i_;
                break;
            }
            const auto first = ClassAtom();
            if (!first) return false;
            if (At(i_, '-') && i_ + 1 < p_.size() && p_[i_ + 1] != ']') {
                ++i_;
                const auto last = ClassAtom();
                if (!last) return false;
                if (first->kind == EscapeValue::ClassEscape || last->kind == EscapeValue::ClassEscape) {
                    // "[\w-.]": next to a class escape the hyphen is itself.
                    body += ClassItem(*first) + Literal('-') + ClassItem(*last);
                } else {
                    if (first->character > last->character) return false;
                    body += ClassItem(*first) + "-" + ClassItem(*last);
                }
            } else {
                body += ClassItem(*first);
            }
        }
        out_ += negated ? "[^" : "[";
        out_ += body;
        out_ += "]";
        return true;
    }

    std::u32string p_;
    bool multiLine_;
    size_t i_ = 0;
    int groupCount_ = 0;
    std::string out_;
    Previous previous_ = Previous::Nothing;
};

}  // namespace

std::optional<TranslatedPattern> TranslatePattern(std::string_view utf8Pattern, bool multiLine) {
    return Translator(CodePoints(utf8Pattern), multiLine).Run();
}

}  // namespace text::detail
