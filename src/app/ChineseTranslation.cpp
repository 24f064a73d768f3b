#include "app/ChineseTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

bool InstallChineseTranslation(QCoreApplication& application) {
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    QLocale::setDefault(chinese);
    // qtbase for the widgets and dialogs, qtwebengine for the editor's context menu.
    bool installed = true;
    for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtwebengine")}) {
        auto* translator = new QTranslator(&application);
        if (!translator->load(chinese, catalogue, QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            installed = false;
            continue;
        }
        installed = QCoreApplication::installTranslator(translator) && installed;
    }
    return installed;
}

}  // namespace app
