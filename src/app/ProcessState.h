#pragma once
// The process-wide state that lives from start-up to shutdown, and the steps of start-up that
// reach into the other subsystems.

#include "app/MainWindow.h"
#include "form/ControlModel.h"

namespace app {

struct ProcessState {
};

void PrepareProcess(ProcessState& state);
void LoadSkinEngine(ProcessState& state);
BrowserFactory BrowserFactoryFor(ProcessState& state);
void InstallHandlers(form::ControlModel& model, ProcessState& state);

void SetTabIcons(MainWindow& window, ProcessState& state);
void PrepareEditor(MainWindow& window, ProcessState& state);
void CopySiteAddress(form::ControlModel& model, ProcessState& state);
void LoadRememberedAccounts(form::ControlModel& model, ProcessState& state);
void ApplyWindowSkin(MainWindow& window, ProcessState& state);

}  // namespace app
