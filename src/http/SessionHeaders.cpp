/*
 * Builds the request's header text and then turns it into a libcurl header list.
 * BuildSessionHeaderText works in a fixed order: the caller's lines, missing defaults,
 * normalizing, removal of keep-alive lines, and the cookie line last. FillSessionHeaderList takes
 * that text and skips the empty lines the joining may leave.
 */
#include "http/SessionHeaders.h"

#include <vector>

#include "http/HeaderBlock.h"
#include "http/RequestMethod.h"
#include "http/TextPieces.h"

namespace http {
namespace {

struct DefaultLine {
    std::string_view probe;
    std::string_view line;
    bool onlyForPost;
};

constexpr DefaultLine kDefaultLines[] = {
    {"User-Agent: ", "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)",
     false},
    {"Accept: ", "Accept: text/html, application/xhtml+xml, */*", false},
    // Names no coding a server applies, so bodies come uncompressed and are never decompressed.
    {"Accept-Encoding: ", "Accept-Encoding: gbk, GB2312", false},
    {"Accept-Language: ", "Accept-Language: zh-cn", false},
    {"Content-Type:", "Content-Type: application/x-www-form-urlencoded", true},
    {"Cache-Control: ", "Cache-Control: no-cache", false},
};

void DropKeepAlive(std::string& headers) {
    if (headers.find("Connection") == std::string::npos) return;
    std::string firstConnectionLine;
    // The first line starting with "Connection" decides alone: if it says "close", a keep-alive
    // line further down stays.
    for (const std::string& line : SplitHeaderLines(headers)) {
        if (StartsWith(line, "Connection")) {
            firstConnectionLine = line;
            break;
        }
    }
    constexpr std::string_view kNamePart = "Connection: ";
    std::size_t last = firstConnectionLine.rfind(kNamePart);
    std::string value =
        last == std::string::npos ? std::string() : firstConnectionLine.substr(last + kNamePart.size());
    if (value != "keep-alive") return;
    // libcurl keeps connections alive by itself; only the exact line with its CR LF goes.
    constexpr std::string_view kKeepAliveLine = "Connection: keep-alive\r\n";
    for (std::size_t hit; (hit = headers.find(kKeepAliveLine)) != std::string::npos;) {
        headers.erase(hit, kKeepAliveLine.size());
    }
}

// libcurl takes "Name:" with nothing after it as "do not send Name"; "Name;" sends it empty.
std::string AsCurlEntry(const std::string& line) {
    // The line must hold a colon, as the caller checks. "X-Test: " comes back as "X-Test;".
    std::size_t colon = line.find(':');
    if (line.find_first_not_of(" \t", colon + 1) == std::string::npos) return line.substr(0, colon) + ";";
    return line;
}

}  // namespace

std::string BuildSessionHeaderText(const SessionHeaderInput& input) {
    std::string headers;
    if (!input.extraHeaders.empty()) {
        headers = input.extraHeaders;
        // Ends the caller's last line, so that the first default starts on its own line.
        headers += kCrLf;
    }
    if (input.addDefaultHeaders) {
        for (const DefaultLine& row : kDefaultLines) {
            if (row.onlyForPost && input.method != kMethodPost) continue;
            // Case does not matter: a caller's "accept: text/plain" keeps the default Accept line
            // out.
            if (ContainsNoCase(headers, row.probe)) continue;
            headers += row.line;
            headers += kCrLf;
        }
    }
    if (input.normalizeHeaders) headers = NormalizeHeaderBlock(headers);
    DropKeepAlive(headers);
    // A Cookie line among the caller's headers wins over cookieText. Added after normalizing, the
    // cookie text enters the block as given.
    if (!ContainsNoCase(headers, "Cookie:") && !input.cookieText.empty()) {
        headers += kCrLf;
        if (!ContainsNoCase(input.cookieText, "Cookie:")) headers += "Cookie: ";
        headers += input.cookieText;
        headers += kCrLf;
    }
    return headers;
}

bool FillSessionHeaderList(CurlHeaderList& list, std::string_view headerText) {
    // Entries are completed before any goes to libcurl, because a line without a colon is joined
    // to the entry before it, or to the first entry when it comes ahead of that one: "abc", "X:
    // 1", "def" become a single entry holding the three lines with CR LF between them.
    std::vector<std::string> entries;
    std::string leadingBareLines;
    for (const std::string& line : SplitHeaderLines(headerText)) {
        if (line.empty()) continue;
        if (line.find(':') != std::string::npos) {
            entries.push_back(leadingBareLines + AsCurlEntry(line));
            leadingBareLines.clear();
        } else if (!entries.empty()) {
            entries.back() += std::string(kCrLf) + line;
        } else {
            leadingBareLines += line + std::string(kCrLf);
        }
    }
    for (const std::string& entry : entries) {
        if (!list.Append(entry)) return false;
    }
    return SuppressOwnHeaders(list, headerText);
}

}  // namespace http
