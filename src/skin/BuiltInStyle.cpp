#include "skin/BuiltInStyle.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QStyleFactory>

#include "skin/SkinResources.h"

namespace skin {

namespace {

constexpr auto kStyleSheetPath = ":/skin/quillmere.qss";

}  // namespace

QString BuiltInStyleSheet() {
    EnsureSkinResources();
    QFile file(kStyleSheetPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

void ApplyBuiltInStyle(QApplication& application) {
    // The sheet draws on top of Fusion; its light palette also covers what the sheet leaves alone,
    // even when the desktop runs a dark theme.
    if (QStyle* fusion = QStyleFactory::create("Fusion")) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    application.setStyleSheet(BuiltInStyleSheet());
}

}  // namespace skin
