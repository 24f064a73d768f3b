#pragma once

#include <string>
#include <string_view>

namespace form {

// A multi-line box reads back with CR LF between its lines: a lone LF becomes CR LF.
std::string WithCrLfLineEnds(std::string_view text);

}  // namespace form
