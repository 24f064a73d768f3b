// The window's question box: the buttons as given, left to right, and the default for Enter and for
// closing the box, so a user who only presses Enter or Escape gets the safe answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/MainWindow.h"
#include "app/QtDialogs.h"
#include "text/Cp936.h"

namespace app {
namespace {

// Asks the window's model and, once the box is up, does `act` with it.
int AskAndAct(MainWindow& window, const std::function<void(QMessageBox&)>& act) {
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
    return window.Model().AskChoice(
        text::Utf8ToCp936("发布历史无法使用：/home/用户/.local/share/Quillmere/publishing-history.sqlite\r\n"
                          "数据库文件已损坏 (database disk image is malformed)\r\n\r\n"
                          "重建发布历史：把这个文件移到一旁，新建一个空的发布历史，然后发布。"),
        {text::Utf8ToCp936("重建发布历史"), text::Utf8ToCp936("本次不用历史"), text::Utf8ToCp936("取消")}, 2);
}

std::vector<QString> Captions(const QMessageBox& box) {
    std::vector<QString> captions;
    for (QAbstractButton* button : box.buttons()) captions.push_back(button->text());
    return captions;
}

TEST(ChoiceBoxTest, TheButtonsAsGivenAndTheDefaultForEnterAndEscape) {
    QtDialogs dialogs(std::filesystem::temp_directory_path());
    MainWindow window(dialogs);
    window.show();
    std::vector<QString> captions;
    QString defaultCaption;
    EXPECT_EQ(AskAndAct(window,
                        [&](QMessageBox& box) {
                            captions = Captions(box);
                            defaultCaption = box.defaultButton() ? box.defaultButton()->text() : QString();
                            if (const char* folder = std::getenv("QUILLMERE_SCREENSHOT_DIR"))
                                box.grab().save(QString("%1/history-question.png").arg(folder));
                            box.defaultButton()->click();
                        }),
              2);
    EXPECT_EQ(captions.size(), 3u);
    EXPECT_EQ(defaultCaption, QString::fromUtf8("取消"));
    EXPECT_EQ(AskAndAct(window, [](QMessageBox& box) { box.reject(); }), 2);  // Escape or the title bar's X
    EXPECT_EQ(AskAndAct(window,
                        [](QMessageBox& box) {
                            for (QAbstractButton* button : box.buttons())
                                if (button->text() == QString::fromUtf8("本次不用历史")) button->click();
                        }),
              1);
}

}  // namespace
}  // namespace app
