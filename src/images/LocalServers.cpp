/*
 * Tells whether a server's IP address, or the host written in a URL, is local, from the text alone
 * and without a name lookup. The two public functions answer doubt differently: IsLocalServer
 * takes text that is no IP address for local, while HasLocalHost takes a host it cannot read for
 * not local, and so passes on only what parsed as an IP address.
 */
#include "images/LocalServers.h"

#include <arpa/inet.h>

#include <array>
#include <cstring>
#include <string>

namespace images {
namespace {

// Matches address prefixes: `& 0xC0` keeps two bits, so 100.64 to 100.127 match, and `& 0xF0`
// keeps four, so 172.16 to 172.31 do.
bool IsLocalIpv4(const unsigned char* a) {
    return a[0] == 0 || a[0] == 10 || a[0] == 127 || (a[0] == 100 && (a[1] & 0xC0) == 64) ||
           (a[0] == 169 && a[1] == 254) || (a[0] == 172 && (a[1] & 0xF0) == 16) ||
           (a[0] == 192 && a[1] == 168);
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

bool IsLocalServer(std::string_view ip) {
    const std::string text(ip);
    std::array<unsigned char, 16> bytes{};
    if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1) return IsLocalIpv4(bytes.data());
    if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1) return true;
    static constexpr std::array<unsigned char, 16> kZero{};
    const bool zeroUntilLast = std::memcmp(bytes.data(), kZero.data(), 15) == 0;
    if (zeroUntilLast && (bytes[15] == 0 || bytes[15] == 1)) return true;  // :: and ::1
    if ((bytes[0] & 0xFE) == 0xFC) return true;                            // fc00::/7
    if (bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80) return true;        // fe80::/10
    // An IPv4 address mapped into IPv6 is that address.
    const bool mapped =
        std::memcmp(bytes.data(), kZero.data(), 10) == 0 && bytes[10] == 0xFF && bytes[11] == 0xFF;
    return mapped && IsLocalIpv4(bytes.data() + 12);
}

bool HasLocalHost(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return false;
    std::string_view host = address.substr(scheme + 3);
    // The path goes first, since an `@` in it would pass for the end of user information.
    // `me@localhost:8080/post` becomes `me@localhost:8080`, then `localhost:8080`, then
    // `localhost`.
    host = host.substr(0, host.find_first_of("/?#\\"));
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    if (host.starts_with("[")) {
        // An IPv6 host holds colons itself, so it is cut at its bracket: `[::1]:8080` gives `::1`.
        host = host.substr(
            1, host.find(']') == std::string_view::npos ? std::string_view::npos : host.find(']') - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    const std::string lower = LowerAscii(host);
    if (lower == "localhost" || lower.ends_with(".localhost")) return true;
    std::array<unsigned char, 16> bytes{};
    const bool written = inet_pton(AF_INET, lower.c_str(), bytes.data()) == 1 ||
                         inet_pton(AF_INET6, lower.c_str(), bytes.data()) == 1;
    return written && IsLocalServer(lower);
}

}  // namespace images
