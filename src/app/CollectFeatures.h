#pragma once
// The collector's features beyond the form: the "工具" button in the tab bar's corner with its menu
// (rule tester, publishing history, collection settings) and the progress strip of the publishing
// page. The state lives as long as the process, since a running batch keeps using its stop control.

#include <QPointer>

#include "blog/BlogSession.h"
#include "collect/BatchControl.h"
#include "collect/BatchPublisher.h"
#include "collect/CollectSettings.h"
#include "collect/ContentProcessing.h"
#include "collect/ContentProcessingSection.h"
#include "collect/PageRenderingSection.h"
#include "collect/PublishOptions.h"
#include "collect/PublishOptionsSection.h"
#include "text/Clock.h"

class QDialog;

namespace app {

class MainWindow;
class PublishingStrip;

inline constexpr const char* kToolsButtonName = "工具";
inline constexpr const char* kMenuRuleTester = "测试规则…";
inline constexpr const char* kMenuHistory = "发布历史…";
inline constexpr const char* kMenuSettings = "采集设置…";
inline constexpr const char* kMenuContentProcessing = "内容处理…";
inline constexpr const char* kMenuPublishOptions = "发布选项…";
inline constexpr const char* kMenuPageRendering = "用浏览器打开页面…";

struct CollectFeatureState {
    collect::BatchControl control;
    collect::CollectSettings settings;  // window thread only; a run gets a copy
    // The loaded configuration's content processing; window thread only, a run gets a copy.
    collect::ContentProcessing processing;
    collect::ContentProcessingSection processingSection{processing};
    // The loaded configuration's publishing options; window thread only, a run gets a copy.
    collect::PublishOptions publishOptions;
    collect::PublishOptionsSection publishSection{publishOptions};
    // The window's session, for the blog whose API key a run through the API uses.
    const blog::BlogSession* session = nullptr;
    // Which of the loaded configuration's pages the browser opens; window thread only.
    collect::PageRendering rendering;
    collect::PageRenderingSection renderingSection{rendering};
    QPointer<PublishingStrip> strip;
    // The program's data folder, where the settings, the API keys and (without a home) the lock live.
    std::filesystem::path dataFolder;
    // The local time of the runs and the rule tester; it must outlive the window.
    const text::Clock* clock = &text::SystemClock();
    // The menu's dialogs, one of a kind at a time.
    QPointer<QDialog> tester, history, settingsDialog, processingDialog, publishDialog, renderingDialog;
};

// Reads the settings file, builds the strip and the tools button with its menu.
void InstallCollectFeatures(MainWindow& window, CollectFeatureState& state);

// The options of a run that starts now: a copy of the settings, the stop control, the strip's
// progress and the user's history.
collect::BatchRunOptions BatchRunOptionsFor(CollectFeatureState& state);

}  // namespace app
