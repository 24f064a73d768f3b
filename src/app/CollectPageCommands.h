#pragma once
// The small commands of the collect page that work on controls alone: the four list buttons, the
// configuration popup of both list views and the click-to-copy pattern fragments.

#include "form/ControlModel.h"

namespace app {

void CheckAllRows(form::ControlModel& model);
void UncheckAllRows(form::ControlModel& model);
void InvertRowChecks(form::ControlModel& model);
void ClearArticleList(form::ControlModel& model);
void PopUpConfigMenu(form::ControlModel& model);
void CopyLabelToClipboard(form::ControlModel& model, form::ControlName labelName);

void InstallCollectPageCommands(form::ControlModel& model);

}  // namespace app
