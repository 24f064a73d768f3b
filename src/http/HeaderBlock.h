#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace http {

// Request header text with its names capitalised ("x-my-header" becomes "X-My-Header"), lines
// without a colon and empty lines dropped, joined by CR LF with none after the last line.
std::string NormalizeHeaderBlock(std::string_view headerText);

// The header text split into its lines at CR LF (the piece after the last CR LF only when not empty).
std::vector<std::string> SplitHeaderLines(std::string_view headerText);

// The header lines of an answer's header block without its status line, each ending in CR LF.
std::string HeaderLinesOf(std::string_view headerBlock);

// The words of the block's status line after its code: "Not Found" of "HTTP/1.1 404 Not Found".
std::string ReasonOf(std::string_view headerBlock);

}  // namespace http
