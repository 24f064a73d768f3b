#include "app/CollectFeatures.h"

#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "accounts/ApiKeys.h"
#include "app/CollectSettingsDialog.h"
#include "app/ContentProcessingDialog.h"
#include "app/HistoryDialog.h"
#include "app/MainWindow.h"
#include "app/PageRenderingDialog.h"
#include "app/PublishOptionsDialog.h"
#include "app/PublishingStrip.h"
#include "app/QtText.h"
#include "app/RuleTesterDialog.h"
#include "collect/SourceRequests.h"
#include "form/ControlTable.h"
#include "history/PublishHistory.h"

namespace app {
namespace {

// Small enough to sit in the tab strip beside the five tabs without making it taller.
constexpr int kToolsWidth = 48, kToolsHeight = 20, kToolsMargin = 2;

// One dialog of a kind at a time: a second pick of the menu item brings the open one forward.
void ShowOnce(QPointer<QDialog>& open, const std::function<QDialog*()>& make) {
    if (!open) {
        open = make();
        open->show();
    }
    open->raise();
    open->activateWindow();
}

}  // namespace

void InstallCollectFeatures(MainWindow& window, CollectFeatureState& state) {
    state.settings = collect::ReadCollectSettings(collect::CollectSettingsFile(state.dataFolder));
    state.strip = new PublishingStrip(window.Tabs()->widget(form::kPublishingPage), state.control);

    auto* tools = new QToolButton(window.Tabs());
    tools->setObjectName(FromUtf8(kToolsButtonName));
    tools->setText(FromUtf8(kToolsButtonName));
    tools->setFixedSize(kToolsWidth, kToolsHeight);
    tools->setPopupMode(QToolButton::InstantPopup);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(tools);
    menu->setObjectName(FromUtf8("工具菜单"));
    tools->setMenu(menu);
    // Placed by hand rather than as the tab widget's corner widget: styles give the corner a margin
    // of their own, which pushed the button past the window's edge.
    tools->move(form::kTabWidth - kToolsWidth - kToolsMargin, kToolsMargin);
    tools->raise();
    tools->show();

    QObject::connect(
        menu->addAction(FromUtf8(kMenuRuleTester)), &QAction::triggered, &window, [&window, &state] {
            ShowOnce(state.tester, [&] {
                collect::SourceRequests requests =
                    collect::SourceRequestsFor(state.settings, state.processing);
                requests.rendering = state.rendering;
                return new RuleTesterDialog(&window, window.Model(), *state.clock, std::move(requests),
                                            state.processing, state.publishOptions);
            });
        });
    QObject::connect(menu->addAction(FromUtf8(kMenuHistory)), &QAction::triggered, &window,
                     [&window, &state] {
                         ShowOnce(state.history,
                                  [&] { return new HistoryDialog(&window, history::DefaultHistoryFile()); });
                     });
    QObject::connect(menu->addAction(FromUtf8(kMenuSettings)), &QAction::triggered, &window,
                     [&window, &state] {
                         ShowOnce(state.settingsDialog, [&] {
                             return new CollectSettingsDialog(&window, state.settings,
                                                              collect::CollectSettingsFile(state.dataFolder));
                         });
                     });
    QObject::connect(menu->addAction(FromUtf8(kMenuContentProcessing)), &QAction::triggered, &window,
                     [&window, &state] {
                         ShowOnce(state.processingDialog,
                                  [&] { return new ContentProcessingDialog(&window, state.processing); });
                     });
    QObject::connect(
        menu->addAction(FromUtf8(kMenuPublishOptions)), &QAction::triggered, &window, [&window, &state] {
            ShowOnce(state.publishDialog, [&] {
                return new PublishOptionsDialog(&window, state.publishOptions,
                                                state.session ? state.session->SiteAddress() : std::string(),
                                                accounts::ApiKeyFile(state.dataFolder));
            });
        });
    QObject::connect(menu->addAction(FromUtf8(kMenuPageRendering)), &QAction::triggered, &window,
                     [&window, &state] {
                         ShowOnce(state.renderingDialog,
                                  [&] { return new PageRenderingDialog(&window, state.rendering); });
                     });
}

collect::BatchRunOptions BatchRunOptionsFor(CollectFeatureState& state) {
    QPointer<PublishingStrip> strip = state.strip;
    return {.settings = state.settings,
            .processing = state.processing,
            .control = &state.control,
            .onProgress =
                [strip](const collect::BatchProgress& progress) {
                    // From the worker: shown on the window thread, unless the window is gone.
                    QMetaObject::invokeMethod(
                        qApp,
                        [strip, progress] {
                            if (strip) strip->ShowProgress(progress);
                        },
                        Qt::QueuedConnection);
                },
            .historyFile = history::DefaultHistoryFile(),
            .publish = state.publishOptions,
            .apiKey = state.publishOptions.useApi && state.session
                          ? accounts::RememberedApiKey(accounts::ApiKeyFile(state.dataFolder),
                                                       state.session->SiteAddress())
                          : std::string(),
            .rendering = state.rendering,
            .clock = state.clock,
            .dataFolder = state.dataFolder};
}

}  // namespace app
