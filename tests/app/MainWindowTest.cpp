/*
 * Shows a real main window for each test and checks it from two sides: the Qt widgets, fetched by
 * control name, and the form::ControlModel that window.Model() gives. The first tests compare the
 * freshly built form with the control table and a hand-written sample; the later ones change it
 * through the model, the keyboard or the clipboard and read the result back. Model texts are cp936
 * bytes while Qt and the literals here hold Unicode, so expectations pass through
 * text::Utf8ToCp936 or QString::fromUtf8. Several tests run the same steps on a
 * MemoryControlModel, which has to behave as the window's model does.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>

#include "app/MainWindow.h"
#include "app/QtText.h"
#include "form/ControlTable.h"
#include "form/MemoryControlModel.h"
#include "text/Cp936.h"

namespace app {
namespace {

// Names written in a list are checked by the compiler like any other.
using Names = std::initializer_list<form::ControlName>;

// The length comes from the view, so the text needs no terminating null.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// GoogleTest builds a new fixture for each test, so texts, rows and the current page left by one
// test never reach the next.
class MainWindowTest : public ::testing::Test {
protected:
    // Serves the events that showing the window has queued, so that tests start from a window
    // already laid out.
    void SetUp() override {
        window.show();
        QCoreApplication::processEvents();
    }
    MainWindow window{form::NobodyToAsk()};
};

// One expected control: className is the exact name from the widget's meta-object, text is UTF-8
// and converted before comparing, and visible holds while the control's page is the current one.
struct Expected {
    form::ControlName name;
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
        // The checks below need a widget placed on a page, and the assertion on a null widget
        // would end the whole test, so file dialog entries are passed over first.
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
        // indexOf gives -1 for a widget that is not a page, so this also demands that each control
        // is a direct child of its page.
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
        // Read before the page is switched, so a control's text has to be right even while its
        // page is not showing.
        EXPECT_EQ(window.Model().Text(expected.name), text::Utf8ToCp936(expected.text)) << expected.name;
        // isVisible is false for everything on a page that is not current. Without this switch a
        // control on a later page would count as hidden whatever its own state.
        window.Tabs()->setCurrentIndex(expected.page);
        EXPECT_EQ(widget->isVisible(), expected.visible) << expected.name;
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            EXPECT_FALSE(check->isChecked());
        }
    }
    std::string dashes;
    // The dash takes several bytes in UTF-8, so it is appended as a string; a repeated char could
    // not hold it.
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
    // Asserted before the header is read, because horizontalHeaderItem gives null for a column
    // that does not exist.
    ASSERT_EQ(articles->columnCount(), 3);
    EXPECT_EQ(articles->horizontalHeaderItem(1)->text(), QString::fromUtf8("名称"));
    EXPECT_EQ(articles->columnWidth(0), 40);
    auto* configs = qobject_cast<QTableWidget*>(window.Control("超级列表框2"));
    ASSERT_EQ(configs->columnCount(), 1);
    EXPECT_EQ(configs->columnWidth(0), 250);

    // pixelSize is -1 for a font set in points, so the form's fonts have to be set in pixels.
    EXPECT_EQ(window.Control("按钮_登录")->font().pixelSize(), 16);
    EXPECT_EQ(window.Control("按钮3")->font().pixelSize(), 14);
}

TEST_F(MainWindowTest, WindowHasFixedFrameTitleAndNoMaximiseButton) {
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("标题：Quillmere1.3"));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.size(), QSize(688, 480));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(MainWindowTest, SelectingAPagePastTheLastSelectsTheLast) {
    // Pairs of page asked for and page shown. With five pages the last index is 4, so 4 stays 4
    // while 5 and 100 both end at 4.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {4, 4}, {5, 4}, {100, 4}};
    for (auto [asked, shown] : cases) {
        window.Model().SetCurrentPage(asked);
        EXPECT_EQ(window.Model().CurrentPage(), shown) << asked;
    }
}

// A marker copied from a page served with LF line ends must still match that page: multi-line boxes
// keep every break as given, visible, hidden and in the memory model alike.
TEST_F(MainWindowTest, MultiLineBoxesKeepTheLineEndsTheyWereGiven) {
    // Breaks of every kind, alone, mixed and at the ends. "x\r\r\n\n\ry" holds CR, CRLF, LF and CR
    // in a row, which any normalising on the way in or out would change.
    const std::string texts[] = {
        "a\r\nb",     "<div>\n<p class=\"x\">",
        "mac\rstyle", "x\r\r\n\n\ry",
        "\n",         "end\r\n",
        "\r\n\r\n",   text::Utf8ToCp936("标题\n正文\r\n尾"),
    };
    form::MemoryControlModel memory;
    form::ControlModel* models[] = {&window.Model(), &memory};
    for (form::ControlModel* model : models) {
        for (const std::string& text : texts) {
            for (form::ControlName box : Names{"编辑框1", "编辑框11", "编辑框6"}) {
                model->SetText(box, text);
                EXPECT_EQ(model->Text(box), text) << box;
            }
            // A growing log and a hidden list take each prepended piece as it is.
            for (form::ControlName box : Names{"编辑框5", "编辑框13"}) {
                // Each piece goes in front of what is there, with no break added between them:
                // "a\r\nb" before "old\nlast" reads "a\r\nbold\nlast", and "new\r\n" then comes
                // before that.
                model->SetText(box, "old\nlast");
                model->PrependText(box, text);
                model->PrependText(box, "new\r\n");
                EXPECT_EQ(model->Text(box), "new\r\n" + text + "old\nlast") << box;
            }
        }
    }
}

TEST_F(MainWindowTest, EnterTypesCrLfAndPastedTextKeepsItsLineEnds) {
    form::ControlModel& model = window.Model();
    // A widget on a page that is not showing cannot take the focus, so the page comes first.
    model.SetCurrentPage(form::kRulesPage);
    auto* box = qobject_cast<QPlainTextEdit*>(window.Control("编辑框3"));
    model.SetText("编辑框3", "ab\ncd");
    box->setFocus();
    // textCursor returns a copy; moving it does nothing to the box until setTextCursor hands it
    // back.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(1);
    box->setTextCursor(cursor);
    QTest::keyClick(box, Qt::Key_Return);
    // Enter between "a" and "b" adds CRLF, while the LF that was already before "cd" stays LF.
    EXPECT_EQ(model.Text("编辑框3"), "a\r\nb\ncd");

    // Pasted from a page source on a Linux clipboard: LF, and a selection it replaces.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("<h1>\n标题"));
    // Selects from 0 to 1, the "a", which the paste then replaces. The CRLF typed before follows
    // the pasted text, and the pasted LF is not turned into CRLF.
    cursor.setPosition(0);
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    box->paste();
    EXPECT_EQ(model.Text("编辑框3"), text::Utf8ToCp936("<h1>\n标题\r\nb\ncd"));
    // By default Qt's Shift+Enter inserts a line separator character instead of a new paragraph;
    // here it has to give CRLF too. The cursor stands right after the pasted text, so the new
    // break comes before the old one.
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(model.Text("编辑框3"), text::Utf8ToCp936("<h1>\n标题\r\n\r\nb\ncd"));
}

// The queue is worked from its top: visible and hidden boxes alike lose one line and its break, and a
// last line without a break goes whole.
TEST_F(MainWindowTest, RemovingTheFirstLineLeavesTheRestAsItWas) {
    form::ControlModel& model = window.Model();
    for (form::ControlName box : Names{"编辑框6", "编辑框13"}) {
        model.SetText(box, "one\r\n\r\nthree\nfour\rlast");
        // What is left after each of six removals. CRLF counts as one break, so the empty second
        // line survives the first call as "\r\n"; a lone LF or CR also ends a line. The fifth call
        // takes "last", and the sixth finds an empty box and leaves it empty.
        const std::vector<std::string> after = {
            "\r\nthree\nfour\rlast", "three\nfour\rlast", "four\rlast", "last", "", ""};
        for (const std::string& expected : after) {
            model.RemoveFirstLine(box);
            EXPECT_EQ(model.Text(box), expected) << box;
        }
    }
    form::MemoryControlModel memory;
    memory.SetText("编辑框6", "one\nlast");
    memory.RemoveFirstLine("编辑框6");
    EXPECT_EQ(memory.Text("编辑框6"), "last");
    memory.RemoveFirstLine("编辑框6");
    EXPECT_EQ(memory.Text("编辑框6"), "");
}

TEST_F(MainWindowTest, AVisibleLogStaysRightWhileItsRepaintsAreThrottled) {
    form::ControlModel& model = window.Model();
    // Brings the log's page to the front, so that the lines go to a box that is really on screen.
    model.SetCurrentPage(form::kPublishingPage);
    QCoreApplication::processEvents();
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        const std::string line = "line " + std::to_string(i) + "\r\n";
        model.PrependText("编辑框5", line);
        expected.insert(0, line);
    }
    // Read at once, before this test serves any events: the model's text must be complete whether
    // or not the lines have been painted.
    EXPECT_EQ(model.Text("编辑框5"), expected);
    QElapsedTimer wait;
    wait.start();
    // A widget whose updates stay disabled would never repaint, so they must come back on once
    // events are served. The deadline keeps a failure from hanging the run.
    while (!window.Control("编辑框5")->updatesEnabled() && wait.elapsed() < 30000)
        QCoreApplication::processEvents();
    EXPECT_TRUE(window.Control("编辑框5")->updatesEnabled());
}

TEST_F(MainWindowTest, ListViewOperations) {
    form::ControlModel& model = window.Model();
    const form::ControlName list = "超级列表框1";
    for (int i = 0; i < 3; ++i) {
        // Inserting at the row count appends. The returned index is the one to use for the cells.
        int row = model.InsertRow(list, model.RowCount(list));
        model.SetCellText(list, row, 1, text::Utf8ToCp936("标题" + std::to_string(i)));
    }
    EXPECT_EQ(model.RowCount(list), 3);
    EXPECT_EQ(model.CellText(list, 2, 1), text::Utf8ToCp936("标题2"));
    // Row 3 is one past the end; reading it gives an empty text.
    EXPECT_EQ(model.CellText(list, 3, 1), "");
    model.SetRowChecked(list, 1, true);
    EXPECT_TRUE(model.RowChecked(list, 1));
    EXPECT_FALSE(model.RowChecked(list, 0));
    // The tick belongs to the row and not to its position: the ticked row 1 becomes row 0 once the
    // row above it is gone.
    model.DeleteRow(list, 0);
    EXPECT_TRUE(model.RowChecked(list, 0));
    // -1 means no row is selected; ticking and deleting rows must not select one.
    EXPECT_EQ(model.SelectedRow(list), -1);
    model.SetSelectedRow(list, 1);
    EXPECT_EQ(model.SelectedRow(list), 1);
    model.DeleteAllRows(list);
    EXPECT_EQ(model.RowCount(list), 0);
}

// A long list is read in one call; it gives what a call per cell and per tick gives.
TEST_F(MainWindowTest, RowsReadTheWholeListAtOnce) {
    form::MemoryControlModel memory;
    form::ControlModel* models[] = {&window.Model(), &memory};
    const form::ControlName list = "超级列表框1";
    for (form::ControlModel* model : models) {
        EXPECT_TRUE(model->Rows(list).empty());
        for (int i = 0; i < 4; ++i) {
            // An index of -1 appends, so row i holds the values of round i.
            const int row = model->InsertRow(list, -1);
            model->SetCellText(list, row, 0, std::to_string(i));
            model->SetCellText(list, row, 1, text::Utf8ToCp936("标题" + std::to_string(i)));
            // The last row's third cell is never set. Rows must still return a cell for it, empty,
            // so that every row has as many cells as the list has columns.
            if (i != 3) model->SetCellText(list, row, 2, "/a/" + std::to_string(i));
            model->SetRowChecked(list, row, i % 2 == 1);
        }
        const std::vector<form::ListRow> rows = model->Rows(list);
        // Stops here on a wrong count, since the loop below indexes four rows without checking.
        ASSERT_EQ(rows.size(), 4u);
        for (int row = 0; row < 4; ++row) {
            const form::ListRow& read = rows[static_cast<size_t>(row)];
            EXPECT_EQ(read.checked, model->RowChecked(list, row)) << row;
            ASSERT_EQ(static_cast<int>(read.cells.size()), model->ColumnCount(list));
            for (int column = 0; column < model->ColumnCount(list); ++column)
                EXPECT_EQ(read.cells[static_cast<size_t>(column)], model->CellText(list, row, column)) << row;
        }
        EXPECT_EQ(rows[3].cells[2], "");
        EXPECT_TRUE(rows[1].checked);
        model->DeleteAllRows(list);
    }
}

TEST_F(MainWindowTest, ComboItemsCarryData) {
    form::ControlModel& model = window.Model();
    model.AddComboItem("组合框_分类", text::Utf8ToCp936("选择分类..."), "-1");
    model.AddComboItem("组合框_分类", "Tech", "7");
    EXPECT_EQ(model.ComboCount("组合框_分类"), 2);
    // Choosing an item also changes the box's text: index 1 makes Text give the caption "Tech",
    // while the data "7" is read separately by index.
    model.SetComboIndex("组合框_分类", 1);
    EXPECT_EQ(model.ComboIndex("组合框_分类"), 1);
    EXPECT_EQ(model.ComboItemData("组合框_分类", 1), "7");
    EXPECT_EQ(model.Text("组合框_分类"), "Tech");
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Reopening the unnamed namespace in the same source reaches the same one, so the fixture and
// Names from above can be used here.
TEST_F(MainWindowTest, BoxesAreWhatTheyLookLike) {
    form::ControlModel& model = window.Model();

    // A label shows a text with tags and entities as written, and reads it back unchanged.
    const std::string marked = text::Utf8ToCp936("<b>密码错误</b> &amp; <a href=\"x\">重试</a>");
    model.SetText("标签_状态", marked);
    auto* status = qobject_cast<QLabel*>(window.Control("标签_状态"));
    // QLabel's default format guesses whether a text is rich, and these tags would then be
    // rendered instead of shown.
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    EXPECT_EQ(model.Text("标签_状态"), marked);
    for (const form::ControlSpec& spec : form::AllControls()) {
        // The cast gives null for anything that is not a label, so other controls are passed over.
        if (auto* label = qobject_cast<QLabel*>(window.Control(spec.name))) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << spec.name;
        }
    }

    model.SetText("编辑框_密码", text::Utf8ToCp936("密码ab1"));
    // One asterisk per character, not per byte: two Chinese characters and "ab1" make five, though
    // they take seven bytes in cp936.
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.Control("编辑框_密码"))->displayText(), QString("*****"));

    // Single-line boxes and the account box take texts past Qt's default 32,767 characters.
    const std::string longPattern = std::string(40000, 'x') + text::Utf8ToCp936("尾");
    // Covers a visible and a hidden single-line box, a multi-line box and the account combo box.
    // The Chinese character at the very end of the text would be the first thing lost if a box cut
    // it short.
    for (form::ControlName box : Names{"编辑框7", "编辑框1", "编辑框16", "编辑框_帐号1"}) {
        model.SetText(box, longPattern);
        EXPECT_EQ(model.Text(box), longPattern) << box;
    }
}

}  // namespace
}  // namespace app
