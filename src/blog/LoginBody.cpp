/*
 * Builds the body of the sign-in post. Each value is encoded on its own and then joined with
 * literal separators, so "&" or "=" inside a value cannot split a field.
 */
#include "blog/LoginBody.h"

namespace blog {

std::string FormEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // The unsigned copy keeps the shift and the table index from going negative for bytes from
        // 0x80 up: 0xE4 becomes "%E4".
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

std::string LoginBody(std::string_view accountUtf8, std::string_view passwordUtf8) {
    return "user=" + FormEncode(accountUtf8) + "&pw=" + FormEncode(passwordUtf8);
}

}  // namespace blog
