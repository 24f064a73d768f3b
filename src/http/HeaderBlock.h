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

}  // namespace http
