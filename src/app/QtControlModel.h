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
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "form/ControlModel.h"

namespace app {

class QtControlModel : public form::ControlModel {
public:
    QtControlModel(QWidget* window, QTabWidget* tabs, QMenu* configMenu);

    void AddControl(std::string_view name, QWidget* widget);
    // A box that is never shown keeps its text here instead of in a widget document: the worker
    // writes a whole article page into one for every article, and nobody can see it.
    void KeepTextInModel(std::string_view name, std::string text);
    QWidget* Widget(std::string_view name) const;
    // Runs the handlers connected to a control's event; the widgets' signals end here.
    void Raise(std::string_view name, form::ControlEvent event);

    std::string Text(std::string_view name) override;
    std::string TextUtf8(std::string_view name) override;
    void SetText(std::string_view name, std::string_view text) override;
    void PrependText(std::string_view name, std::string_view text) override;
    void RemoveFirstLine(std::string_view name) override;
    bool Checked(std::string_view name) override;
    void SetChecked(std::string_view name, bool checked) override;
    bool Disabled(std::string_view name) override;
    void SetDisabled(std::string_view name, bool disabled) override;
    int ComboCount(std::string_view name) override;
    int ComboIndex(std::string_view name) override;
    void SetComboIndex(std::string_view name, int index) override;
    void AddComboItem(std::string_view name, std::string_view text, std::string_view data) override;
    std::string ComboItemText(std::string_view name, int index) override;
    std::string ComboItemData(std::string_view name, int index) override;
    void ClearCombo(std::string_view name) override;
    int CurrentPage() override;
    void SetCurrentPage(int index) override;
    int RowCount(std::string_view name) override;
    int ColumnCount(std::string_view name) override;
    int InsertRow(std::string_view name, int row) override;
    std::string CellText(std::string_view name, int row, int column) override;
    void SetCellText(std::string_view name, int row, int column, std::string_view text) override;
    bool RowChecked(std::string_view name, int row) override;
    void SetRowChecked(std::string_view name, int row, bool checked) override;
    std::vector<form::ListRow> Rows(std::string_view name) override;
    void DeleteRow(std::string_view name, int row) override;
    void DeleteAllRows(std::string_view name) override;
    int SelectedRow(std::string_view name) override;
    void SetSelectedRow(std::string_view name, int row) override;
    void ShowConfigMenu() override;
    std::string DialogFileName(std::string_view dialogName) override;
    void SetDialogFileName(std::string_view dialogName, std::string_view fileName) override;
    bool ShowFileDialog(const form::FileDialogRequest& request) override;
    bool SetClipboardText(std::string_view text) override;
    void ShowMessage(std::string_view text, form::MessageIcon icon) override;
    void Connect(std::string_view name, form::ControlEvent event, std::function<void()> handler) override;
    void InOneCall(const std::function<void()>& calls) override;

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
    std::map<std::pair<std::string, form::ControlEvent>, std::vector<std::function<void()>>> handlers_;
};

}  // namespace app
