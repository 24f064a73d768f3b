#pragma once
// The five pages' own icons, from the program's resources.

class QTabWidget;

namespace skin {

class TabImageList;

// Attaches `images` to `tabs` at the small-icon size and gives pages 0 to 4 their icons (login,
// writing, rules, collecting, publishing), set in the order 0, 2, 3, 1, 4.
void SetTabIcons(QTabWidget& tabs, TabImageList& images);

}  // namespace skin
