/*
 * Shows what a plain fetch and the browser each make of one address, in two columns. Compare reads
 * the address from the edit box and starts a worker thread; the thread queues the finished
 * comparison back to the window thread, where Show fills both columns. The worker uses its own
 * copies of the rule and the requests and touches no widget, so closing the dialog meanwhile just
 * means that the result is dropped.
 */
#include "app/RenderComparisonDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <thread>

#include "app/QtText.h"
#include "collect/StatusWords.h"
#include "text/Cp936.h"

namespace app {
namespace {

QString Summary(const collect::PageView& view) {
    // Each arg call applies to its own literal before the pieces are joined, so a percent sign in
    // the status words is not taken for a placeholder. The size counts the bytes of the page as
    // held, not its characters.
    return FromUtf8("状态：") + ToQt(collect::StatusInWords(view.status)) +
           FromUtf8("　大小：%1 字节").arg(view.page.size()) +
           FromUtf8("\n标题规则匹配 %1 个　正文标记之间：").arg(view.titleMatches) +
           (view.contentFound ? FromUtf8("有内容") : FromUtf8("没有内容"));
}

}  // namespace

RenderComparisonDialog::RenderComparisonDialog(QWidget* parent, rules::Rule rule,
                                               collect::SourceRequests requests, const std::string& address)
    : QDialog(parent),
      rule_(std::move(rule)),
      requests_(std::move(requests)),
      address_(new QLineEdit(ToQt(address), this)),
      compare_(new QPushButton(FromUtf8("对比"), this)),
      fetchedSummary_(new QLabel(this)),
      renderedSummary_(new QLabel(this)),
      fetched_(new QPlainTextEdit(this)),
      rendered_(new QPlainTextEdit(this)) {
    // Closing deletes the dialog, so it has to be created with new; a comparison still running
    // finds out through its QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FromUtf8("浏览器对比"));
    resize(900, 560);
    address_->setObjectName(FromUtf8("对比地址"));
    compare_->setObjectName(FromUtf8("对比"));
    fetchedSummary_->setObjectName(FromUtf8("直接获取结果"));
    renderedSummary_->setObjectName(FromUtf8("浏览器结果"));
    fetched_->setObjectName(FromUtf8("直接获取的页面"));
    rendered_->setObjectName(FromUtf8("浏览器打开的页面"));
    for (QPlainTextEdit* box : {fetched_, rendered_}) {
        box->setReadOnly(true);
        box->setUndoRedoEnabled(false);
    }
    for (QLabel* label : {fetchedSummary_, renderedSummary_}) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(new QLabel(FromUtf8("页面地址："), this));
    addressRow->addWidget(address_, 1);
    addressRow->addWidget(compare_);
    auto* sides = new QGridLayout;
    sides->addWidget(new QLabel(FromUtf8("直接获取"), this), 0, 0);
    sides->addWidget(new QLabel(FromUtf8("用浏览器打开（运行脚本之后）"), this), 0, 1);
    sides->addWidget(fetchedSummary_, 1, 0);
    sides->addWidget(renderedSummary_, 1, 1);
    sides->addWidget(fetched_, 2, 0);
    sides->addWidget(rendered_, 2, 1);
    sides->setRowStretch(2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(FromUtf8("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(addressRow);
    layout->addLayout(sides, 1);
    layout->addWidget(buttons);
    connect(compare_, &QPushButton::clicked, this, [this] { Compare(); });
    // An empty address starts nothing and leaves the box for the user to fill in.
    if (!address.empty()) Compare();
}

void RenderComparisonDialog::Compare() {
    // The button stays off until Show turns it on again, so one dialog has one comparison running
    // at a time.
    compare_->setEnabled(false);
    fetchedSummary_->setText(FromUtf8("正在获取…"));
    renderedSummary_->setText(FromUtf8("正在用浏览器打开…"));
    QPointer<RenderComparisonDialog> dialog = this;
    // The captures are evaluated on the window thread before the new thread starts, which is why
    // the edit box can be read among them.
    std::thread([dialog, rule = rule_, requests = requests_, address = FromQt(address_->text().trimmed())] {
        auto comparison = std::make_shared<collect::PageComparison>(
            collect::ComparePlainAndRendered(rule, address, requests));
        QMetaObject::invokeMethod(
            qApp,
            [dialog, comparison] {
                // The dialog is deleted on this same thread, so it cannot go away between the test
                // and the call.
                if (dialog) dialog->Show(*comparison);
            },
            Qt::QueuedConnection);
    }).detach();
}

void RenderComparisonDialog::Show(const collect::PageComparison& comparison) {
    compare_->setEnabled(true);
    fetchedSummary_->setText(Summary(comparison.fetched));
    renderedSummary_->setText(Summary(comparison.rendered));
    // Setting the text replaces the whole box, so a second comparison leaves nothing of the first.
    fetched_->setPlainText(ToQtLines(comparison.fetched.page));
    rendered_->setPlainText(ToQtLines(comparison.rendered.page));
}

}  // namespace app
