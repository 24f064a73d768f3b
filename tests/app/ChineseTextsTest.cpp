// Qt's own texts in Chinese, as the program installs them at start, and the message box that shows
// its caption whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <memory>

#include "app/ChineseTranslation.h"
#include "app/FileDialogFitting.h"
#include "app/MessageBox.h"

namespace app {
namespace {

class ChineseTextsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installed = InstallChineseTranslation(*qApp); }
    static inline bool installed = false;
};

QStringList ActionTexts(QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions())
        if (!action->isSeparator()) texts << action->text().section(QChar('\t'), 0, 0);  // no shortcut
    return texts;
}

TEST_F(ChineseTextsTest, QtsOwnTextsAreChinese) {
    ASSERT_TRUE(installed)
        << "Qt's translations are missing: scripts/setup.sh installs qt6-translations-l10n";

    std::unique_ptr<QMessageBox> box = MakeMessageBox(QMessageBox::Information, "信息：", "发布成功");
    EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QString::fromUtf8("确定"));

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList texts = ActionTexts(*menu);
    for (const char* expected : {"撤消(&U)", "剪切(&T)", "粘贴(&P)", "全选"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected)))
            << expected << " in " << texts.join('|').toStdString();

    // Qt's own file dialog, the one shown where no desktop provides a native one.
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains(QString::fromUtf8("文件名称(&N)："))) << labels.join('|').toStdString();
    QStringList buttons;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) buttons << button->text();
    EXPECT_TRUE(buttons.contains(QString::fromUtf8("保存(&S)"))) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains(QString::fromUtf8("取消"))) << buttons.join('|').toStdString();
}

// The editor's context menu comes from Qt WebEngine's catalogue.
TEST_F(ChineseTextsTest, TheEditorsContextMenuIsChinese) {
    ASSERT_TRUE(installed);
    for (const auto& [english, chinese] :
         {std::pair{"Undo", "撤销"}, std::pair{"Paste and match style", "粘贴并匹配样式"},
          std::pair{"Select all", "全选"}})
        EXPECT_EQ(QCoreApplication::translate("RenderViewContextMenuQt", english),
                  QString::fromUtf8(chinese));
}

// Qt's file dialog writes sizes and dates by the system locale, English here; fitted, it speaks Chinese
// and its columns take their texts' width.
TEST_F(ChineseTextsTest, FileDialogsShowChineseSizesAndDatesInWholeColumns) {
    EXPECT_EQ(ChineseFileSize(512), QString::fromUtf8("512 字节"));
    EXPECT_EQ(ChineseFileSize(25088), QStringLiteral("24.5 KB"));
    EXPECT_EQ(ChineseFileSize(3 * 1024 * 1024), QStringLiteral("3.0 MB"));
    EXPECT_EQ(ChineseFileTime(QDateTime(QDate(2026, 12, 31), QTime(20, 21, 5))),
              QStringLiteral("2026/12/31 20:21"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("规则.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();
    QFileDialog dialog(nullptr, QString(), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    FitFileDialog(dialog);
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // The dialog's model lists the folder on a thread of its own; on a loaded machine that takes a
    // while, and processEvents returns at once when nothing is pending, so wait against a deadline.
    QString size;
    QElapsedTimer waited;
    waited.start();
    while (size.isEmpty() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            if (view->model()->index(row, 0, root).data().toString() == QString::fromUtf8("规则.ini"))
                size = view->model()->index(row, 1, root).data().toString();
    }
    EXPECT_EQ(size, QStringLiteral("2.0 KB"));
    for (const int column : {1, 2, 3})
        EXPECT_EQ(view->header()->sectionResizeMode(column), QHeaderView::ResizeToContents) << column;
    EXPECT_GE(dialog.width(), 680);
}

TEST_F(ChineseTextsTest, AMessageBoxIsWideEnoughForItsCaption) {
    // Left to itself, a box with a short text is too narrow for the caption and its title buttons.
    QMessageBox plain(QMessageBox::NoIcon, QString::fromUtf8("信息："), QString::fromUtf8("好"),
                      QMessageBox::Ok);
    plain.show();
    QCoreApplication::processEvents();
    EXPECT_LT(plain.width(), WidthForCaption(plain));

    for (const char* text : {"好", "发布成功", "登录失败：密码错误，请重新输入"}) {
        std::unique_ptr<QMessageBox> box =
            MakeMessageBox(QMessageBox::NoIcon, "信息：", QString::fromUtf8(text));
        box->show();
        QCoreApplication::processEvents();
        EXPECT_GE(box->width(), WidthForCaption(*box)) << text;
    }
}

TEST_F(ChineseTextsTest, AMessageShowsItsTextAsWritten) {
    const QString text = QString::fromUtf8("<b>错误</b> &amp; 重试");
    std::unique_ptr<QMessageBox> box = MakeMessageBox(QMessageBox::Critical, "信息：", text);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), text);
}

}  // namespace
}  // namespace app
