#pragma once
// Connects the two buttons of collection: 按钮3 (read the list page) and 按钮1 (publish the ticked
// articles). The model and the session must live until the process ends: a batch run keeps using
// both on its worker thread, also while the window closes.

#include "blog/BlogSession.h"
#include "collect/BatchPublisher.h"
#include "form/ControlModel.h"

namespace collect {

// `setup` gives each run its options (settings, stop control, progress, history) at the press.
void InstallCollectHandlers(form::ControlModel& model, blog::BlogSession& session, BatchRunSetup setup = {});

}  // namespace collect
