#include "text/BytePattern.h"

#include <cstdio>
#include <vector>

namespace text::detail {
namespace {

// Bytes from 0x40 on can be the second byte of a two-byte character; those below cannot.
bool CannotFollowALead(unsigned char c) {
    return c < 0x40;
}

std::string Hex(unsigned char c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
    return buffer;
}

enum class Reach {
    AsciiBelow40,  // matches one ASCII character below 0x40 only
    Ascii,         // matches one ASCII character only
    Wide,          // may match a character beyond ASCII
};

struct Item {
    std::string pcre2;
    Reach reach = Reach::Ascii;
    bool group = false;   // "(", "(?:" or ")": matches nothing itself
    char quantifier = 0;  // 0, '*', '+' or '?'
};

class Reader {
public:
    explicit Reader(std::string_view pattern) : p_(pattern) {}

    std::optional<std::vector<Item>> Items() {
        std::vector<Item> items;
        int depth = 0;
        while (i_ < p_.size()) {
            const char c = p_[i_++];
            Item item;
            if (c == '(') {
                if (i_ < p_.size() && p_[i_] == '?') {
                    if (p_.substr(i_, 2) != "?:") return std::nullopt;
                    i_ += 2;
                    item.pcre2 = "(?:";
                } else {
                    item.pcre2 = "(";
                }
                item.group = true;
                ++depth;
                items.push_back(item);
                continue;
            }
            if (c == ')') {
                if (--depth < 0) return std::nullopt;
                item.pcre2 = ")";
                item.group = true;
                items.push_back(item);
                // A repeated group would need more than one look at what follows it.
                if (i_ < p_.size() && (p_[i_] == '*' || p_[i_] == '+' || p_[i_] == '?' || p_[i_] == '{'))
                    return std::nullopt;
                continue;
            }
            if (c == '.') {
                item.pcre2 = "[^\\n]";
                item.reach = Reach::Wide;
            } else if (c == '[') {
                if (!Class(item)) return std::nullopt;
            } else if (c == '\\') {
                if (!Escape(item)) return std::nullopt;
            } else if (c == '|' || c == '^' || c == '$' || c == '{' || c == '}' || c == '*' || c == '+' ||
                       c == '?' || c == ']') {
                return std::nullopt;
            } else {
                if (!Literal(static_cast<unsigned char>(c), item)) return std::nullopt;
            }
            if (i_ < p_.size() && (p_[i_] == '*' || p_[i_] == '+' || p_[i_] == '?')) {
                item.quantifier = p_[i_++];
                item.pcre2 += item.quantifier;
                if (i_ < p_.size() && p_[i_] == '?') item.pcre2 += p_[i_++];
            }
            items.push_back(item);
        }
        if (depth != 0) return std::nullopt;
        return items;
    }

private:
    static bool Literal(unsigned char c, Item& item) {
        if (c >= 0x80 || c == 0) return false;
        item.pcre2 = Hex(c);
        item.reach = CannotFollowALead(c) ? Reach::AsciiBelow40 : Reach::Ascii;
        return true;
    }

    // After a backslash outside a class.
    bool Escape(Item& item) {
        if (i_ >= p_.size()) return false;
        const char c = p_[i_++];
        switch (c) {
            case 'd':
            case 's':
                item.pcre2 = std::string("\\") + c;
                item.reach = Reach::AsciiBelow40;
                return true;
            case 'w':
                item.pcre2 = "\\w";
                item.reach = Reach::Ascii;
                return true;
            case 'D':
            case 'S':
                // Everything but ASCII below 0x40.
                item.pcre2 = std::string("\\") + c;
                item.reach = Reach::Wide;
                return true;
            case 'n':
                return Literal('\n', item);
            case 'r':
                return Literal('\r', item);
            case 't':
                return Literal('\t', item);
            default:
                // Punctuation stands for itself; letters and digits have meanings of their own.
                if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return false;
                return Literal(static_cast<unsigned char>(c), item);
        }
    }

