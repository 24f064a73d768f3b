#pragma once
// The program's own light look, worn when the skin engine is not there to draw the window: the
// Fusion style with its light palette and a style sheet kept in the program's resources.

#include <QString>

class QApplication;

namespace skin {

QString BuiltInStyleSheet();

// Application-wide, so dialogs and message boxes without an owner match the main window, as they
// would under the engine, which skins every window of the process.
void ApplyBuiltInStyle(QApplication& application);

}  // namespace skin
