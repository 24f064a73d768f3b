#pragma once
// The process-wide state that lives from start-up to shutdown, and the steps of start-up that
// reach into the other subsystems.

#include "accounts/AccountStore.h"
#include "app/CollectFeatures.h"
#include "app/MainWindow.h"
#include "blog/BlogSession.h"
#include "form/ControlModel.h"
#include "form/DataDirectory.h"
#include "skin/MemoryModule.h"
#include "skin/SkinLoader.h"
#include "skin/TabImageList.h"

class QApplication;

namespace app {

struct ProcessState {
    // The program's files go where `programFolders` says.
    explicit ProcessState(form::ProgramFolders programFolders);

    const form::ProgramFolders folders;
    blog::BlogSession blogSession;
    accounts::AccountStore accounts;
    skin::MemoryModule skinEngine;
    skin::TabImageList tabImages;
    skin::SkinLoader skinLoader;
    CollectFeatureState collectFeatures;
};

void LoadSkinEngine(ProcessState& state);
// Empties the texts and lists of the state; the objects themselves stay for a worker still running.
void ReleaseProcessState(ProcessState& state);
BrowserFactory MakeEditorBrowser();
void InstallHandlers(form::ControlModel& model, ProcessState& state);

void SetTabIcons(MainWindow& window, ProcessState& state);
// Loads the editor page, its uploads going to the logged-in blog.
void PrepareEditor(MainWindow& window, ProcessState& state);
void CopySiteAddress(form::ControlModel& model, ProcessState& state);
void LoadRememberedAccounts(form::ControlModel& model, ProcessState& state);
void LoadConfigurationNames(form::ControlModel& model);
void ApplyWindowSkin(QApplication& application, ProcessState& state);
void InstallCollectFeatures(MainWindow& window, ProcessState& state);

}  // namespace app
