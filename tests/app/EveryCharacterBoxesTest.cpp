// Characters beyond code page 936 between the real widgets and program text: typed or shown, they
// stay what they are.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/MainWindow.h"
#include "text/Cp936.h"

namespace app {
namespace {

constexpr const char* kEveryKind = "✓ • 😀 𠀀 한국어 € ä";

class EveryCharacterBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        QCoreApplication::processEvents();
    }
    MainWindow window{form::NobodyToAsk()};
};

// As an input method commits a typed text, the title box takes it; program text holds it whole.
TEST_F(EveryCharacterBoxesTest, TypedTitleReachesProgramTextWhole) {
    auto* title = qobject_cast<QLineEdit*>(window.Control("编辑框_标题"));
    ASSERT_NE(title, nullptr);
    title->insert(QString::fromUtf8("✓😀"));
    EXPECT_EQ(window.Model().Text("编辑框_标题"), text::Utf8ToCp936("✓😀"));
    EXPECT_EQ(window.Model().TextUtf8("编辑框_标题"), "✓😀");
}

TEST_F(EveryCharacterBoxesTest, ProgramTextIsShownWhole) {
    window.Model().SetText("编辑框_标题", text::Utf8ToCp936(kEveryKind));
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.Control("编辑框_标题"))->text(), QString::fromUtf8(kEveryKind));
    window.Model().SetText("编辑框5", "");
    window.Model().PrependText("编辑框5", text::Utf8ToCp936(std::string(kEveryKind) + "\r\n"));
    auto* log = qobject_cast<QPlainTextEdit*>(window.Control("编辑框5"));
    ASSERT_NE(log, nullptr);
    // The log takes what is put in front of it on its next repaint tick.
    EXPECT_TRUE(QTest::qWaitFor([log] { return !log->toPlainText().isEmpty(); }, 5000));
    EXPECT_EQ(log->toPlainText().toStdString().substr(0, std::string(kEveryKind).size()), kEveryKind);
    EXPECT_EQ(text::Cp936ToUtf8(window.Model().Text("编辑框5")), std::string(kEveryKind) + "\r\n");
}

}  // namespace
}  // namespace app
