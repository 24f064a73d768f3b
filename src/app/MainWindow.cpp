#include "app/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <limits>

#include "app/CjkFont.h"
#include "app/ControlWidgets.h"
#include "app/MultiLineBox.h"
#include "app/QtText.h"
#include "form/ControlTable.h"
#include "text/Cp936.h"

namespace app {
namespace {

using form::ControlEvent;
using form::ControlKind;
using form::ControlSpec;

// Page contents are placed from the top-left corner of the tab control; the tab strip is this tall.
constexpr int kTabStripHeight = 24;

// The buttons that ask for "微软雅黑" get a YaHei-like font where it is missing.
QFont ButtonFont(int pixelHeight) {
    QFont font(ButtonFontFamily());
    font.setPixelSize(pixelHeight);
    return font;
}

// Qt cuts a single-line text at 32,767 characters; a long pattern read from a rule file must stay
// whole, or saving the rule again would shorten it.
void TakeTextsOfAnyLength(QLineEdit& edit) {
    edit.setMaxLength(std::numeric_limits<int>::max());
}

QWidget* MakeEditBox(const ControlSpec& spec, QWidget* parent) {
    if (!spec.multiLine) {
        auto* edit = new QLineEdit(parent);
        TakeTextsOfAnyLength(*edit);
        if (spec.password) {
            edit->setEchoMode(QLineEdit::Password);
            // The style's own mask character (often a bullet) is not what the user expects to see.
            edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
        }
        edit->setText(FromUtf8(spec.text));
        return edit;
    }
    auto* box = new MultiLineBox(parent);
    box->setVerticalScrollBarPolicy(spec.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The queue, the log and the hidden working boxes grow by program writes; an undo history of
    // every write would only cost memory.
    if (spec.verticalScrollBar || spec.hidden) box->setUndoRedoEnabled(false);
    box->SetText(FromUtf8(spec.text));
    return box;
}

QWidget* MakeListView(const ControlSpec& spec, QWidget* parent) {
    auto* list = new ReportListView(spec.rowCheckBoxes, parent);
    list->setColumnCount(static_cast<int>(spec.columns.size()));
    QStringList titles;
    for (const form::ListColumn& column : spec.columns) titles << FromUtf8(column.title);
    list->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < static_cast<int>(spec.columns.size()); ++i)
        list->setColumnWidth(i, spec.columns[static_cast<size_t>(i)].width);
    return list;
}

QWidget* MakeControl(const ControlSpec& spec, QWidget* parent, const BrowserFactory& makeBrowser) {
    switch (spec.kind) {
        case ControlKind::EditBox:
            return MakeEditBox(spec, parent);
        case ControlKind::Label: {
            auto* label = new PressableLabel(
                FromUtf8(spec.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), parent);
            // A text the program sets (a blog's login error among them) is shown as written, tags and
            // entities included.
            label->setTextFormat(Qt::PlainText);
            label->setAttribute(Qt::WA_TranslucentBackground);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::Button:
            return new PressableButton(FromUtf8(spec.text), parent);
        case ControlKind::CheckBox:
            return new QCheckBox(FromUtf8(spec.text), parent);
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            TakeTextsOfAnyLength(*combo->lineEdit());
            return combo;
        }
        case ControlKind::ListView:
            return MakeListView(spec, parent);
        case ControlKind::Browser:
            if (makeBrowser) return makeBrowser(parent);
            return new QWidget(parent);
        case ControlKind::FileDialog:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

MainWindow::MainWindow(form::Dialogs& dialogs, const BrowserFactory& makeBrowser)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      tabs_(new QTabWidget(this)),
      configMenu_(new QMenu(FromUtf8(form::kConfigMenuTitle), this)) {
    setWindowTitle(FromUtf8(form::kWindowTitle));
    setFixedSize(form::kTabWidth, form::kTabHeight);
    tabs_->setObjectName(FromUtf8(form::kTabControlName));
    tabs_->setGeometry(0, 0, form::kTabWidth, form::kTabHeight);
    tabs_->tabBar()->setExpanding(false);
    ApplyTabStripSheet();
    configMenu_->addAction(FromUtf8(form::kMenuLoadConfig));
    configMenu_->addAction(FromUtf8(form::kMenuDeleteConfig));
    model_ = std::make_unique<QtControlModel>(this, tabs_, configMenu_, dialogs);
    BuildControls(makeBrowser);
    tabs_->setCurrentIndex(form::kLoginPage);
}

void MainWindow::BuildControls(const BrowserFactory& makeBrowser) {
    std::vector<QWidget*> pages;
    for (const form::PageSpec& page : form::Pages()) {
        auto* widget = new QWidget();
        widget->setObjectName(FromUtf8(page.name));
        tabs_->addTab(widget, FromUtf8(page.tabText));
        pages.push_back(widget);
    }
    for (const ControlSpec& spec : form::AllControls()) {
        if (spec.page < 0) continue;
        QWidget* widget = MakeControl(spec, pages[static_cast<size_t>(spec.page)], makeBrowser);
        if (!widget) continue;
        widget->setObjectName(FromUtf8(spec.name));
        widget->setGeometry(spec.x, spec.y - kTabStripHeight, spec.width, spec.height);
        if (spec.fontPixelHeight) widget->setFont(ButtonFont(spec.fontPixelHeight));
        model_->AddControl(spec.name, widget);
        if (spec.hidden) {
            widget->hide();
            if (spec.kind == ControlKind::EditBox && spec.multiLine)
                model_->KeepTextInModel(spec.name, text::Utf8ToCp936(spec.text));
        }
        ConnectEvents(widget, spec.name);
    }
}

void MainWindow::ConnectEvents(QWidget* widget, std::string_view name) {
    QtControlModel* model = model_.get();
    const std::string key(name);
    auto raise = [model, key](ControlEvent event) {
        return [model, key, event] { model->Raise(key, event); };
    };
    if (auto* button = dynamic_cast<PressableButton*>(widget)) {
        button->onLeftButtonDown = raise(ControlEvent::LeftButtonDown);
        connect(button, &QPushButton::clicked, this, raise(ControlEvent::Clicked));
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        connect(check, &QCheckBox::clicked, this, raise(ControlEvent::Clicked));
    } else if (auto* label = dynamic_cast<PressableLabel*>(widget)) {
        label->onLeftButtonDown = raise(ControlEvent::LeftButtonDown);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, raise(ControlEvent::ItemPicked));
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, raise(ControlEvent::TextEdited));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::returnPressed, this, raise(ControlEvent::EnterPressed));
    } else if (auto* list = qobject_cast<QTableWidget*>(widget)) {
        connect(list, &QWidget::customContextMenuRequested, this, raise(ControlEvent::RightClick));
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) PlaceControls();
}

// The form gives positions from the corner of the tab control; the style decides how tall the tab
// strip really is, so the controls are placed once the pages have their final geometry.
void MainWindow::PlaceControls() {
    placed_ = true;
    FitTabStrip();
    const QPoint pageCorner = tabs_->widget(0)->mapTo(tabs_, QPoint(0, 0));
    for (const ControlSpec& spec : form::AllControls()) {
        QWidget* widget = model_->Widget(spec.name);
        if (!widget) continue;
        int width = spec.width;
        // A label is drawn on a transparent ground: where its text runs a little past the form's
        // width, it is shown whole on one line rather than broken after its last character but one.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().contains(QChar('\n')))
            width = std::max(width, label->sizeHint().width());
        // A caption about as wide as its button gives up the style's side padding to stay whole.
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button && button->fontMetrics().horizontalAdvance(button->text()) + 16 > spec.width)
            button->setStyleSheet(QStringLiteral("QPushButton { padding-left: 0px; padding-right: 0px; }"));
        widget->setGeometry(spec.x - pageCorner.x(), spec.y - pageCorner.y(), width, spec.height);
    }
}

// The form's pages start 24 pixels below the top of the tab control. A style's paddings and borders
// make the strip taller or shorter than that, so the tab height is corrected by what is measured.
void MainWindow::FitTabStrip() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int pageTop = tabs_->widget(0)->mapTo(tabs_, QPoint(0, 0)).y();
        if (pageTop == kTabStripHeight) return;
        tabHeight_ = std::max(8, tabHeight_ - (pageTop - kTabStripHeight));
        ApplyTabStripSheet();
    }
}

void MainWindow::ApplyTabStripSheet() {
    tabs_->setStyleSheet(
        QStringLiteral("QTabWidget::pane { border: 0; top: 0; } QTabBar::tab { height: %1px; }")
            .arg(tabHeight_));
    // Lay the pages out again at once, so the next measurement sees the new strip.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(tabs_, &relayout);
    tabs_->resize(tabs_->size() + QSize(0, 1));
    tabs_->resize(form::kTabWidth, form::kTabHeight);
}

void MainWindow::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(available.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

}  // namespace app
