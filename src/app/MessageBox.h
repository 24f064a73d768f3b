#pragma once
// The program's message box: the caption "信息：", one "确定" button, and a width the window
// manager's title bar needs to show the caption whole next to its buttons.

#include <QMessageBox>
#include <memory>

namespace app {

// The box for `text`, not shown yet; at least WidthForCaption() wide once it is.
std::unique_ptr<QMessageBox> MakeMessageBox(QMessageBox::Icon icon, const QString& caption,
                                            const QString& text);

// Room for the caption in a title bar: its text in a title font up to half as large again as the
// box's own, and the window manager's icon and three buttons beside it.
int WidthForCaption(const QMessageBox& box);

}  // namespace app
