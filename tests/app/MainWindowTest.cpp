#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/MainWindow.h"
#include "app/QtText.h"
#include "form/ControlTable.h"
#include "form/MemoryControlModel.h"
#include "text/Cp936.h"

namespace app {
namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        QCoreApplication::processEvents();
    }
    MainWindow window;
};

struct Expected {
    const char* name;
    const char* className;
    int page;
    const char* text;
    bool visible;
};

// A sample of every kind, the texts with quotes, spaces and line breaks, and the hidden boxes.
const Expected kExpected[] = {
    {"编辑框7", "QLineEdit", 0, "", true},
    {"编辑框_帐号1", "QComboBox", 0, "", true},
    {"编辑框_密码", "QLineEdit", 0, "", true},
    {"选择框1", "QCheckBox", 0, "记住账号密码", true},
    {"按钮_登录", "QPushButton", 0, "登录", true},
    {"标签_状态", "QLabel", 0, "", true},
    {"组合框_分类", "QComboBox", 1, "", true},
    {"编辑框_时间", "QLineEdit", 1, "", true},
    {"透明标签7", "QLabel", 2, "(.*?)", true},
    {"透明标签8", "QLabel", 2, "[\\S\\s]*? ", true},
    {"透明标签3", "QLabel", 2, "命名当前配置的名称→\r\n先命名，再保存！", true},
    {"编辑框1", "QPlainTextEdit", 2, "", true},
    {"超级列表框2", "QTableWidget", 2, "", true},
    {"超级列表框1", "QTableWidget", 3, "", true},
    {"选择框2", "QCheckBox", 3, "补全相对网址", true},
    {"按钮1", "QPushButton", 3, "一键发布选中文章", true},
    {"编辑框15", "QPlainTextEdit", 3, "div|p|br|form|iframe|object|script|style|link", false},
    {"编辑框16", "QLineEdit", 3, "<a class=\"pics\" href=\"", false},
    {"编辑框17", "QLineEdit", 3, " rel=\"pics\"><img  src=\"", false},
    {"编辑框18", "QLineEdit", 3, "class=\"scrollLoading\" data-url=\"", false},
    {"编辑框6", "QPlainTextEdit", 4, "", true},
    {"编辑框13", "QPlainTextEdit", 4, "", false},
    {"编辑框11", "QPlainTextEdit", 4, "", false},
};

TEST_F(MainWindowTest, BuildsEveryControlOfTheFormByName) {
    for (const form::ControlSpec& spec : form::AllControls()) {
        if (spec.kind == form::ControlKind::FileDialog) continue;
        QWidget* widget = window.findChild<QWidget*>(Utf8(spec.name));
        ASSERT_NE(widget, nullptr) << spec.name;
        EXPECT_EQ(widget->height(), spec.height) << spec.name;
        // Labels may grow to show a one-line text whole; nothing else changes size.
        if (spec.kind == form::ControlKind::Label) {
            EXPECT_GE(widget->width(), spec.width) << spec.name;
        } else {
            EXPECT_EQ(widget->width(), spec.width) << spec.name;
        }
        EXPECT_EQ(window.Tabs()->indexOf(widget->parentWidget()), spec.page) << spec.name;
        // Positions are from the corner of the tab control.
        EXPECT_EQ(widget->mapTo(window.Tabs(), QPoint(0, 0)), QPoint(spec.x, spec.y)) << spec.name;
    }
    EXPECT_EQ(form::EditBoxNames().size(), 28u);
}

TEST_F(MainWindowTest, ControlsHaveTheirKindsDefaultsAndVisibility) {
    for (const Expected& expected : kExpected) {
        QWidget* widget = window.Control(expected.name);
        ASSERT_NE(widget, nullptr) << expected.name;
        EXPECT_STREQ(widget->metaObject()->className(), expected.className) << expected.name;
        EXPECT_EQ(window.Tabs()->indexOf(widget->parentWidget()), expected.page) << expected.name;
        EXPECT_EQ(window.Model().Text(expected.name), text::Utf8ToCp936(expected.text)) << expected.name;
        window.Tabs()->setCurrentIndex(expected.page);
        EXPECT_EQ(widget->isVisible(), expected.visible) << expected.name;
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            EXPECT_FALSE(check->isChecked());
        }
    }
    std::string dashes;
    for (int i = 0; i < 62; ++i) dashes += "—";
    EXPECT_EQ(window.Model().Text("透明标签2"), text::Utf8ToCp936(dashes));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(window.Control("编辑框_密码"))->echoMode() == QLineEdit::Password);
}

