// The login page's boxes as the blog client reads them from the real widgets.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/MainWindow.h"
#include "text/Cp936.h"

namespace app {
namespace {

class LoginBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        QCoreApplication::processEvents();
    }
    QLineEdit* Edit(const char* name) { return qobject_cast<QLineEdit*>(window.Control(name)); }
    MainWindow window{form::NobodyToAsk()};
};

// What cp936 lacks ("ä", an emoji) is kept in the UTF-8 read and, as four-byte sequences, in program text.
TEST_F(LoginBoxesTest, TextUtf8ReadsWhatTheWidgetHolds) {
    QLineEdit* password = Edit("编辑框_密码");
    ASSERT_NE(password, nullptr);
    password->setText(QString::fromUtf8("pässwörd\xF0\x9F\x94\x91&="));
    EXPECT_EQ(window.Model().TextUtf8("编辑框_密码"), "pässwörd\xF0\x9F\x94\x91&=");
    EXPECT_EQ(text::Cp936ToUtf8(window.Model().Text("编辑框_密码")), "pässwörd\xF0\x9F\x94\x91&=");
    EXPECT_EQ(window.Model().Text("编辑框_密码").find('?'), std::string::npos);
    window.Model().SetText("编辑框7", "http://127.0.0.1/");
    EXPECT_EQ(window.Model().TextUtf8("编辑框7"), "http://127.0.0.1/");
}

TEST_F(LoginBoxesTest, EnterInThePasswordBoxRaisesItsEvent) {
    int pressed = 0;
    window.Model().Connect("编辑框_密码", form::ControlEvent::EnterPressed, [&pressed] { ++pressed; });
    QLineEdit* password = Edit("编辑框_密码");
    ASSERT_NE(password, nullptr);
    password->setFocus();
    QTest::keyClick(password, Qt::Key_Return);
    QTest::keyClick(password, Qt::Key_Enter);
    QTest::keyClick(password, Qt::Key_A);
    EXPECT_EQ(pressed, 2);
}

// A long reason from the blog is shown whole: wrapped within the label's width, one line more below
// its box where needed, and the box back to the form's height for a short text.
TEST_F(LoginBoxesTest, LongStatusWrapsAndIsShownWhole) {
    auto* label = qobject_cast<QLabel*>(window.Control("标签_状态"));
    ASSERT_NE(label, nullptr);
    const int width = label->width();
    window.Model().SetText("标签_状态",
                           text::Utf8ToCp936("当前文章数已达到免费版上限，请完成正版注册后继续发布"));
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->width(), width);
    EXPECT_GE(label->height(), label->heightForWidth(width));
    EXPECT_GT(label->height(), 40);
    window.Model().SetText("标签_状态", text::Utf8ToCp936("登录成功！！"));
    EXPECT_EQ(label->height(), 40);
}

}  // namespace
}  // namespace app
