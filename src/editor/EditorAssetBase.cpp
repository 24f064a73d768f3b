#include "editor/EditorAssetBase.h"

#include <QString>
#include <QUrl>
#include <filesystem>

#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace editor {
namespace {

// The page is UTF-8 and an address in it must be plain ASCII: every byte of a character outside ASCII
// becomes %XX of its UTF-8 encoding; everything else, "%" of escapes already there included, stays.
std::string PercentEncodeOutsideAscii(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

}  // namespace

std::string DefaultEditorAssetBase(const std::string& runDirectory) {
    QString folder = QString::fromStdString(runDirectory);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    // Encoded, the address is plain ASCII and so the same in every code page.
    return QUrl::fromLocalFile(folder).toEncoded().toStdString();
}

std::string EditorAssetBase(const std::string& runDirectory, const std::string& programDirectory) {
    // The settings file lies below a folder the program found itself: never through program text.
    const settings::FileSystemPath settingsFile{std::filesystem::path(runDirectory) / kEditorSettingsFile};
    const std::string base = settings::ReadValue(settingsFile, kEditorSection, kAssetBaseKey);
    if (base.empty())
        return DefaultEditorAssetBase(programDirectory.empty() ? runDirectory : programDirectory);
    return PercentEncodeOutsideAscii(text::Cp936ToUtf8(base));
}

}  // namespace editor
