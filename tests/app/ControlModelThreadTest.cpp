#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>
#include <atomic>
#include <string>
#include <thread>

#include "app/MainWindow.h"

namespace app {
namespace {

// The batch worker reads and writes controls from its own thread; each call must be carried out on
// the window thread while that thread keeps serving events.
TEST(ControlModelThreadTest, CallsFromAnotherThreadRunOnTheWindowThread) {
    MainWindow window{form::NobodyToAsk()};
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

// A worker's log lines do not wait for the window thread: they show on the log's next repaint tick
// without any further call, newest first, each as it was written.
TEST(ControlModelThreadTest, LogLinesFromAnotherThreadShowOnTheNextTick) {
    MainWindow window{form::NobodyToAsk()};
    window.show();
    form::ControlModel& model = window.Model();
    model.SetText("编辑框5", "old\r\n");
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) model.PrependText("编辑框5", "line " + std::to_string(i) + "\r\n");
    });
    worker.join();
    std::string expected = "old\n";
    for (int i = 0; i < 100; ++i) expected.insert(0, "line " + std::to_string(i) + "\n");
    auto* log = qobject_cast<QPlainTextEdit*>(window.findChild<QWidget*>("编辑框5"));
    ASSERT_NE(log, nullptr);
    QElapsedTimer wait;
    wait.start();
    while (log->toPlainText().toStdString() != expected && wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(log->toPlainText().toStdString(), expected);
    std::string crLf = expected;
    for (size_t at = 0; (at = crLf.find('\n', at)) != std::string::npos; at += 2) crLf.insert(at, "\r");
    EXPECT_EQ(model.Text("编辑框5"), crLf);
}

}  // namespace
}  // namespace app
