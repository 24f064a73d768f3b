#pragma once
// "用浏览器打开页面": which pages of the configuration in hand the embedded browser opens, what it
// waits for and how long a page may take. "确定" keeps the choice; "保存配置" then keeps it with the
// configuration.

#include <QDialog>

#include "collect/PageRendering.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace app {

class PageRenderingDialog : public QDialog {
public:
    // `rendering` is changed when the user confirms; the dialog deletes itself when closed.
    PageRenderingDialog(QWidget* parent, collect::PageRendering& rendering);

private:
    void Keep();

    collect::PageRendering& rendering_;
    QComboBox* pages_;
    QLineEdit* waitFor_;
    QSpinBox* timeLimit_;
};

}  // namespace app
