#include "blog/LoginBody.h"

#include "text/Cp936.h"

namespace blog {

std::string FormEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool keep = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' ||
                          byte == '_';
        if (keep) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string LoginBody(std::string_view account, std::string_view password) {
    return "user=" + FormEncode(text::Cp936ToUtf8(account)) +
           "&pw=" + FormEncode(text::Cp936ToUtf8(password));
}

}  // namespace blog
