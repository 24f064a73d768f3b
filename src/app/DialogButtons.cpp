#include "app/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <utility>

#include "app/QtText.h"

namespace app {

QDialogButtonBox* OkCancelButtons(QDialog& dialog, std::function<bool()> keep) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(FromUtf8("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(FromUtf8("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(FromUtf8("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, keep = std::move(keep)] {
        if (keep()) dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace app
