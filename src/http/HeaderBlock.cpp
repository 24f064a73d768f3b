#include "http/HeaderBlock.h"

#include "http/TextPieces.h"

namespace http {

std::vector<std::string> SplitHeaderLines(std::string_view headerText) {
    return SplitPieces(headerText, kCrLf);
}

std::string HeaderLinesOf(std::string_view headerBlock) {
    std::string lines;
    std::vector<std::string> pieces = SplitHeaderLines(headerBlock);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        lines += pieces[i];
        lines += kCrLf;
    }
    return lines;
}

std::string ReasonOf(std::string_view headerBlock) {
    const std::string_view statusLine = headerBlock.substr(0, headerBlock.find(kCrLf));
    // "HTTP/1.1 " then three digits and a blank.
    const std::size_t code = statusLine.find(' ');
    if (code == std::string_view::npos || statusLine.size() <= code + 5) return {};
    return std::string(statusLine.substr(code + 5));
}

std::string NormalizeHeaderBlock(std::string_view headerText) {
    std::string result;
    for (std::string& line : SplitHeaderLines(headerText)) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // ':' and '-' never occur as the second byte of a cp936 character, so a letter after a
        // '-' always begins a character and a Chinese character is never touched.
        for (std::size_t i = 0; i < colon; ++i) {
            bool startsWord = i == 0 || line[i - 1] == '-';
            if (startsWord && line[i] >= 'a' && line[i] <= 'z')
                line[i] = static_cast<char>(line[i] - 'a' + 'A');
        }
        if (!result.empty()) result += kCrLf;
        result += line;
    }
    return result;
}

}  // namespace http
