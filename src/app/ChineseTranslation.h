#pragma once
// Qt's own texts (the message box's button, the file dialogs, the edit boxes' and the editor's
// context menus) in Simplified Chinese, whatever the system's language: the program speaks only
// Chinese.

class QCoreApplication;

namespace app {

// Loads Qt's Chinese translations (qtbase, qtwebengine) from Qt's translations folder (Debian's
// qt6-translations-l10n) and makes Chinese the default locale. False when one is not installed; its
// texts then stay Qt's English ones.
bool InstallChineseTranslation(QCoreApplication& application);

}  // namespace app
