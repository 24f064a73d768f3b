#pragma once
// The ways a setting's value is stored as text (SettingFields.h), shared by every settings group.
// Stored texts are program text (cp936).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "text/Cp936.h"

namespace settings {

// "1" and "0"; anything else does not read, so the field keeps its default.
struct FlagCoding {
    std::optional<bool> Read(std::string_view text) const;
    std::string Write(bool on) const { return on ? "1" : "0"; }
};

// The text as it stands.
struct TextCoding {
    std::optional<std::string> Read(std::string_view text) const { return std::string(text); }
    std::string Write(const std::string& value) const { return value; }
};

// A text kept on one line of its own: control characters below 0x20 are dropped as it is written.
struct OneLineTextCoding {
    std::optional<std::string> Read(std::string_view text) const { return std::string(text); }
    std::string Write(const std::string& value) const;
};

// A value held as UTF-8, stored as program text.
struct Utf8TextCoding {
    std::optional<std::string> Read(std::string_view text) const { return text::Cp936ToUtf8(text); }
    std::string Write(const std::string& utf8) const { return text::Utf8ToCp936(utf8); }
};

// A secret of the user's (a login cookie) kept only in protected form, as a password is
// (PasswordProtection.h); without a key to seal it with it is not kept at all. A stored text that is
// not sealed was not written by us and reads as nothing; one sealed for another user reads as empty.
struct SealedTextCoding {
    std::optional<std::string> Read(std::string_view text) const;
    std::string Write(const std::string& value) const;
};

// A whole decimal number. One outside least..most is brought to the nearer end, or does not read.
struct WholeNumberCoding {
    enum class Outside { Clamped, Refused };
    int least = 0;
    int most = 0;
    Outside outside = Outside::Refused;

    std::optional<int> Read(std::string_view text) const;
    std::string Write(int value) const { return std::to_string(value); }
};

// One word (UTF-8 in the table, program text in the file) for each value of an enumeration. A value
// the table lacks is written as its first word.
template <typename Enum>
struct WordCoding {
    std::span<const std::pair<Enum, std::string_view>> words;

    std::optional<Enum> Read(std::string_view text) const {
        for (const auto& [value, word] : words)
            if (text::Utf8ToCp936(word) == text) return value;
        return std::nullopt;
    }
    std::string Write(Enum value) const {
        for (const auto& [known, word] : words)
            if (known == value) return text::Utf8ToCp936(word);
        return words.empty() ? std::string() : text::Utf8ToCp936(words.front().second);
    }
};

}  // namespace settings
