/*
 * Drives the real window the way a user would, by control name, and reads the results back from
 * its model. Text is UTF-8 on the test's side and cp936 inside the program, so it is converted on
 * each way in and out. A test usually types the rules, logs in, fetches the list, ticks rows and
 * publishes. Waiting for a run means serving window events on the test's own thread until the
 * publish button is enabled again.
 */
#include "CollectWindowFixture.h"

#include <QCoreApplication>
#include <QPushButton>
#include <ostream>
#include <thread>

#include "SourcePages.h"
#include "blog/BlogHandlers.h"
#include "collect/CollectHandlers.h"
#include "collect/CollectNames.h"
#include "text/Cp936.h"

namespace collecttest {

std::string Cp936(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}
std::string Utf8(std::string_view programText) {
    return text::Cp936ToUtf8(programText);
}

// The condition is tested before the deadline, so one that already holds succeeds whatever the
// limit. The short sleep keeps the loop from spinning, and the steady clock keeps the limit
// unaffected by changes to the system time.
bool ServeEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListRow.
void PrintTo(const ListRow& row, std::ostream* out) {
    *out << "{" << row.number << ", " << row.title << ", " << row.address << "}";
}

void CollectWindowTest::SetUp() {
    session_ = std::make_unique<blog::BlogSession>();
    dialogs_ = std::make_unique<test_support::AnsweredDialogs>();
    window_ = std::make_unique<app::MainWindow>(*dialogs_);
    window_->show();
    // The options are asked for through a call, not copied here, so a test can change them, or
    // override RunOptions, after SetUp.
    collect::InstallCollectHandlers(Model(), *session_, [this] { return RunOptions(); });
    blog::InstallBlogHandlers(Model(), *session_, {});
    // The ids match neither their positions nor a sorted order: choosing item 2 of the box must
    // send 7, and a mix-up of index and id shows.
    blog_.SetCategories({{"5", "Tech"}, {"7", "生活"}, {"3", "旅行"}});
    ServeArticles(site_);
}

// With no run in progress nothing is released, and the members go in reverse order of declaration:
// the window first, then the dialogs and the session it was set up with.
void CollectWindowTest::TearDown() {
    if (session_->RunInProgress()) {
        // A run that did not end still holds the window and the session: leave both to it.
        (void)window_.release();
        (void)dialogs_.release();
        (void)session_.release();
    }
}

void CollectWindowTest::Type(form::ControlName control, std::string_view utf8) {
    Model().SetText(control, Cp936(utf8));
}

std::string CollectWindowTest::TextOf(form::ControlName control) {
    return Utf8(Model().Text(control));
}

// Each line keeps its CR LF, and a last line without one is taken to the end of the text. Only the
// start of a line marks it as a summary.
std::string CollectWindowTest::ArticleLog() {
    const std::string log = TextOf("编辑框5");
    std::string articles;
    for (size_t from = 0, end; from < log.size(); from = end) {
        end = log.find("\r\n", from);
        end = end == std::string::npos ? log.size() : end + 2;
        const std::string line = log.substr(from, end - from);
        if (!line.starts_with("本次完成：") && !line.starts_with("已停止：")) articles += line;
    }
    return articles;
}

namespace {

// The log has its newest line on top, so each line is put in front of those before it:
// "b\r\na\r\n" gives a, b. Text after the last CR LF is left out.
std::vector<std::string> LinesOldestFirst(const std::string& log) {
    std::vector<std::string> lines;
    for (size_t from = 0, end; (end = log.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.insert(lines.begin(), log.substr(from, end - from));
    return lines;
}

}  // namespace

std::vector<std::string> CollectWindowTest::OldestFirstLines() {
    return LinesOldestFirst(TextOf("编辑框5"));
}

std::vector<std::string> CollectWindowTest::OldestFirstArticleLines() {
    return LinesOldestFirst(ArticleLog());
}

void CollectWindowTest::Click(std::string_view button) {
    auto* widget = qobject_cast<QPushButton*>(window_->Control(button));
    // A fatal assertion leaves only this method; the calling test goes on unless it checks for the
    // failure.
    ASSERT_NE(widget, nullptr) << button;
    widget->click();
}

void CollectWindowTest::TypeListRule(std::string_view titlePattern) {
    Type("编辑框9", SiteUrl(kListPath));
    Type("编辑框8", titlePattern);
    Type("编辑框12", kAddressPattern);
}

void CollectWindowTest::TypeArticleRule() {
    Type("编辑框1", kTitleLeft);
    Type("编辑框2", kTitleRight);
    Type("编辑框3", kContentLeft);
    Type("编辑框4", kContentRight);
}

void CollectWindowTest::CompleteAddresses() {
    Model().SetChecked("选择框2", true);
    Type("编辑框14", site_.BaseUrl());
    Type("编辑框21", kRelativeImageLeft);
    Type("编辑框22", kRelativeImageRight);
    Type("编辑框23", kReplacedImageLeft);
    Type("编辑框24", kReplacedImageRight);
}

void CollectWindowTest::LogIn() {
    Type("编辑框7", blog_.SiteAddress());
    Type("编辑框_帐号1", "admin");
    Type("编辑框_密码", "secret");
    // The status is read straight after the click with no events served between, so the login has
    // to finish inside the click.
    Click("按钮_登录");
    ASSERT_EQ(TextOf("标签_状态"), "登录成功！！");
    // The placeholder, then the blog's categories: item 2 is the second category.
    Model().SetComboIndex("组合框_分类", 2);
    Type("编辑框_文章标签", kTags);
    Type("编辑框_时间", kPublishTime);
}

void CollectWindowTest::FetchList() {
    Click("按钮3");
}

std::vector<ListRow> CollectWindowTest::Rows() {
    std::vector<ListRow> rows;
    const int count = Model().RowCount("超级列表框1");
    for (int row = 0; row < count; ++row) {
        rows.push_back({Utf8(Model().CellText("超级列表框1", row, 0)),
                        Utf8(Model().CellText("超级列表框1", row, 1)),
                        Utf8(Model().CellText("超级列表框1", row, 2))});
    }
    return rows;
}

// Only adds ticks: rows not named keep the state they had.
void CollectWindowTest::Tick(std::initializer_list<int> rows) {
    for (int row : rows) Model().SetRowChecked("超级列表框1", row, true);
}

std::vector<std::string> CollectWindowTest::MessagesOf(const std::function<void()>& action) {
    std::vector<std::string> messages;
    // The handler refers to the local list, so it has to be taken away again before this method
    // returns.
    Dialogs().Set({.message = [&messages](std::string_view text, form::MessageIcon) {
        messages.push_back(Utf8(text));
    }});
    action();
    Dialogs().Set({});
    return messages;
}

void CollectWindowTest::PublishAndWait() {
    Click("按钮1");
    // The click must have disabled the button by the time it returns; if the button is still
    // enabled, the wait ends at once, as though the run were over.
    ASSERT_TRUE(ServeEventsUntil([this] { return !Model().Disabled("按钮1"); })) << "the run did not end";
}

}  // namespace collecttest
