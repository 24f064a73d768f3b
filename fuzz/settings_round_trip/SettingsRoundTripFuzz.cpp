// Settings files read -> write -> re-read: every key that can be read from any file is still there
// after all of them have been written into a new file through one edit, with the value read.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "settings/AtomicFile.h"
#include "settings/SettingsDocument.h"
#include "settings/SettingsEdit.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "text/Cp936.h"

namespace {

// A key the reader cannot name (a leading control character is dropped from a requested name) is
// not one a caller can read; nor is a name that is no cp936 text (a lead byte that a "]" or "="
// would complete reads back as another name).
bool Readable(std::string_view name) {
    return !name.empty() && settings::NormaliseRequestedName(name) == name &&
           text::Utf8ToCp936(text::Cp936ToUtf8(name)) == name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzzsupport::AsText(data, size);
    // UTF-8 files take names through a conversion; the walk here stays with program text.
    if (bytes.starts_with("\xEF\xBB\xBF")) return 0;
    const std::string original = fuzzsupport::WriteScratchFile("original.ini", bytes);
    const std::string copy = (fuzzsupport::ScratchFolder() / "copy.ini").string();
    std::filesystem::remove(copy);

    settings::SettingsDocument document{std::string(bytes)};
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    for (const auto& line : document.Lines()) {
        if (line.kind == settings::SettingsDocument::LineKind::Header) section = document.NameOf(line);
        bool entry = line.kind == settings::SettingsDocument::LineKind::Entry ||
                     line.kind == settings::SettingsDocument::LineKind::Bare;
        std::string key(document.NameOf(line));
        if (entry && Readable(section) && Readable(key)) keys.emplace_back(section, key);
    }

    {
        settings::SettingsEdit edit(copy);
        for (const auto& [name, key] : keys) edit.Set(name, key, settings::ReadValue(original, name, key));
        if (!edit.Commit()) __builtin_trap();
    }
    settings::SettingsDocument written{settings::ReadWholeFile(copy).bytes};
    for (const auto& [name, key] : keys) {
        if (!written.FindRawValue(name, key)) __builtin_trap();  // a key was lost
    }
    return 0;
}
