#pragma once
// The run directory: the folder that holds the program file, without a trailing separator. The
// program's own files (config.ini, data/setsoft.ini, html/index.html) live below it.

#include <string>

namespace form {

// A UTF-8 file-system path.
std::string RunDirectory();

// Tests point the program at a temporary folder instead of the folder of the test binary.
void SetRunDirectoryForTesting(std::string folder);

}  // namespace form
