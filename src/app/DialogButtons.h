#pragma once
// The 确定 / 取消 row every settings dialog of the window ends with.

#include <functional>

class QDialog;
class QDialogButtonBox;

namespace app {

// Buttons for `dialog`: 确定 (object name "确定", which the tests press) runs `keep` and closes the
// dialog as accepted when it returns true, so a dialog can refuse what was typed and stay open;
// 取消 closes it as rejected. The caller puts the row in its layout.
QDialogButtonBox* OkCancelButtons(QDialog& dialog, std::function<bool()> keep);

}  // namespace app
