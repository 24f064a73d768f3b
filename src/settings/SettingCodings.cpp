#include "settings/SettingCodings.h"

#include <algorithm>
#include <charconv>

#include "settings/PasswordProtection.h"

namespace settings {

std::optional<bool> FlagCoding::Read(std::string_view text) const {
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

std::string OneLineTextCoding::Write(const std::string& value) const {
    std::string line = value;
    std::erase_if(line, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return line;
}

std::optional<std::string> SealedTextCoding::Read(std::string_view text) const {
    if (!IsProtectedValue(text)) return std::nullopt;
    return UnprotectPassword(text).value_or("");
}

std::string SealedTextCoding::Write(const std::string& value) const {
    return value.empty() ? std::string() : ProtectPasswordUtf8(text::Cp936ToUtf8(value));
}

std::optional<int> WholeNumberCoding::Read(std::string_view text) const {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (outside == Outside::Clamped) return std::clamp(value, least, most);
    if (value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace settings
