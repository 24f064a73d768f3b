// The window at start-up: painted before the editor's page comes, and not made anew when the
// editor's view draws its first page, which would leave it blank meanwhile.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>
#include <chrono>

#include "app/FirstPaint.h"
#include "app/MainWindow.h"
#include "app/ProcessState.h"
#include "app/WindowNames.h"
#include "form/Dialogs.h"

namespace app {
namespace {

using namespace std::chrono_literals;

TEST(FirstPaintTest, ServesEventsUntilAShownWindowIsPainted) {
    QWidget shown;
    shown.resize(200, 100);
    shown.show();
    EXPECT_TRUE(ServeEventsUntilPainted(shown, 30s));
    // A window that is never painted costs the limit and no more.
    QWidget hidden;
    EXPECT_FALSE(ServeEventsUntilPainted(hidden, 50ms));
}

TEST(FirstPaintTest, TheWindowKeepsItsNativeWindowWhenTheEditorsViewDrawsItsFirstPage) {
    MainWindow window(form::NobodyToAsk(), MakeEditorBrowser());
    window.show();
    ASSERT_TRUE(ServeEventsUntilPainted(window, 30s));
    const WId shownAs = window.winId();

    auto* view = qobject_cast<QWebEngineView*>(window.Control(kEditorBrowser));
    ASSERT_NE(view, nullptr);
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(view, &QWebEngineView::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    QTimer::singleShot(60s, &loop, &QEventLoop::quit);
    view->setHtml(QStringLiteral("<p>editor</p>"));
    loop.exec();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(window.winId(), shownAs);
}

}  // namespace
}  // namespace app
