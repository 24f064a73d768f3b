#include "app/CjkFont.h"

#include <QFontDatabase>
#include <QStringList>

#include "form/ControlTable.h"

namespace app {

QString YaHeiLikeFamily() {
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
        const QString asked = QString::fromUtf8(form::kButtonFontFamily.data(),
                                                static_cast<qsizetype>(form::kButtonFontFamily.size()));
        return QFontDatabase::families().contains(asked) ? asked : YaHeiLikeFamily();
    }();
    return family;
}

}  // namespace app
