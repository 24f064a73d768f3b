#include "collect/AddressCompletion.h"

namespace collect {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeCharacter(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The length of the scheme and its colon ("http:" is 5) when the address starts with one followed by
// "//", else 0. A scheme is ASCII, so the bytes of a double-byte character never make one.
size_t SchemeLength(std::string_view address) {
    if (address.empty() || !IsLetter(address.front())) return 0;
    size_t end = 1;
    while (end < address.size() && IsSchemeCharacter(address[end])) ++end;
    if (address.substr(end, 3) != "://") return 0;
    return end + 1;
}

}  // namespace

std::string CompletionPrefix(const rules::Rule& rule) {
    return rule.completeAddresses ? rule.addressPrefix : std::string();
}

std::string CompletedAddress(std::string_view prefix, std::string_view address) {
    if (prefix.empty() || SchemeLength(address) > 0) return std::string(address);
    if (address.starts_with("//")) {
        const size_t scheme = SchemeLength(prefix);
        return scheme > 0 ? std::string(prefix.substr(0, scheme)).append(address) : std::string(address);
    }
    return std::string(prefix).append(address);
}

}  // namespace collect
