/*
 * Shows the publishing records in a table and changes them on request. The constructor builds and
 * connects the widgets, then opens the history file and fills the table and the blog list. Typing
 * in the filter runs a new query and fills the table again. The row actions go through
 * SelectedIds, which reads the record ids that Reload stored in the cells, and forgetting then
 * refreshes both table and blog list. The state label is shared by the record count, the retry
 * result and the opening error, so the last writer wins.
 */
#include "app/HistoryDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "app/QtText.h"
#include "history/PublishIntents.h"

namespace app {
namespace {

// The values serve as table column indexes, and kColumns is their count. The heading labels and
// the texts array in Reload must keep this same order.
enum Column { kTime, kBlog, kTitle, kSource, kAnswer, kColumns };
// Limit handed to Newest for one fill. At five cells a row, 5000 entries already mean 25,000 table
// items.
constexpr int kShownEntries = 5000;

}  // namespace

HistoryDialog::HistoryDialog(QWidget* parent, const std::filesystem::path& historyFile)
    : QDialog(parent),
      filter_(new QLineEdit(this)),
      entries_(new QTableWidget(0, kColumns, this)),
      blogs_(new QComboBox(this)),
      state_(new QLabel(this)) {
    // Closing deletes the dialog, so it has to be created with new and not used by its caller
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FromUtf8("发布历史"));
    resize(720, 480);
    filter_->setObjectName(FromUtf8("历史筛选"));
    entries_->setObjectName(FromUtf8("历史列表"));
    blogs_->setObjectName(FromUtf8("历史博客"));
    state_->setObjectName(FromUtf8("历史状态"));
    filter_->setPlaceholderText(FromUtf8("筛选：博客、标题或来源地址中含有的文字"));
    filter_->setClearButtonEnabled(true);
    entries_->setHorizontalHeaderLabels(
        {FromUtf8("时间"), FromUtf8("博客"), FromUtf8("标题"), FromUtf8("来源地址"), FromUtf8("博客的回答")});
    entries_->verticalHeader()->hide();
    entries_->setWordWrap(false);
    entries_->setSelectionBehavior(QAbstractItemView::SelectRows);
    entries_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    entries_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entries_->horizontalHeader()->setStretchLastSection(true);

    auto* forgetSelected = new QPushButton(FromUtf8("忘记选中的记录"), this);
    forgetSelected->setObjectName(FromUtf8("忘记选中的记录"));
    auto* retry = new QPushButton(FromUtf8("重试选中的失败网址"), this);
    retry->setObjectName(FromUtf8("重试选中的失败网址"));
    retry->setToolTip(FromUtf8("来源页面失败 3 次的网址会被跳过；重试后下次发布时再试一次"));
    auto* forgetBlog = new QPushButton(FromUtf8("忘记此博客的全部记录"), this);
    forgetBlog->setObjectName(FromUtf8("忘记此博客的全部记录"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(FromUtf8("关闭"));

    auto* forgetRow = new QHBoxLayout;
    forgetRow->addWidget(forgetSelected);
    forgetRow->addWidget(retry);
    forgetRow->addStretch(1);
    forgetRow->addWidget(blogs_, 1);
    forgetRow->addWidget(forgetBlog);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(state_);
    layout->addWidget(entries_, 1);
    layout->addLayout(forgetRow);
    layout->addWidget(buttons);

    connect(filter_, &QLineEdit::textChanged, this, [this] { Reload(); });
    connect(forgetSelected, &QPushButton::clicked, this, [this] { ForgetSelected(); });
    connect(retry, &QPushButton::clicked, this, [this] { RetrySelected(); });
    connect(forgetBlog, &QPushButton::clicked, this, [this] { ForgetBlog(); });
    // The Close button has the reject role, so pressing it emits rejected rather than accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    // Returning here skips Reload, which would replace the error text with a record count. Only
    // closing the dialog is left enabled.
    if (!history_.Open(historyFile)) {
        state_->setText(FromUtf8("发布历史无法打开（可能正被占用、已损坏或所在的文件夹不能写入）。"));
        // The list type is spelled out because the pointers have different widget types, from
        // which no common type would be deduced.
        for (QWidget* widget :
             std::initializer_list<QWidget*>{filter_, forgetSelected, retry, forgetBlog, blogs_})
            widget->setEnabled(false);
        return;
    }
    Reload();
    ReloadBlogs();
}

void HistoryDialog::Reload() {
    const std::vector<history::HistoryEntry> entries =
        history_.Newest(FromQt(filter_->text()), kShownEntries);
    // Going down to zero rows deletes the old items and drops the selection. Without this,
    // selected row positions would carry over to whatever entries the new filter puts there.
    entries_->setRowCount(0);
    entries_->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
        const history::HistoryEntry& entry = entries[static_cast<size_t>(row)];
        const QString texts[kColumns] = {ToQt(entry.time), ToQt(entry.blog), ToQt(entry.title),
                                         ToQt(entry.source), ToQt(entry.answer)};
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setToolTip(texts[column]);
            // Only the time cell carries the record id, and SelectedIds reads it from that column.
            if (column == kTime) item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(entry.id));
            entries_->setItem(row, column, item);
        }
    }
    // Each column as wide as its texts and its heading, the list scrolling sideways: nothing is cut.
    entries_->resizeColumnsToContents();
    state_->setText(FromUtf8("共 %1 条记录，最新的在最上面。").arg(entries.size()));
}

// The blogs do not depend on the filter: read again only when entries were forgotten.
void HistoryDialog::ReloadBlogs() {
    // Clearing the box loses the choice, so it is looked up again by text. If that blog has just
    // been forgotten, findText gives -1 and the first remaining blog stays current.
    const QString chosenBlog = blogs_->currentText();
    blogs_->clear();
    for (const std::string& blog : history_.Blogs()) blogs_->addItem(ToQt(blog));
    if (const int index = blogs_->findText(chosenBlog); index >= 0) blogs_->setCurrentIndex(index);
}

std::vector<long long> HistoryDialog::SelectedIds() const {
    // A selected row yields one index per column, so two rows give ten indexes. The set reduces
    // them to two row numbers, in order from top to bottom.
    std::set<int> rows;
    for (const QModelIndex& index : entries_->selectionModel()->selectedIndexes()) rows.insert(index.row());
    std::vector<long long> ids;
    for (int row : rows)
        if (const QTableWidgetItem* item = entries_->item(row, kTime))
            ids.push_back(item->data(Qt::UserRole).toLongLong());
    return ids;
}

void HistoryDialog::ForgetSelected() {
    const std::vector<long long> ids = SelectedIds();
    if (ids.empty()) return;
    history_.Forget(ids);
    Reload();
    ReloadBlogs();
}

// The table is not reloaded, so the selection stays and the result message is not overwritten by
// the count.
void HistoryDialog::RetrySelected() {
    const std::vector<long long> ids = SelectedIds();
    if (ids.empty()) return;
    const bool done = history::PublishIntents(history_).RetryFailures(ids);
    state_->setText(done ? FromUtf8("选中的网址下次发布时会再试。")
                         : FromUtf8("发布历史无法写入，没有改变。"));
}

void HistoryDialog::ForgetBlog() {
    // The index is -1 when the list holds no blogs. Otherwise the blog chosen in the box counts,
    // whatever the filter or the table selection.
    if (blogs_->currentIndex() < 0) return;
    history_.ForgetBlog(FromQt(blogs_->currentText()));
    Reload();
    ReloadBlogs();
}

}  // namespace app
