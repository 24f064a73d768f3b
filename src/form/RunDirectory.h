#pragma once
// The run directory: the folder that holds the program file, without a trailing separator. The
// program's own files (config.ini, data/setsoft.ini, html/index.html) live below it or in the
// data folder chosen for it (DataDirectory.h).

#include <string>

namespace form {

// A UTF-8 file-system path.
std::string RunDirectory();

}  // namespace form
