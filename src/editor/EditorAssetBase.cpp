#include "editor/EditorAssetBase.h"

#include <QString>
#include <QUrl>

#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace editor {

std::string DefaultEditorAssetBase(const std::string& runDirectory) {
    QString folder = QString::fromStdString(runDirectory);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    // Encoded, the address is plain ASCII and so the same in every code page.
    return QUrl::fromLocalFile(folder).toEncoded().toStdString();
}

std::string EditorAssetBase(const std::string& runDirectory, const std::string& programDirectory) {
    const std::string settingsFile = text::Utf8ToCp936(runDirectory + "/" + std::string(kEditorSettingsFile));
    std::string base = settings::ReadValue(settingsFile, kEditorSection, kAssetBaseKey);
    if (base.empty())
        return DefaultEditorAssetBase(programDirectory.empty() ? runDirectory : programDirectory);
    return base;
}

}  // namespace editor
