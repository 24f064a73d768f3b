#pragma once
// The control model over the real widgets. Calls from another thread are carried out on the window
// thread through a blocking queued call, so the worker sees each access as one complete operation.

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTabWidget>
#include <QThread>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "form/ControlModel.h"

namespace app {

class QtControlModel : public form::ControlModel {
public:
    // File dialogs, message boxes and questions go to `dialogs` on the window thread; it must outlive
    // the model.
    QtControlModel(QWidget* window, QTabWidget* tabs, QMenu* configMenu, form::Dialogs& dialogs);

    void AddControl(std::string_view name, QWidget* widget);
    // A box that is never shown keeps its text here instead of in a widget document: the worker
    // writes a whole article page into one for every article, and nobody can see it.
    void KeepTextInModel(std::string_view name, std::string text);
    QWidget* Widget(std::string_view name) const;
    // Runs the handlers connected to a control's event; the widgets' signals end here.
    void Raise(std::string_view name, form::ControlEvent event);

    std::string Text(form::ControlName name) override;
    std::string TextUtf8(form::ControlName name) override;
    void SetText(form::ControlName name, std::string_view text) override;
    void SetTextUtf8(form::ControlName name, std::string_view utf8) override;
    void PrependText(form::ControlName name, std::string_view text) override;
    void RemoveFirstLine(form::ControlName name) override;
    bool Checked(form::ControlName name) override;
    void SetChecked(form::ControlName name, bool checked) override;
    bool Disabled(form::ControlName name) override;
    void SetDisabled(form::ControlName name, bool disabled) override;
    int ComboCount(form::ControlName name) override;
    int ComboIndex(form::ControlName name) override;
    void SetComboIndex(form::ControlName name, int index) override;
    void AddComboItem(form::ControlName name, std::string_view text, std::string_view data) override;
    std::string ComboItemText(form::ControlName name, int index) override;
    std::string ComboItemData(form::ControlName name, int index) override;
    void ClearCombo(form::ControlName name) override;
    int CurrentPage() override;
    void SetCurrentPage(int index) override;
    int RowCount(form::ControlName name) override;
    int ColumnCount(form::ControlName name) override;
    int InsertRow(form::ControlName name, int row) override;
    int AppendRows(form::ControlName name, std::vector<form::ListRow> rows) override;
    std::string CellText(form::ControlName name, int row, int column) override;
    void SetCellText(form::ControlName name, int row, int column, std::string_view text) override;
    bool RowChecked(form::ControlName name, int row) override;
    void SetRowChecked(form::ControlName name, int row, bool checked) override;
    std::vector<form::ListRow> Rows(form::ControlName name) override;
    void DeleteRow(form::ControlName name, int row) override;
    void DeleteAllRows(form::ControlName name) override;
    int SelectedRow(form::ControlName name) override;
    void SetSelectedRow(form::ControlName name, int row) override;
    void ShowConfigMenu() override;
    std::string DialogFileName(form::ControlName dialogName) override;
    void SetDialogFileName(form::ControlName dialogName, std::string_view fileName) override;
    bool ShowFileDialog(const form::FileDialogRequest& request) override;
    bool SetClipboardText(std::string_view text) override;
    void ShowMessage(std::string_view text, form::MessageIcon icon) override;
    int AskChoice(std::string_view text, const std::vector<std::string>& choices, int defaultChoice) override;
    void Connect(form::ControlName name, form::ControlEvent event, std::function<void()> handler) override;
    void HandOver(std::function<void()> calls) override;

private:
    // Runs `work` on the window thread and hands back its result. When the window is gone, the
    // queued call is dropped and the default result comes back.
    template <typename Work>
    auto OnWindowThread(Work&& work) -> std::invoke_result_t<Work> {
        using Result = std::invoke_result_t<Work>;
        if (QThread::currentThread() == windowThread_) {
            ApplyPendingPrepends();
            return work();
        }
        if constexpr (std::is_void_v<Result>) {
            if (window_) {
                QMetaObject::invokeMethod(
                    window_.data(),
                    [this, &work] {
                        ApplyPendingPrepends();
                        work();
                    },
                    Qt::BlockingQueuedConnection);
            }
        } else {
            Result result{};
            if (window_) {
                QMetaObject::invokeMethod(
                    window_.data(),
                    [this, &result, &work] {
                        ApplyPendingPrepends();
                        result = work();
                    },
                    Qt::BlockingQueuedConnection);
            }
            return result;
        }
    }

    // Repaints a growing box at most every few dozen milliseconds instead of after every line.
    void ThrottleRepaints(QWidget* box);
    // Takes in what was put in front of the multi-line boxes since the last repaint tick, one insert a
    // box (window thread). Every other call does it first, so nobody sees a box without what was put
    // in front of it, and the worker's lines show by its next call at the latest.
    void ApplyPendingPrepends();

    QPointer<QWidget> window_;
    QThread* windowThread_;
    form::Dialogs& dialogs_;
    QTabWidget* tabs_;
    QMenu* configMenu_;
    // Filled at set-up, only read after that (from any thread); the same for the names of the
    // multi-line boxes that collect their prepends and the names of the boxes kept in the model.
    std::map<std::string, QWidget*, std::less<>> widgets_;
    std::set<std::string, std::less<>> collectingBoxes_;
    std::map<std::string, std::string, std::less<>> dialogFileNames_;
    std::map<std::string, std::string, std::less<>> modelTexts_;  // the boxes that are never shown
    // What was put in front of each collecting box since the last tick, oldest first; guarded by
    // pendingMutex_. anyPending_ lets every call pass by cheaply when there is nothing.
    std::mutex pendingMutex_;
    std::map<std::string, std::vector<std::string>, std::less<>> pendingPrepends_;
    std::atomic<bool> anyPending_ = false;
    // Handed-over calls not yet run; shared with the queued calls, which may outlive the model.
    struct HandOvers;
    std::shared_ptr<HandOvers> handOvers_;
    std::map<std::pair<std::string, form::ControlEvent>, std::vector<std::function<void()>>> handlers_;
};

}  // namespace app
