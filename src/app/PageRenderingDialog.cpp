/*
 * Edits a caller's page rendering settings through three input widgets. The constructor copies the
 * current values into the widgets, and Keep writes them back when the confirm handler runs, so
 * cancelling leaves the settings as they were. Only a reference is held, so the settings object
 * must outlive the dialog.
 */
#include "app/PageRenderingDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/DialogButtons.h"
#include "app/QtText.h"

namespace app {
namespace {

// In the order of collect::RenderedPages.
constexpr const char* kPageChoices[] = {"不用（直接获取页面）", "列表页", "文章页", "列表页和文章页"};

}  // namespace

PageRenderingDialog::PageRenderingDialog(QWidget* parent, collect::PageRendering& rendering)
    : QDialog(parent),
      rendering_(rendering),
      pages_(new QComboBox(this)),
      waitFor_(new QLineEdit(QString::fromStdString(rendering.waitFor), this)),
      timeLimit_(new QSpinBox(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FromUtf8("用浏览器打开页面"));
    pages_->setObjectName(FromUtf8("用浏览器打开"));
    for (const char* choice : kPageChoices) pages_->addItem(FromUtf8(choice));
    // The enum value is used directly as the list index and Keep casts it back, so the enum and
    // the choices have to change together.
    pages_->setCurrentIndex(static_cast<int>(rendering.pages));
    waitFor_->setObjectName(FromUtf8("等待"));
    waitFor_->setPlaceholderText(FromUtf8("CSS 选择器，如 #list a；或毫秒数，如 500"));
    timeLimit_->setObjectName(FromUtf8("时限"));
    // The range comes before the value because a spin box starts with 0 to 99 and clamps what it
    // is given: a stored 120 would otherwise turn into 99.
    timeLimit_->setRange(1, collect::kLongestRenderSeconds);
    timeLimit_->setSuffix(FromUtf8(" 秒"));
    timeLimit_->setValue(rendering.timeLimitSeconds);

    auto* form = new QFormLayout;
    form->addRow(FromUtf8("用浏览器打开："), pages_);
    form->addRow(FromUtf8("等到页面上有："), waitFor_);
    form->addRow(FromUtf8("每页时限："), timeLimit_);
    auto* note = new QLabel(FromUtf8("列表或正文由网页脚本生成时，直接获取的页面上没有它们，\n"
                                     "这时让内置浏览器打开页面、运行脚本后再截取。\n"
                                     "浏览器比直接获取慢，每页多用几十到几百毫秒；测试规则可对比两者。\n"
                                     "留空“等到页面上有”时，页面载入完成即截取。"),
                            this);
    note->setObjectName(FromUtf8("浏览器说明"));
    note->setStyleSheet(QStringLiteral("QLabel { color: #555; }"));

    // The handler always returns true, as no input is refused here.
    auto* buttons = OkCancelButtons(*this, [this] {
        Keep();
        return true;
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    setMinimumWidth(480);
}

// Spaces around the waiting text are dropped, so " 500 " is kept as "500" and a text of spaces
// only becomes empty, the case the note describes as capturing once the page has loaded.
void PageRenderingDialog::Keep() {
    rendering_.pages = static_cast<collect::RenderedPages>(pages_->currentIndex());
    rendering_.waitFor = waitFor_->text().trimmed().toStdString();
    rendering_.timeLimitSeconds = timeLimit_->value();
}

}  // namespace app