    // After "[": the class up to its "]".
    bool Class(Item& item) {
        const bool negated = i_ < p_.size() && p_[i_] == '^';
        if (negated) ++i_;
        std::string members;
        bool allBelow40 = true;
        bool allCharacters = false;  // [\s\S] and the like
        bool anyMember = false;
        bool spaces = false, notSpaces = false, digits = false, notDigits = false, words = false,
             notWords = false;
        while (true) {
            if (i_ >= p_.size()) return false;
            char c = p_[i_++];
            if (c == ']') break;
            anyMember = true;
            if (c == '\\') {
                if (i_ >= p_.size()) return false;
                c = p_[i_++];
                switch (c) {
                    case 's':
                        spaces = true;
                        members += "\\s";
                        continue;
                    case 'S':
                        notSpaces = true;
                        members += "\\S";
                        continue;
                    case 'd':
                        digits = true;
                        members += "\\d";
                        continue;
                    case 'D':
                        notDigits = true;
                        members += "\\D";
                        continue;
                    case 'w':
                        words = true;
                        allBelow40 = false;
                        members += "\\w";
                        continue;
                    case 'W':
                        notWords = true;
                        members += "\\W";
                        continue;
                    case 'n':
                        c = '\n';
                        break;
                    case 'r':
                        c = '\r';
                        break;
                    case 't':
                        c = '\t';
                        break;
                    default:
                        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                            return false;
                }
            } else if (c == '[' || (c == '-' && i_ < p_.size() && p_[i_] != ']' && !members.empty())) {
                return false;  // ranges and nested brackets are left to the full engine
            }
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80 || byte == 0) return false;
            allBelow40 = allBelow40 && CannotFollowALead(byte);
            members += Hex(byte);
        }
        if (!anyMember) return false;
        allCharacters = (spaces && notSpaces) || (digits && notDigits) || (words && notWords);
        const bool excludingClass = notSpaces || notDigits || notWords;
        if (negated) {
            // It matches every character beyond ASCII; what it leaves out must be below 0x40.
            if (!allBelow40 || excludingClass || words) return false;
            item.pcre2 = "[^" + members + "]";
            item.reach = Reach::Wide;
            return true;
        }
        if (allCharacters) {
            item.pcre2 = "[\\s\\S]";
            item.reach = Reach::Wide;
            return true;
        }
        if (excludingClass) return false;
        item.pcre2 = "[" + members + "]";
        item.reach = allBelow40 ? Reach::AsciiBelow40 : Reach::Ascii;
        return true;
    }

    std::string_view p_;
    size_t i_ = 0;
};

// The next item after `index` that matches something, skipping group marks.
const Item* NextAtom(const std::vector<Item>& items, size_t index) {
    for (size_t i = index + 1; i < items.size(); ++i)
        if (!items[i].group) return &items[i];
    return nullptr;
}

bool IsAnchor(const Item* item) {
    return item && item->reach == Reach::AsciiBelow40 && item->quantifier == 0;
}

}  // namespace

std::optional<std::string> BytePattern(std::string_view programPattern) {
    const std::optional<std::vector<Item>> items = Reader(programPattern).Items();
    if (!items || items->empty()) return std::nullopt;
    // The first match position is a byte no second byte can be: a character start.
    size_t first = 0;
    while (first < items->size() && (*items)[first].group) ++first;
    if (first == items->size() || !IsAnchor(&(*items)[first])) return std::nullopt;
    std::string pcre2;
    for (size_t i = 0; i < items->size(); ++i) {
        const Item& item = (*items)[i];
        if (item.reach == Reach::Wide && !item.group) {
            // A run of whole characters: any number of bytes, ended where a character starts.
            if (item.quantifier != '*' && item.quantifier != '+') return std::nullopt;
            if (!IsAnchor(NextAtom(*items, i))) return std::nullopt;
        }
        pcre2 += item.pcre2;
    }
    return pcre2;
}

}  // namespace text::detail
