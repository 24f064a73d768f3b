/*
 * Turns a settings section, received as one block of entries separated by zero bytes, into
 * parallel key and value lists. The two ListSection overloads differ only in how the file is named
 * and share one splitter.
 */
#include "accounts/IniFile.h"

#include "settings/SettingsFile.h"

namespace accounts {

namespace {

int SplitEntries(const std::string& block, std::vector<std::string>& keys, std::vector<std::string>& values) {
    const std::string_view rest(block);
    int count = 0;
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t zero = rest.find('\0', start);
        // The last entry may lack its zero. In "QQa=1", zero, "QQb=2" (11 bytes) the second search
        // finds none, so the entry ends at 11 and start becomes 12, which ends the loop.
        if (zero == std::string_view::npos) zero = rest.size();
        std::string_view entry = rest.substr(start, zero - start);
        start = zero + 1;

        // "=" is never the trail byte of a double-byte character, so a plain byte search is safe.
        std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos) {
            // The empty key keeps both lists equally long, so one index fits both.
            keys.emplace_back();
            values.emplace_back(entry);
        } else {
            keys.emplace_back(entry.substr(0, equals));
            values.emplace_back(entry.substr(equals + 1));
        }
        ++count;
    }
    return count;
}

}  // namespace

int IniFile::ListSection(std::string_view file, std::string_view section, std::vector<std::string>& keys,
                         std::vector<std::string>& values) const {
    return SplitEntries(settings::ListSection(file, section), keys, values);
}

int IniFile::ListSection(const settings::FileSystemPath& file, std::string_view section,
                         std::vector<std::string>& keys, std::vector<std::string>& values) const {
    return SplitEntries(settings::ListSection(file, section), keys, values);
}

}  // namespace accounts
