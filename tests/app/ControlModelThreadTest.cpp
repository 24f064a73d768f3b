#include <QCoreApplication>
#include <QLineEdit>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "app/MainWindow.h"

namespace app {
namespace {

// The batch worker reads and writes controls from its own thread; each call must be carried out on
// the window thread while that thread keeps serving events.
TEST(ControlModelThreadTest, CallsFromAnotherThreadRunOnTheWindowThread) {
    MainWindow window;
    window.show();
    form::ControlModel& model = window.Model();
    model.SetText("编辑框9", "http://127.0.0.1/list");

    std::atomic<bool> done = false;
    std::string readBack;
    bool disabledSeen = false;
    QThread* touchedOn = nullptr;
    auto* edit = qobject_cast<QLineEdit*>(window.Control("编辑框14"));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [&] { touchedOn = QThread::currentThread(); });

    std::thread worker([&] {
        readBack = model.Text("编辑框9");
        model.SetText("编辑框14", "prefix");
        model.SetDisabled("按钮1", true);
        disabledSeen = model.Disabled("按钮1");
        for (int i = 0; i < 50; ++i) model.PrependText("编辑框5", "line\r\n");
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();

    EXPECT_EQ(readBack, "http://127.0.0.1/list");
    EXPECT_EQ(edit->text(), QString("prefix"));
    EXPECT_EQ(touchedOn, window.thread());
    EXPECT_TRUE(disabledSeen);
    EXPECT_EQ(model.Text("编辑框5").size(), 50u * 6u);
}

}  // namespace
}  // namespace app
