#include "app/ProcessState.h"

#include "app/CollectPageCommands.h"

namespace app {

void PrepareProcess(ProcessState&) {}

void LoadSkinEngine(ProcessState&) {}

BrowserFactory BrowserFactoryFor(ProcessState&) { return {}; }

void InstallHandlers(form::ControlModel& model, ProcessState&) { InstallCollectPageCommands(model); }

void SetTabIcons(MainWindow&, ProcessState&) {}

void PrepareEditor(MainWindow&, ProcessState&) {}

void CopySiteAddress(form::ControlModel&, ProcessState&) {}

void LoadRememberedAccounts(form::ControlModel&, ProcessState&) {}

void ApplyWindowSkin(MainWindow&, ProcessState&) {}

}  // namespace app
