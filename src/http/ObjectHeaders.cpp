/*
 * Adds default lines to a caller's header text, breaks the text into name and value pairs and
 * turns a pair into the entry form libcurl takes. AddObjectDefaultHeaders extends the text in
 * place, so it belongs before ObjectHeaderFields, which splits it; CurlEntryOf then formats one
 * field.
 */
#include "http/ObjectHeaders.h"

#include "http/HeaderBlock.h"
#include "http/RequestMethod.h"
#include "http/TextPieces.h"

namespace http {
namespace {

// A line without a colon has neither name nor value, so it sets no header.
HeaderField FieldOf(std::string_view line) {
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return {};
    return {TrimBlanks(line.substr(0, colon)), TrimBlanks(line.substr(colon + 1))};
}

}  // namespace

void AddObjectDefaultHeaders(std::string& headers, std::string_view url, int method) {
    struct DefaultLine {
        std::string_view probe;
        std::string line;
        bool onlyForPost;
    };
    const DefaultLine defaults[] = {
        {"Accept:", "Accept: */*", false},
        {"Referer:", "Referer: " + std::string(url), false},
        {"Accept-Language:", "Accept-Language: zh-cn", false},
        {"User-Agent:", "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)", false},
        {"Content-Type:", "Content-Type: application/x-www-form-urlencoded", true},
    };
    for (const DefaultLine& row : defaults) {
        if (row.onlyForPost && method != kMethodPost) continue;
        // The search runs over the whole text and ignores case, so a caller's "accept: text/html"
        // keeps the default Accept line out.
        if (ContainsNoCase(headers, row.probe)) continue;
        // On empty text this gives a leading empty line, which ObjectHeaderFields skips.
        headers += kCrLf;
        headers += row.line;
    }
}

std::vector<HeaderField> ObjectHeaderFields(std::string_view headers) {
    if (headers.find(kCrLf) == std::string_view::npos) return {FieldOf(headers)};
    std::vector<HeaderField> fields;
    for (const std::string& line : SplitHeaderLines(headers)) {
        if (line.empty()) continue;
        HeaderField field = FieldOf(line);
        // Both comparisons are exact, so "Connection: Keep-Alive" stays as a field.
        if (field.name == "Connection" && field.value == "keep-alive") continue;
        fields.push_back(std::move(field));
    }
    return fields;
}

std::string CurlEntryOf(const HeaderField& field) {
    if (field.value.empty()) return field.name + ";";
    return field.name + ": " + field.value;
}

}  // namespace http
