// Qt's own texts in Chinese, as the program installs them at start, and the message box that shows
// its caption whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include "app/ChineseTranslation.h"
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