TEST_F(MainWindowTest, TabsListColumnsAndFonts) {
    const char* tabTexts[] = {"登录你的emlog", "发布文章界面", "配置窗口", "采集发布", "发布中"};
    ASSERT_EQ(window.Tabs()->count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(window.Tabs()->tabText(i), QString::fromUtf8(tabTexts[i]));
    EXPECT_EQ(window.Tabs()->objectName(), QString::fromUtf8("选择夹1"));
    EXPECT_EQ(window.Tabs()->currentIndex(), 0);

    auto* articles = qobject_cast<QTableWidget*>(window.Control("超级列表框1"));
    ASSERT_EQ(articles->columnCount(), 3);
    EXPECT_EQ(articles->horizontalHeaderItem(1)->text(), QString::fromUtf8("名称"));
    EXPECT_EQ(articles->columnWidth(0), 40);
    auto* configs = qobject_cast<QTableWidget*>(window.Control("超级列表框2"));
    ASSERT_EQ(configs->columnCount(), 1);
    EXPECT_EQ(configs->columnWidth(0), 250);

    EXPECT_EQ(window.Control("按钮_登录")->font().pixelSize(), 16);
    EXPECT_EQ(window.Control("按钮3")->font().pixelSize(), 14);
}

TEST_F(MainWindowTest, WindowHasFixedFrameTitleAndNoMaximiseButton) {
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("标题：Quillmere1.3"));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.size(), QSize(688, 480));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(MainWindowTest, SelectingAPagePastTheLastSelectsTheLast) {
    const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {4, 4}, {5, 4}, {100, 4}};
    for (auto [asked, shown] : cases) {
        window.Model().SetCurrentPage(asked);
        EXPECT_EQ(window.Model().CurrentPage(), shown) << asked;
    }
}

TEST_F(MainWindowTest, MultiLineBoxesReadBackWithCrLf) {
    form::ControlModel& model = window.Model();
    model.SetText("编辑框1", "a\r\nb");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(window.Control("编辑框1"))->toPlainText(), QString("a\nb"));
    EXPECT_EQ(model.Text("编辑框1"), "a\r\nb");
    model.PrependText("编辑框5", "second\r\n");
    model.PrependText("编辑框5", "first\r\n");
    EXPECT_EQ(model.Text("编辑框5"), "first\r\nsecond\r\n");

    // The hidden boxes keep their text in the model, with the same line ends.
    model.SetText("编辑框11", "page\nline\r\nend");
    EXPECT_EQ(model.Text("编辑框11"), "page\r\nline\r\nend");
    model.PrependText("编辑框13", "title\r\n");
    model.PrependText("编辑框13", "newer\r\n");
    EXPECT_EQ(model.Text("编辑框13"), "newer\r\ntitle\r\n");
}

// The queue is worked from its top: visible and hidden boxes alike lose one line and its CR LF, and
// a last line without CR LF goes whole.
TEST_F(MainWindowTest, RemovingTheFirstLineLeavesTheRestAsItWas) {
    form::ControlModel& model = window.Model();
    for (const char* box : {"编辑框6", "编辑框13"}) {
        model.SetText(box, "one\r\n\r\nthree\r\nlast");
        const std::vector<std::string> after = {"\r\nthree\r\nlast", "three\r\nlast", "last", "", ""};
        for (const std::string& expected : after) {
            model.RemoveFirstLine(box);
            EXPECT_EQ(model.Text(box), expected) << box;
        }
    }
    form::MemoryControlModel memory;
    memory.SetText("编辑框6", "one\r\nlast");
    memory.RemoveFirstLine("编辑框6");
    EXPECT_EQ(memory.Text("编辑框6"), "last");
    memory.RemoveFirstLine("编辑框6");
    EXPECT_EQ(memory.Text("编辑框6"), "");
}

