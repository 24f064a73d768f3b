#include "app/MessageBox.h"

#include <QGridLayout>
#include <QSpacerItem>

namespace app {
namespace {

// A title bar's window icon and its minimise, maximise and close buttons, with their margins.
constexpr int kTitleBarButtonsWidth = 160;

}  // namespace

int WidthForCaption(const QMessageBox& box) {
    return box.fontMetrics().horizontalAdvance(box.windowTitle()) * 3 / 2 + kTitleBarButtonsWidth;
}

std::unique_ptr<QMessageBox> MakeMessageBox(QMessageBox::Icon icon, const QString& caption,
                                            const QString& text) {
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    // QMessageBox sizes itself to its text and ignores a minimum width; a spacer across its grid
    // holds it open instead.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(new QSpacerItem(WidthForCaption(*box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

}  // namespace app
