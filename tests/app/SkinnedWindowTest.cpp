// The window as the program shows it: with its tab icons and the built-in style, which changes the
// height of the tab strip after the controls were first placed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include "app/MainWindow.h"
#include "form/ControlTable.h"
#include "skin/MemoryModule.h"
#include "skin/SkinLoader.h"
#include "skin/TabIcons.h"
#include "skin/TabImageList.h"

namespace app {
namespace {

TEST(SkinnedWindowTest, ControlsKeepTheirFormPositionsUnderTheStyle) {
    MainWindow window{form::NobodyToAsk()};
    window.show();
    QCoreApplication::processEvents();
    skin::TabImageList images;
    skin::SetTabIcons(*window.Tabs(), images);
    skin::MemoryModule engine;
    skin::SkinLoader().ApplySkin(*qApp, engine);
    window.PlaceControls();
    QCoreApplication::processEvents();

    // Pages start below a 24-pixel tab strip, so nothing placed at y = 24 is cut off.
    EXPECT_EQ(window.Tabs()->widget(0)->mapTo(window.Tabs(), QPoint(0, 0)), QPoint(0, 24));
    for (int page = 0; page < form::kPageCount; ++page)
        EXPECT_FALSE(window.Tabs()->tabIcon(page).isNull()) << page;
    for (const form::ControlSpec& spec : form::AllControls()) {
        QWidget* widget = window.Control(spec.name);
        if (!widget) continue;
        EXPECT_EQ(widget->mapTo(window.Tabs(), QPoint(0, 0)), QPoint(spec.x, spec.y)) << spec.name;
    }
    if (const char* folder = std::getenv("QUILLMERE_SCREENSHOT_DIR")) {
        for (int page = 0; page < form::kPageCount; ++page) {
            window.Tabs()->setCurrentIndex(page);
            QCoreApplication::processEvents();
            window.grab().save(QString("%1/page%2.png").arg(folder).arg(page));
        }
    }
}

}  // namespace
}  // namespace app