TEST_F(MainWindowTest, AVisibleLogStaysRightWhileItsRepaintsAreThrottled) {
    form::ControlModel& model = window.Model();
    model.SetCurrentPage(form::kPublishingPage);
    QCoreApplication::processEvents();
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        const std::string line = "line " + std::to_string(i) + "\r\n";
        model.PrependText("编辑框5", line);
        expected.insert(0, line);
    }
    EXPECT_EQ(model.Text("编辑框5"), expected);
    QElapsedTimer wait;
    wait.start();
    while (!window.Control("编辑框5")->updatesEnabled() && wait.elapsed() < 2000)
        QCoreApplication::processEvents();
    EXPECT_TRUE(window.Control("编辑框5")->updatesEnabled());
}

TEST_F(MainWindowTest, ListViewOperations) {
    form::ControlModel& model = window.Model();
    const std::string_view list = "超级列表框1";
    for (int i = 0; i < 3; ++i) {
        int row = model.InsertRow(list, model.RowCount(list));
        model.SetCellText(list, row, 1, text::Utf8ToCp936("标题" + std::to_string(i)));
    }
    EXPECT_EQ(model.RowCount(list), 3);
    EXPECT_EQ(model.CellText(list, 2, 1), text::Utf8ToCp936("标题2"));
    EXPECT_EQ(model.CellText(list, 3, 1), "");
    model.SetRowChecked(list, 1, true);
    EXPECT_TRUE(model.RowChecked(list, 1));
    EXPECT_FALSE(model.RowChecked(list, 0));
    model.DeleteRow(list, 0);
    EXPECT_TRUE(model.RowChecked(list, 0));
    EXPECT_EQ(model.SelectedRow(list), -1);
    model.SetSelectedRow(list, 1);
    EXPECT_EQ(model.SelectedRow(list), 1);
    model.DeleteAllRows(list);
    EXPECT_EQ(model.RowCount(list), 0);
}

TEST_F(MainWindowTest, ComboItemsCarryData) {
    form::ControlModel& model = window.Model();
    model.AddComboItem("组合框_分类", text::Utf8ToCp936("选择分类..."), "-1");
    model.AddComboItem("组合框_分类", "Tech", "7");
    EXPECT_EQ(model.ComboCount("组合框_分类"), 2);
    model.SetComboIndex("组合框_分类", 1);
    EXPECT_EQ(model.ComboIndex("组合框_分类"), 1);
    EXPECT_EQ(model.ComboItemData("组合框_分类", 1), "7");
    EXPECT_EQ(model.Text("组合框_分类"), "Tech");
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST_F(MainWindowTest, BoxesAreWhatTheyLookLike) {
    form::ControlModel& model = window.Model();

    // A label shows a text with tags and entities as written, and reads it back unchanged.
    const std::string marked = text::Utf8ToCp936("<b>密码错误</b> &amp; <a href=\"x\">重试</a>");
    model.SetText("标签_状态", marked);
    auto* status = qobject_cast<QLabel*>(window.Control("标签_状态"));
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    EXPECT_EQ(model.Text("标签_状态"), marked);
    for (const form::ControlSpec& spec : form::AllControls()) {
        if (auto* label = qobject_cast<QLabel*>(window.Control(spec.name))) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << spec.name;
        }
    }

    model.SetText("编辑框_密码", text::Utf8ToCp936("密码ab1"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.Control("编辑框_密码"))->displayText(), QString("*****"));

    // Single-line boxes and the account box take texts past Qt's default 32,767 characters.
    const std::string longPattern = std::string(40000, 'x') + text::Utf8ToCp936("尾");
    for (const char* box : {"编辑框7", "编辑框1", "编辑框16", "编辑框_帐号1"}) {
        model.SetText(box, longPattern);
        EXPECT_EQ(model.Text(box), longPattern) << box;
    }
}

}  // namespace
}  // namespace app
