#include "app/QtControlModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <condition_variable>

#include "app/ControlWidgets.h"
#include "app/MultiLineBox.h"
#include "app/QtText.h"
#include "form/ControlTable.h"
#include "form/LineEnds.h"
#include "text/Cp936.h"

namespace app {
namespace {

// Null stands for a missing list, an index out of range or a cell that never got an item, so
// callers need a single check.
QTableWidgetItem* CellItem(QTableWidget* list, int row, int column) {
    if (!list || row < 0 || row >= list->rowCount() || column < 0 || column >= list->columnCount())
        return nullptr;
    return list->item(row, column);
}

// What a control shows as text; a label's line breaks as CR LF, as the platform's static controls
// give them.
QString WidgetText(QWidget* widget) {
    // The casts accept a null widget, so an unknown control falls through to the empty text at the
    // end.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    // MultiLineBox declares no Q_OBJECT, so qobject_cast cannot tell it from a plain
    // QPlainTextEdit; dynamic_cast can.
    if (auto* box = dynamic_cast<MultiLineBox*>(widget)) return box->Text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return QString(label->text()).replace(QChar('\n'), QStringLiteral("\r\n"));
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return {};
}

}  // namespace

// A worker hands over at most this many trips before it waits for the first of them: enough that it
// never waits for a repaint, few enough that what they carry (an article page each) stays small.
struct QtControlModel::HandOvers {
    static constexpr int kMaxInFlight = 4;
    std::mutex mutex;
    std::condition_variable done;
    int inFlight = 0;  // guarded by mutex

    // Counts one trip from its hand-over until it has run or was dropped with the window.
    struct Ticket {
        // Does not count up itself: HandOver() has already raised inFlight under the lock, and the
        // destructor takes that one back. A copy would take it back twice, hence the deleted copy
        // operations.
        explicit Ticket(std::shared_ptr<HandOvers> handOvers) : owner(std::move(handOvers)) {}
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket() {
            {
                // The lock ends before the notification, so a woken thread does not run straight
                // into a mutex that is still held.
                std::lock_guard lock(owner->mutex);
                --owner->inFlight;
            }
            // Waiters have different conditions: HandOver() needs a free place, PrependText()
            // needs zero trips. Waking just one could pick a thread that must go on waiting.
            owner->done.notify_all();
        }
        // Shared ownership keeps the mutex and the counter alive for a trip that is dropped after
        // the model is gone.
        std::shared_ptr<HandOvers> owner;
    };
};

QtControlModel::QtControlModel(QWidget* window, QTabWidget* tabs, QMenu* configMenu, form::Dialogs& dialogs)
    : window_(window),
      windowThread_(window->thread()),
      dialogs_(dialogs),
      tabs_(tabs),
      configMenu_(configMenu),
      handOvers_(std::make_shared<HandOvers>()) {}

// Used both for the pause between repaints and for the delay before collected prepends are taken
// in: at most about 25 times a second.
constexpr int kRepaintIntervalMs = 40;

// Multi-line boxes are also enrolled for collected prepends. PrependText() reads that set from
// workers without a lock, so controls have to be registered before any worker runs.
void QtControlModel::AddControl(std::string_view name, QWidget* widget) {
    widgets_[std::string(name)] = widget;
    if (dynamic_cast<MultiLineBox*>(widget)) collectingBoxes_.emplace(name);
}

// From here on the text methods use the stored CP936 text and leave the widget alone. The name
// must leave collectingBoxes_, because PrependText() checks that set first and would otherwise
// write to the widget. Call this after AddControl(), which would enrol the box again.
void QtControlModel::KeepTextInModel(std::string_view name, std::string text) {
    modelTexts_[std::string(name)] = std::move(text);
    collectingBoxes_.erase(std::string(name));
}

// Updates that are already off mean a timer is running, so further changes within the 40 ms join
// the same repaint. The box is the timer's context: if it is destroyed first, the callback is
// dropped.
void QtControlModel::ThrottleRepaints(QWidget* box) {
    if (!box->isVisible() || !box->updatesEnabled()) return;
    box->setUpdatesEnabled(false);
    QTimer::singleShot(kRepaintIntervalMs, box, [box] { box->setUpdatesEnabled(true); });
}

void QtControlModel::ApplyPendingPrepends() {
    // Cheap way out without the mutex, as this runs ahead of every handed-over trip.
    if (!anyPending_.load()) return;
    std::map<std::string, std::vector<std::string>, std::less<>> pending;
    {
        // Takes the whole collection and clears the flag under one lock. A piece added afterwards
        // finds the flag clear and starts a new tick, so none is left behind; the slower widget
        // work then runs with the lock released.
        std::lock_guard lock(pendingMutex_);
        pending.swap(pendingPrepends_);
        anyPending_ = false;
    }
    for (const auto& [name, pieces] : pending) {
        auto* box = dynamic_cast<MultiLineBox*>(Widget(name));
        if (!box) continue;
        // The last piece put in front comes first.
        std::string text;
        // Pieces collected as "1", "2", "3" become "321", the same text that three separate
        // prepends would have left.
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) text += *piece;
        // Taken in at every call of a worker that makes other calls too, the box still repaints only
        // every few dozen milliseconds.
        ThrottleRepaints(box);
        box->Prepend(ToQt(text));
    }
}

