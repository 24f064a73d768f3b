#pragma once
// The settings-file object of the process. It holds no data of its own; listing a section is the one
// thing the program asks of it.

#include <string>
#include <string_view>
#include <vector>

#include "settings/FileSystemPath.h"

namespace accounts {

class IniFile {
public:
    // Appends the key and the value of each entry of the section to the two lists, in file order,
    // without emptying them first, and returns the number of entries. The key is the text before the
    // first "="; an entry without one gives an empty key and the whole entry as value. The section is
    // read as one block of 32,767 bytes, so a larger one is read only as far as whole entries fit.
    // File and section are program text; an absent file or section gives 0.
    int ListSection(std::string_view file, std::string_view section, std::vector<std::string>& keys,
                    std::vector<std::string>& values) const;
    // The same for a file the program found by itself (its accounts file), at exactly that path.
    int ListSection(const settings::FileSystemPath& file, std::string_view section,
                    std::vector<std::string>& keys, std::vector<std::string>& values) const;
};

}  // namespace accounts
