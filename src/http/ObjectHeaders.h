#pragma once
// The request headers of ObjectFetch: its default lines and the rules for setting its lines.

#include <string>
#include <string_view>
#include <vector>

namespace http {

// Appends each default line whose probe the text lacks, each line preceded by CR LF.
void AddObjectDefaultHeaders(std::string& headers, std::string_view url, int method);

struct HeaderField {
    std::string name;
    std::string value;
};

// The header fields the text sets, in order: a text without CR LF is one line whatever it holds;
// otherwise empty lines and an exact "Connection: keep-alive" are skipped. Names and values trimmed;
// a line without a colon gives an empty name.
std::vector<HeaderField> ObjectHeaderFields(std::string_view headers);

// "Name: value" as libcurl takes it ("Name;" for an empty value, which libcurl sends as "Name:").
std::string CurlEntryOf(const HeaderField& field);

}  // namespace http
