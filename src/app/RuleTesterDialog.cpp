/*
 * Lets the user try a collecting rule on one list page and one article page and see what each
 * stage makes of it. The rule is copied from the rule page once, when the dialog is built, and
 * both tests work on that copy. Each test turns the two test buttons off, runs on a thread of its
 * own and comes back on the window thread, where ShowList or ShowArticle turns them on again and
 * fills the widgets. The rows of the list test feed the article test, which takes its address from
 * them when none is typed.
 */
#include "app/RuleTesterDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <thread>

#include "app/QtText.h"
#include "app/RenderComparisonDialog.h"
#include "collect/CollectNames.h"
#include "collect/StatusWords.h"
#include "text/DateTimeText.h"

namespace app {
namespace {

// The limit TestList passes to TestListPage. ShowList adds whatever rows the report holds and has
// no cap of its own.
constexpr int kShownRows = 20;

// Runs `work` on a thread of its own and hands its result to `show` on the window thread, unless the
// dialog is gone by then. The application object is the context: it outlives every dialog.
template <typename Result, typename Work, typename Show>
void RunOffWindowThread(QPointer<RuleTesterDialog> dialog, Work work, Show show) {
    // The lambda is mutable so that show can be moved on into the queued call; in a const lambda
    // the same std::move would copy it.
    std::thread([dialog, work = std::move(work), show = std::move(show)]() mutable {
        // The result is held by a shared pointer, so the queued call carries the pointer and not a
        // copy of a whole report.
        auto result = std::make_shared<Result>(work());
        QMetaObject::invokeMethod(
            qApp,
            [dialog, result, show = std::move(show)] {
                // This runs on the window thread, where dialogs are also deleted, so the dialog
                // cannot vanish between the test and the call.
                if (dialog) show(*dialog, *result);
            },
            Qt::QueuedConnection);
    }).detach();
}

// Gives two lines, the address and then the status with the encoding. An empty encoding name is
// shown as GBK, read as the page stands.
QString FetchLine(const collect::FetchReport& fetch) {
    const QString encoding =
        fetch.encoding.empty() ? FromUtf8("GBK（按页面原样读取）") : ToQt(fetch.encoding);
    return FromUtf8("地址：") + ToQt(fetch.address) + FromUtf8("\n状态：") +
           ToQt(collect::StatusInWords(fetch.status)) + FromUtf8("　编码：") + encoding;
}

QString Found(bool found) {
    return FromUtf8(found ? "找到" : "没找到");
}

}  // namespace

// The rule is held as a shared pointer to const: the worker threads read the same copy without a
// lock, and it lives on in a thread that outlasts the dialog. Later edits on the rule page do not
// reach it; a new dialog is needed to test them.
RuleTesterDialog::RuleTesterDialog(QWidget* parent, form::ControlModel& window, const text::Clock& clock,
                                   collect::SourceRequests requests, collect::ContentProcessing processing,
                                   collect::PublishOptions publish)
    : QDialog(parent),
      rule_(std::make_shared<const collect::TestedRule>(collect::CopyRule(window))),
      requests_(std::move(requests)),
      processing_(std::move(processing)),
      publish_(std::move(publish)),
      clock_(clock),
      testList_(new QPushButton(FromUtf8("测试列表页"), this)),
      testArticle_(new QPushButton(FromUtf8("测试文章页"), this)),
      listSummary_(new QLabel(this)),
      rows_(new QTableWidget(0, 3, this)),
      articleAddress_(new QLineEdit(this)),
      articleSummary_(new QLabel(this)),
      title_(new QLabel(this)),
      contentText_(new QPlainTextEdit(this)),
      contentHtml_(new QPlainTextEdit(this)),
      cutHtml_(new QPlainTextEdit(this)),
      joinedHtml_(new QPlainTextEdit(this)),
      images_(new QPlainTextEdit(this)),
      tagsAndExcerpt_(new QPlainTextEdit(this)) {
    // Closing deletes the dialog, so it has to be created with new. Tests still running then find
    // their QPointer null and drop their results.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FromUtf8("测试规则"));
    resize(760, 560);
    testList_->setObjectName(FromUtf8("测试列表页"));
    testArticle_->setObjectName(FromUtf8("测试文章页"));
    listSummary_->setObjectName(FromUtf8("列表结果"));
    rows_->setObjectName(FromUtf8("列表行"));
    articleAddress_->setObjectName(FromUtf8("文章地址"));
    articleSummary_->setObjectName(FromUtf8("文章结果"));
    title_->setObjectName(FromUtf8("截取的标题"));
    contentText_->setObjectName(FromUtf8("正文文字"));
    contentHtml_->setObjectName(FromUtf8("正文HTML"));
    images_->setObjectName(FromUtf8("图片地址"));
    tagsAndExcerpt_->setObjectName(FromUtf8("标签与摘要"));
    cutHtml_->setObjectName(FromUtf8("截取的内容"));
    joinedHtml_->setObjectName(FromUtf8("合并各页"));

    // These labels show text taken from pages, such as a title. With Qt's automatic format, a
    // title holding tags could be drawn as rich text instead of showing the tags.
    for (QLabel* label : {listSummary_, articleSummary_, title_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    rows_->setHorizontalHeaderLabels({FromUtf8("序号"), FromUtf8("名称"), FromUtf8("地址")});
    rows_->horizontalHeader()->setStretchLastSection(true);
    rows_->verticalHeader()->hide();
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The address cells are read back for the article test, so they have to stay as the report
    // gave them.
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setColumnWidth(0, 48);
    rows_->setColumnWidth(1, 240);
    articleAddress_->setPlaceholderText(FromUtf8("文章地址；留空则用选中的行，没有选中则用第一行"));
    for (QPlainTextEdit* box :
         {contentText_, contentHtml_, cutHtml_, joinedHtml_, images_, tagsAndExcerpt_}) {
        box->setReadOnly(true);
        box->setUndoRedoEnabled(false);
    }
    auto* content = new QTabWidget(this);
    content->addTab(contentText_, FromUtf8("正文（文字）"));
    content->addTab(contentHtml_, FromUtf8("正文（发布的 HTML）"));
    // The stages before it, so a content rule or a next-page address that does not do what was
    // meant shows where.
    content->addTab(cutHtml_, FromUtf8("截取的内容"));
    content->addTab(joinedHtml_, FromUtf8("合并各页"));
    content->addTab(images_, FromUtf8("图片（图片本地化时下载）"));
    content->addTab(tagsAndExcerpt_, FromUtf8("标签与摘要"));

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(testList_);
    listRow->addWidget(new QLabel(FromUtf8("列表页地址和两个规则取自规则页，不会改动规则页。"), this), 1);
    auto* articleRow = new QHBoxLayout;
    articleRow->addWidget(articleAddress_, 1);
    articleRow->addWidget(testArticle_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(FromUtf8("关闭"));
    // The Close button has the reject role, so its click arrives as the rejected signal.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // The page as the browser renders it beside the fetched one: whether the site builds it with scripts.
    QPushButton* compare = buttons->addButton(FromUtf8("浏览器对比…"), QDialogButtonBox::ActionRole);
    compare->setObjectName(FromUtf8("浏览器对比"));
    connect(compare, &QPushButton::clicked, this, [this] {
        // A typed address is compared as it stands; otherwise the rule's list address is used. The
        // selected row is not looked at here, unlike in the article test.
        const std::string article = FromQt(articleAddress_->text().trimmed());
        (new RenderComparisonDialog(this, rule_->rule, requests_,
                                    article.empty() ? rule_->rule.listAddress : article))
            ->show();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listRow);
    layout->addWidget(listSummary_);
    layout->addWidget(rows_, 2);
    layout->addLayout(articleRow);
    layout->addWidget(articleSummary_);
    layout->addWidget(title_);
    layout->addWidget(content, 3);
    layout->addWidget(buttons);

    connect(testList_, &QPushButton::clicked, this, [this] { TestList(); });
    connect(testArticle_, &QPushButton::clicked, this, [this] { TestArticle(); });
}

// Covers both buttons, so a list test and an article test of the same dialog never overlap.
// Whoever passes true must make sure that ShowList or ShowArticle follows, since these two turn
// the buttons on again.
void RuleTesterDialog::SetBusy(bool busy) {
    testList_->setEnabled(!busy);
    testArticle_->setEnabled(!busy);
}

// The work captures the shared rule and a copy of the requests instead of the dialog, so it does
// not depend on the dialog still being there.
void RuleTesterDialog::TestList() {
    SetBusy(true);
    listSummary_->setText(FromUtf8("正在获取列表页…"));
    RunOffWindowThread<collect::ListTestReport>(
        this,
        [rule = rule_, requests = requests_] {
            return collect::TestListPage(rule->rule, requests, kShownRows);
        },
        [](RuleTesterDialog& dialog, const collect::ListTestReport& report) { dialog.ShowList(report); });
}

void RuleTesterDialog::ShowList(const collect::ListTestReport& report) {
    SetBusy(false);
    // Cleared before the refusal is looked at, so a refused test leaves an empty table and the
    // article test cannot pick up an address from an earlier list.
    rows_->setRowCount(0);
    if (!report.refusal.empty()) {
        listSummary_->setText(ToQt(report.refusal));
        return;
    }
    QString summary = FetchLine(report.fetch);
    if (report.pageCount > 1)
        summary += FromUtf8("\n地址中的页码范围共 %1 页，这里只试第 1 页。").arg(report.pageCount);
    // A pattern that does not compile is reported as badly written, which keeps it apart from a
    // valid one with 0 matches.
    summary += FromUtf8("\n标题规则：") + (report.titlePatternCompiles
                                               ? FromUtf8("匹配 %1 个").arg(report.titleMatches)
                                               : FromUtf8("写法有误"));
    summary += FromUtf8("　地址规则：") + (report.addressPatternCompiles
                                               ? FromUtf8("匹配 %1 个").arg(report.addressMatches)
                                               : FromUtf8("写法有误"));
    listSummary_->setText(summary);
    for (const collect::ListRowPreview& row : report.rows) {
        // The row count before the insert is the index of the new last row: with 2 rows present,
        // the new one goes in at 2. This keeps the order of the report.
        const int at = rows_->rowCount();
        rows_->insertRow(at);
        rows_->setItem(at, 0, new QTableWidgetItem(QString::number(row.number)));
        rows_->setItem(at, 1, new QTableWidgetItem(ToQt(row.title)));
        // ChosenArticleAddress reads the address from column 2, so moving the column means
        // changing it there too. The table takes ownership of the items.
        rows_->setItem(at, 2, new QTableWidgetItem(ToQt(row.address)));
    }
}

// Tries the typed address first, then the current row, then row 0. A typed address is returned
// trimmed but otherwise unchanged, while one from the table goes through QueuedAddressOf with the
// rule.
std::string RuleTesterDialog::ChosenArticleAddress() {
    if (!articleAddress_->text().trimmed().isEmpty()) return FromQt(articleAddress_->text().trimmed());
    // With no current row Qt gives -1, which becomes 0. In an empty table there is no item at row
    // 0 either, so the result is an empty string and TestArticle asks for an address.
    const int selected = rows_->currentRow() >= 0 ? rows_->currentRow() : 0;
    const QTableWidgetItem* address = rows_->item(selected, 2);
    if (!address) return {};
    return collect::QueuedAddressOf(rule_->rule, FromQt(address->text()));
}

void RuleTesterDialog::TestArticle() {
    const std::string address = ChosenArticleAddress();
    // This has to come before SetBusy: no thread is started here, so nothing would turn the
    // buttons on again.
    if (address.empty()) {
        articleSummary_->setText(FromUtf8("没有文章地址：请先测试列表页，或在上面填写一个文章地址。"));
        return;
    }
    SetBusy(true);
    articleSummary_->setText(FromUtf8("正在获取文章页…"));
    // The processing and publishing options are copied for the thread, but the clock is captured
    // by reference. It must therefore outlive the thread, which can run on after the dialog is
    // closed.
    RunOffWindowThread<collect::ArticleTestReport>(
        this,
        [rule = rule_, requests = requests_, processing = processing_, publish = publish_, address,
         &clock = clock_] {
            // The time is read on the worker thread as the test starts, not when the dialog was
            // opened.
            return collect::TestArticlePage(*rule, address, requests, processing,
                                            text::DateTimeText(clock.LocalNow(), "-", ":", 3), publish);
        },
        [](RuleTesterDialog& dialog, const collect::ArticleTestReport& report) {
            dialog.ShowArticle(report);
        });
}

// Unlike ShowList, this does not stop at a refusal: the reason goes into the summary and the
// stages below are still filled in, so the user can see how far the article got.
void RuleTesterDialog::ShowArticle(const collect::ArticleTestReport& report) {
    SetBusy(false);
    QString summary = FetchLine(report.fetch) + QChar('\n');
    // All markers go on one line, each with its name and whether it was found.
    for (const collect::MarkerReport& marker : report.markers)
        summary += FromUtf8(marker.nameUtf8) + FromUtf8("：") + Found(marker.found) + FromUtf8("　");
    summary += QChar('\n');
    if (report.pages > 1) summary += FromUtf8("共 %1 页，已合并。").arg(report.pages);
    summary += report.refusal.empty() ? FromUtf8("这篇文章可以发布。")
                                      : FromUtf8("发布时不会发送这篇文章：") + ToQt(report.refusal);
    articleSummary_->setText(summary);
    title_->setText(FromUtf8("标题：") + ToQt(report.title));
    contentText_->setPlainText(ToQtLines(report.contentText));
    contentHtml_->setPlainText(ToQtLines(report.contentHtml));
    cutHtml_->setPlainText(ToQtLines(report.cutContentHtml));
    // With 3 pages the joined text is shown, with 1 page a note that there is just one, and with 0
    // the box is emptied so that no text of an earlier test remains.
    joinedHtml_->setPlainText(report.pages > 1    ? ToQtLines(report.joinedContentHtml)
                              : report.pages == 1 ? FromUtf8("（只有一页）")
                                                  : QString());
    std::string images;
    // One address a line. The breaks are already bare LF, so the plain conversion is enough below.
    for (const std::string& address : report.images) images += address + "\n";
    images_->setPlainText(report.images.empty() ? FromUtf8("正文里没有 http 或 https 的图片。")
                                                : ToQt(images));
    // As the publishing options would send them with this article.
    QString tags = report.tags.empty() ? FromUtf8("（没有标签）") : ToQt(report.tags);
    // The note is added below the tags and does not replace them, so the user still sees what the
    // rule produced.
    if (report.tagsHeldBack) tags += FromUtf8("\n存为草稿时不发送：博客的标签云会列出草稿的标签。");
    const QString excerpt = report.excerpt.empty() ? FromUtf8("（没有摘要）") : ToQtLines(report.excerpt);
    tagsAndExcerpt_->setPlainText(FromUtf8("标签：") + tags + FromUtf8("\n\n摘要：") + excerpt);
}

}  // namespace app
