#pragma once
// One regular expression run over one subject, with 1-based matches and groups. The dialect is the
// classic script engine's (ECMAScript before 2015); patterns are translated to PCRE2 syntax.

#include <memory>
#include <string>
#include <string_view>

namespace text {
namespace detail {
class ConvertedText;
}

// A subject converted for the engine once, for several patterns run over the same text (the title
// and the address patterns of one list page). Cheap to copy; the copies share the text.
class RegexSubject {
public:
    explicit RegexSubject(std::string_view programText);
    // Without a copy of the text, which must then outlive the subject and every object run on it.
    static RegexSubject Borrowing(std::string_view programText);

private:
    RegexSubject() = default;
    friend class RegexObject;
    std::shared_ptr<const detail::ConvertedText> text_;
};

class RegexObject {
public:
    RegexObject();
    ~RegexObject();
    RegexObject(const RegexObject&) = delete;
    RegexObject& operator=(const RegexObject&) = delete;

    // cp936 pattern and subject. False when the pattern is rejected or matching hits the engine's
    // limits; then MatchCount() is 0 and every text is empty.
    bool Create(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
                bool multiLine = true, bool global = true, bool quoteMarker = false);
    bool Create(std::string_view pattern, const RegexSubject& subject, bool caseSensitive = false,
                bool multiLine = true, bool global = true, bool quoteMarker = false);

    std::string GetPattern() const;
    std::string ReplaceMatches(std::string_view replacement) const;
    int MatchCount() const;
    std::string MatchText(int n) const;
    std::string SubMatch(int n, int k) const;
    // The same text where it stands in the subject, without a copy; where it had to be converted,
    // it is kept in `converted`. Valid while the subject, this object's matches and `converted` are.
    std::string_view SubMatchView(int n, int k, std::string& converted) const;
    int SubMatchCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace text
