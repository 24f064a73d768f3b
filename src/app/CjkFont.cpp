/*
 * Looks through the installed font families once per process and keeps each answer in a
 * function-local static, so a font installed later is noticed only after a restart.
 */
#include "app/CjkFont.h"

#include <QFontDatabase>
#include <QStringList>

#include "app/QtText.h"
#include "form/ControlTable.h"

namespace app {

QString YaHeiLikeFamily() {
    // The first call needs the application object to exist, since QFontDatabase depends on it and
    // the result is never worked out again.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate :
             {"Microsoft YaHei", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC"}) {
            if (installed.contains(QString::fromLatin1(candidate))) return QString::fromLatin1(candidate);
        }
        return QString();
    }();
    return family;
}

QString ButtonFontFamily() {
    static const QString family = [] {
        const QString asked = FromUtf8(form::kButtonFontFamily);
        return QFontDatabase::families().contains(asked) ? asked : YaHeiLikeFamily();
    }();
    return family;
}

}  // namespace app
