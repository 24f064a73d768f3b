#pragma once
// The single window: the tab control 选择夹1 with its five pages and every control of the form,
// built from the control table. It only builds and connects; what the controls do lives in the
// subsystems, reached through the control model.

#include <QMenu>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/QtControlModel.h"
#include "form/ControlName.h"

namespace app {

// Makes the browser control of the write page; without one the page gets an empty placeholder.
using BrowserFactory = std::function<QWidget*(QWidget* parent)>;

class MainWindow : public QWidget {
public:
    // The window's file dialogs, message boxes and questions go to `dialogs`, which must outlive it.
    explicit MainWindow(form::Dialogs& dialogs, const BrowserFactory& makeBrowser = {});

    QtControlModel& Model() { return *model_; }
    QTabWidget* Tabs() { return tabs_; }
    // nullptr for a name the form does not have.
    QWidget* Control(std::string_view name) {
        const std::optional<form::ControlName> known = form::ControlName::Find(name);
        return known ? model_->Widget(*known) : nullptr;
    }
    void CenterOnScreen();
    // Puts every control at its form position from the corner of the tab control; run again when
    // a new style changed the height of the tab strip.
    void PlaceControls();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitTabStrip();
    void ApplyTabStripSheet();
    void BuildControls(const BrowserFactory& makeBrowser);
    void ConnectEvents(QWidget* widget, std::string_view name);

    QTabWidget* tabs_;
    QMenu* configMenu_;
    std::unique_ptr<QtControlModel> model_;
    bool placed_ = false;
    int tabHeight_ = 22;  // the tab's content height in the strip's own style sheet
};

}  // namespace app