// The result may be null; the callers' casts pass null on, which is how unknown names reach their
// neutral results.
QWidget* QtControlModel::Widget(std::string_view name) const {
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

// Runs the handlers in the order they were connected. One connected during the run is first called
// at the next event, and a name without handlers is ignored.
void QtControlModel::Raise(std::string_view name, form::ControlEvent event) {
    auto it = handlers_.find({std::string(name), event});
    if (it == handlers_.end()) return;
    // A handler may connect further handlers; run a copy.
    std::vector<std::function<void()>> handlers = it->second;
    // Iterating the stored vector itself would break when a handler connects another and the
    // vector reallocates.
    for (auto& handler : handlers) handler();
}

// Returns CP936 text; a text kept in the model is returned just as it was stored.
std::string QtControlModel::Text(form::ControlName name) {
    return OnWindowThread([&]() -> std::string {
        if (auto kept = modelTexts_.find(name); kept != modelTexts_.end()) return kept->second;
        return FromQt(WidgetText(Widget(name)));
    });
}

// A widget's text goes directly from Qt to UTF-8, so characters that CP936 cannot hold survive.
// Only a kept text, stored as CP936, has to be converted.
std::string QtControlModel::TextUtf8(form::ControlName name) {
    return OnWindowThread([&]() -> std::string {
        if (auto kept = modelTexts_.find(name); kept != modelTexts_.end())
            return text::Cp936ToUtf8(kept->second);
        return WidgetText(Widget(name)).toStdString();
    });
}

void QtControlModel::SetText(form::ControlName name, std::string_view text) {
    OnWindowThread([&] {
        // A kept text replaces the widget entirely: the widget does not see the new value.
        if (auto kept = modelTexts_.find(name); kept != modelTexts_.end()) {
            kept->second = std::string(text);
            return;
        }
        QWidget* widget = Widget(name);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(ToQt(text));
        else if (auto* box = dynamic_cast<MultiLineBox*>(widget))
            box->SetText(ToQt(text));
        else if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A text the program sets (a blog's reason) wraps within the label's box, as the
            // platform's static text does, rather than being cut at its right edge.
            label->setWordWrap(true);
            // The height is then the larger of the form's and the wrapped text's: with a form
            // height of 16, a text needing 32 gives 32, and a later short one brings the label
            // back to 16.
            label->setText(ToQtLines(text));
            // Below the form's box when it needs a line more; the space under a label is free.
            if (const form::ControlSpec* spec = form::FindControl(name))
                label->resize(label->width(), std::max(spec->height, label->heightForWidth(label->width())));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setEditText(ToQt(text));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(ToQt(text));
    });
}

// Line edits and combo boxes take the UTF-8 text without a detour through CP936, the counterpart
// of TextUtf8().
void QtControlModel::SetTextUtf8(form::ControlName name, std::string_view utf8) {
    OnWindowThread([&] {
        const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        // For a kept text the widget is deliberately left null, so both casts fail and the call
        // ends in SetText(), which updates the stored copy.
        QWidget* widget = modelTexts_.contains(name) ? nullptr : Widget(name);
        // The boxes whose user text must come back exactly; every other control takes program text.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(text);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setEditText(text);
        else
            SetText(name, text::Utf8ToCp936(utf8));
    });
}

void QtControlModel::PrependText(form::ControlName name, std::string_view text) {
    // A log grows by a line per article. A multi-line box collects what is put in front of it and
    // takes it in on its next repaint tick, one insert for all of it, and the worker does not wait
    // for the window thread meanwhile.
    if (collectingBoxes_.contains(name)) {
        // Calls handed over before come first.
        if (QThread::currentThread() != windowThread_) {
            // A trip takes in pending prepends before its own calls. Were this piece collected
            // while an earlier trip is still queued, it would overtake that trip, so the worker
            // waits until none is left. The window thread must skip the wait, as it is the one
            // that runs the trips.
            std::unique_lock lock(handOvers_->mutex);
            handOvers_->done.wait(lock, [&] { return handOvers_->inFlight == 0; });
        }
        bool first = false;
        {
            std::lock_guard lock(pendingMutex_);
            // Only the piece that finds nothing pending starts a tick. Three lines added within 40
            // ms cost one timer and one insert.
            first = !anyPending_;
            pendingPrepends_[std::string(name)].emplace_back(text);
            anyPending_ = true;
        }
        if (!first) return;
        // The window is the timer's context, so a tick still due when the window is destroyed
        // never touches the model.
        auto tick = [this] {
            QTimer::singleShot(kRepaintIntervalMs, window_.data(), [this] { ApplyPendingPrepends(); });
        };
        if (QThread::currentThread() == windowThread_) {
            tick();
        } else if (window_) {
            // The worker only posts the start of the timer to the window thread and returns
            // without waiting for it.
            QMetaObject::invokeMethod(window_.data(), tick, Qt::QueuedConnection);
        }
        return;
    }
    // What remains are kept texts and single-line edits, changed directly on the window thread;
    // other kinds of control are left unchanged.
    OnWindowThread([&] {
        if (auto kept = modelTexts_.find(name); kept != modelTexts_.end()) {
            kept->second.insert(0, text);
            return;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(Widget(name))) edit->setText(ToQt(text) + edit->text());
    });
}

// Together with PrependText() this lets a log drop its oldest or newest end without rewriting the
// text; here it is the line at the top that goes.
void QtControlModel::RemoveFirstLine(form::ControlName name) {
    OnWindowThread([&] {
        if (auto kept = modelTexts_.find(name); kept != modelTexts_.end()) {
            kept->second.erase(0, form::FirstLineSize(kept->second));
            return;
        }
        auto* box = dynamic_cast<MultiLineBox*>(Widget(name));
        if (!box) return;
        // Must come before the change: switching updates off afterwards would come too late to
        // hold back its repaint.
        ThrottleRepaints(box);
        box->RemoveFirstLine();
    });
}

bool QtControlModel::Checked(form::ControlName name) {
    return OnWindowThread([&] {
        auto* button = qobject_cast<QAbstractButton*>(Widget(name));
        return button && button->isChecked();
    });
}

// Plain push buttons are not checkable and are passed over.
void QtControlModel::SetChecked(form::ControlName name, bool checked) {
    OnWindowThread([&] {
        if (auto* button = qobject_cast<QAbstractButton*>(Widget(name)); button && button->isCheckable())
            button->setChecked(checked);
    });
}

// Qt also reports a widget as disabled when one of its parents is. An unknown name gives false,
// the same answer as for an enabled control.
bool QtControlModel::Disabled(form::ControlName name) {
    return OnWindowThread([&] {
        QWidget* widget = Widget(name);
        return widget && !widget->isEnabled();
    });
}

void QtControlModel::SetDisabled(form::ControlName name, bool disabled) {
    OnWindowThread([&] {
        if (QWidget* widget = Widget(name)) widget->setEnabled(!disabled);
    });
}

int QtControlModel::ComboCount(form::ControlName name) {
    return OnWindowThread([&] {
        auto* combo = qobject_cast<QComboBox*>(Widget(name));
        return combo ? combo->count() : 0;
    });
}

// -1 means that no item is selected, which includes a text typed by hand into an editable box, and
// also that there is no such combo box.
int QtControlModel::ComboIndex(form::ControlName name) {
    return OnWindowThread([&] {
        auto* combo = qobject_cast<QComboBox*>(Widget(name));
        return combo ? combo->currentIndex() : -1;
    });
}

// An index outside the list clears the selection instead of being clamped: with 3 items, 0 to 2
// select and 3 or -1 give none.
void QtControlModel::SetComboIndex(form::ControlName name, int index) {
    OnWindowThread([&] {
        if (auto* combo = qobject_cast<QComboBox*>(Widget(name)))
            combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    });
}

void QtControlModel::AddComboItem(form::ControlName name, std::string_view text, std::string_view data) {
    OnWindowThread([&] {
        if (auto* combo = qobject_cast<QComboBox*>(Widget(name))) {
            // Adding to an editable box must not replace what the user typed.
            const QString typed = combo->currentText();
            // Qt selects the first item added to an empty box, which would put that item's text in
            // the edit field. An index of 0 or more needs no repair, since the new item goes to
            // the end and the selection stays put.
            const int index = combo->currentIndex();
            combo->addItem(ToQt(text), ToQt(data));
            if (index < 0) {
                // Deselecting empties the edit field, so the typed text has to be put back after
                // this, not before.
                combo->setCurrentIndex(-1);
                combo->setEditText(typed);
            }
        }
    });
}

// An index outside the list gives an empty text, which callers cannot tell from an item whose text
// is empty; ComboCount() gives the valid range.
std::string QtControlModel::ComboItemText(form::ControlName name, int index) {
    return OnWindowThread([&]() -> std::string {
        auto* combo = qobject_cast<QComboBox*>(Widget(name));
        return combo && index >= 0 && index < combo->count() ? FromQt(combo->itemText(index)) : std::string();
    });
}

// Reads back the data string that AddComboItem() stored beside the visible text.
std::string QtControlModel::ComboItemData(form::ControlName name, int index) {
    return OnWindowThread([&]() -> std::string {
        auto* combo = qobject_cast<QComboBox*>(Widget(name));
        return combo && index >= 0 && index < combo->count() ? FromQt(combo->itemData(index).toString())
                                                             : std::string();
    });
}

void QtControlModel::ClearCombo(form::ControlName name) {
    OnWindowThread([&] {
        if (auto* combo = qobject_cast<QComboBox*>(Widget(name))) combo->clear();
    });
}

int QtControlModel::CurrentPage() {
    return OnWindowThread([&] { return tabs_->currentIndex(); });
}

// Clamps to the nearest page: with five pages, 9 selects page 4 and -1 selects page 0. There must
// be at least one page, because std::clamp needs an upper bound that is not below the lower one.
void QtControlModel::SetCurrentPage(int index) {
    OnWindowThread([&] { tabs_->setCurrentIndex(std::clamp(index, 0, tabs_->count() - 1)); });
}

int QtControlModel::RowCount(form::ControlName name) {
    return OnWindowThread([&] {
        auto* list = qobject_cast<QTableWidget*>(Widget(name));
        return list ? list->rowCount() : 0;
    });
}

int QtControlModel::ColumnCount(form::ControlName name) {
    return OnWindowThread([&] {
        auto* list = qobject_cast<QTableWidget*>(Widget(name));
        return list ? list->columnCount() : 0;
    });
}

// Returns the row actually used, or -1 when the control is not a ReportListView. Callers should
// fill the cells by that number, since it can differ from the one they passed.
int QtControlModel::InsertRow(form::ControlName name, int row) {
    return OnWindowThread([&] {
        auto* list = dynamic_cast<ReportListView*>(Widget(name));
        if (!list) return -1;
        // Any position outside the list means append: with 3 rows, both -1 and 7 become 3.
        if (row < 0 || row > list->rowCount()) row = list->rowCount();
        list->insertRow(row);
        for (int column = 0; column < list->columnCount(); ++column) {
            // Each cell gets an item at once because SetCellText() does not create any; text for a
            // cell without an item would be lost. The flags leave out editing, so the user can
            // select a cell but not type in it.
            auto* item = new QTableWidgetItem();
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column == 0 && list->rowCheckBoxes()) {
                // The check box of a row belongs to its first cell, and this flag is what
                // RowChecked(), Rows() and SetRowChecked() test for.
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            // The table takes ownership of the item and deletes it with the row.
            list->setItem(row, column, item);
        }
        return row;
    });
}

int QtControlModel::AppendRows(form::ControlName name, std::vector<form::ListRow> rows) {
    return OnWindowThread([&] {
        auto* list = dynamic_cast<ReportListView*>(Widget(name));
        if (!list) return -1;
        const int first = list->rowCount();
        const int columns = list->columnCount();
        // Painted once when all are in, not once per cell.
        const bool updates = list->updatesEnabled();
        list->setUpdatesEnabled(false);
        list->setRowCount(first + static_cast<int>(rows.size()));
        // Each cell set would tell the view about itself; one notice for the whole range is a third
        // cheaper for a long list.
        QSignalBlocker quiet(list->model());
        for (size_t index = 0; index < rows.size(); ++index) {
            const form::ListRow& add = rows[index];
            const int row = first + static_cast<int>(index);
            for (int column = 0; column < columns; ++column) {
                const auto cell = static_cast<size_t>(column);
                auto* item =
                    new QTableWidgetItem(cell < add.cells.size() ? ToQt(add.cells[cell]) : QString());
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                if (column == 0 && list->rowCheckBoxes()) {
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    item->setCheckState(add.checked ? Qt::Checked : Qt::Unchecked);
                }
                list->setItem(row, column, item);
            }
        }
        quiet.unblock();
        if (!rows.empty())
            emit list->model()->dataChanged(list->model()->index(first, 0),
                                            list->model()->index(list->rowCount() - 1, columns - 1));
        list->setUpdatesEnabled(updates);
        return first;
    });
}

std::string QtControlModel::CellText(form::ControlName name, int row, int column) {
    return OnWindowThread([&]() -> std::string {
        QTableWidgetItem* item = CellItem(qobject_cast<QTableWidget*>(Widget(name)), row, column);
        return item ? FromQt(item->text()) : std::string();
    });
}

// Silently does nothing for a cell that does not exist, so the row has to be inserted first.
void QtControlModel::SetCellText(form::ControlName name, int row, int column, std::string_view text) {
    OnWindowThread([&] {
        if (QTableWidgetItem* item = CellItem(qobject_cast<QTableWidget*>(Widget(name)), row, column))
            item->setText(ToQt(text));
    });
}

bool QtControlModel::RowChecked(form::ControlName name, int row) {
    return OnWindowThread([&] {
        QTableWidgetItem* item = CellItem(qobject_cast<QTableWidget*>(Widget(name)), row, 0);
        return item && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked;
    });
}

// Reads the whole list in one visit to the window thread. For 100 rows of 4 columns, single calls
// would need 400 for the texts and 100 for the check marks, and the list could change between
// them.
std::vector<form::ListRow> QtControlModel::Rows(form::ControlName name) {
    return OnWindowThread([&] {
        std::vector<form::ListRow> rows;
        auto* list = qobject_cast<QTableWidget*>(Widget(name));
        if (!list) return rows;
        rows.resize(static_cast<size_t>(list->rowCount()));
        for (int row = 0; row < list->rowCount(); ++row) {
            form::ListRow& read = rows[static_cast<size_t>(row)];
            for (int column = 0; column < list->columnCount(); ++column) {
                const QTableWidgetItem* item = list->item(row, column);
                // A cell without an item still adds an empty string, so that a position in cells
                // always equals the column number.
                read.cells.push_back(item ? FromQt(item->text()) : std::string());
            }
            const QTableWidgetItem* first = list->item(row, 0);
            read.checked =
                first && (first->flags() & Qt::ItemIsUserCheckable) && first->checkState() == Qt::Checked;
        }
        return rows;
    });
}

void QtControlModel::SetRowChecked(form::ControlName name, int row, bool checked) {
    OnWindowThread([&] {
        QTableWidgetItem* item = CellItem(qobject_cast<QTableWidget*>(Widget(name)), row, 0);
        // Setting a check state on an item without the flag would make Qt draw a check box in a
        // list that has none.
        if (item && (item->flags() & Qt::ItemIsUserCheckable))
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    });
}

// The rows below move up by one, so a caller that deletes several by number should go from the
// last to the first.
void QtControlModel::DeleteRow(form::ControlName name, int row) {
    OnWindowThread([&] {
        auto* list = qobject_cast<QTableWidget*>(Widget(name));
        if (list && row >= 0 && row < list->rowCount()) list->removeRow(row);
    });
}

// Setting the row count to 0 removes the rows but keeps the columns and their headings.
void QtControlModel::DeleteAllRows(form::ControlName name) {
    OnWindowThread([&] {
        if (auto* list = qobject_cast<QTableWidget*>(Widget(name))) list->setRowCount(0);
    });
}

int QtControlModel::SelectedRow(form::ControlName name) {
    return OnWindowThread([&] {
        auto* list = qobject_cast<QTableWidget*>(Widget(name));
        if (!list) return -1;
        // Qt lists a row here only when all of its cells are selected; if there are several, the
        // first one listed is returned.
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    });
}

// A row outside the list, -1 for instance, clears the selection.
void QtControlModel::SetSelectedRow(form::ControlName name, int row) {
    OnWindowThread([&] {
        auto* list = qobject_cast<QTableWidget*>(Widget(name));
        if (!list) return;
        if (row >= 0 && row < list->rowCount())
            list->selectRow(row);
        else
            list->clearSelection();
    });
}

void QtControlModel::ShowConfigMenu() {
    OnWindowThread([&] {
        // Blocks in the menu's own event loop until the user decides; null means the menu was
        // dismissed without a choice.
        QAction* picked = configMenu_->exec(QCursor::pos());
        if (!picked) return;
        // The visible text of the entry, in UTF-8, is the name its handler must be connected
        // under. Changing the menu text alone would cut the two apart.
        Raise(picked->text().toStdString(), form::ControlEvent::MenuItemPicked);
    });
}

std::string QtControlModel::DialogFileName(form::ControlName dialogName) {
    return OnWindowThread([&]() -> std::string {
        auto it = dialogFileNames_.find(dialogName);
        return it == dialogFileNames_.end() ? std::string() : it->second;
    });
}

void QtControlModel::SetDialogFileName(form::ControlName dialogName, std::string_view fileName) {
    OnWindowThread([&] { dialogFileNames_[std::string(dialogName)] = std::string(fileName); });
}

bool QtControlModel::ShowFileDialog(const form::FileDialogRequest& request) {
    return OnWindowThread([&] {
        // A dialog the form does not have is refused, as the memory model refuses it.
        const std::optional<form::ControlName> dialog = form::ControlName::Find(request.dialogName);
        if (!dialog) return false;
        const std::optional<std::string> chosen = dialogs_.ChooseFile(request, DialogFileName(*dialog));
        if (!chosen) return false;
        SetDialogFileName(*dialog, *chosen);
        return true;
    });
}

bool QtControlModel::SetClipboardText(std::string_view text) {
    return OnWindowThread([&] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return false;
        clipboard->setText(ToQt(text));
        return true;
    });
}

void QtControlModel::ShowMessage(std::string_view text, form::MessageIcon icon) {
    OnWindowThread([&] { dialogs_.ShowMessage(text, icon); });
}

int QtControlModel::AskChoice(std::string_view text, const std::vector<std::string>& choices,
                              int defaultChoice) {
    return OnWindowThread([&] { return dialogs_.AskChoice(text, choices, defaultChoice); });
}

// Handlers add up: connecting twice to the same event runs both, in that order. The map is changed
// on the window thread, where ShowConfigMenu() also raises its events.
void QtControlModel::Connect(form::ControlName name, form::ControlEvent event,
                             std::function<void()> handler) {
    OnWindowThread([&] { handlers_[{std::string(name), event}].push_back(std::move(handler)); });
}

// Runs several control calls as one trip to the window. A worker returns before the trip has run,
// so the function must own whatever it uses and not refer to the worker's local variables. On the
// window thread it runs before HandOver() returns.
void QtControlModel::HandOver(std::function<void()> calls) {
    if (QThread::currentThread() == windowThread_) {
        OnWindowThread([&] { calls(); });
        return;
    }
    if (!window_) return;
    {
        std::unique_lock lock(handOvers_->mutex);
        // With four trips under way, the fifth waits here until one of them has run or been
        // dropped.
        handOvers_->done.wait(lock, [&] { return handOvers_->inFlight < HandOvers::kMaxInFlight; });
        // Counted under the same lock as the check, so two workers cannot both take the last free
        // place.
        ++handOvers_->inFlight;
    }
    // Created directly after the count goes up, so that each way out gives the place back: the
    // early return below, a finished trip and one Qt discards with the window. The closure shares
    // the ticket because a Ticket cannot be copied.
    auto ticket = std::make_shared<HandOvers::Ticket>(handOvers_);
    if (!window_) return;  // closed while the worker waited
    // Queued calls to the window run in the order they were made, so this trip comes before any later
    // call of the same thread.
    QMetaObject::invokeMethod(
        window_.data(),
        [this, ticket, calls = std::move(calls)] {
            // Lines put in front before this trip was handed over have to be in their boxes before
            // its own calls read or change them.
            ApplyPendingPrepends();
            calls();
        },
        Qt::QueuedConnection);
}

}  // namespace app
