#pragma once
// The real window offscreen with the collect and blog handlers installed, a source site and a fake
// blog on loopback, and the steps a user takes: type a rule, press a button, wait for a run.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainWindow.h"
#include "blog/BlogSession.h"
#include "collect/BatchPublisher.h"
#include "support/DialogAnswers.h"
#include "support/FakeEmlog.h"
#include "support/FakeSourceSite.h"

namespace collecttest {

// Program text from UTF-8, and back.
std::string Cp936(std::string_view utf8);
std::string Utf8(std::string_view programText);

// Serves window events until `done` holds or the time is up; false when the time ran out.
bool ServeEventsUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(30));

struct ListRow {
    std::string number, title, address;  // UTF-8
    bool operator==(const ListRow&) const = default;
};
void PrintTo(const ListRow& row, std::ostream* out);

class CollectWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    form::ControlModel& Model() { return window_->Model(); }
    app::MainWindow& Window() { return *window_; }

    // Sets a box's text from UTF-8, as typed.
    void Type(form::ControlName control, std::string_view utf8);
    std::string TextOf(form::ControlName control);  // UTF-8
    // The log of 编辑框5 without the summary line each run ends with: the articles' lines.
    std::string ArticleLog();
    // The lines of the log, or of the articles' log, without their CR LF, oldest first.
    std::vector<std::string> OldestFirstLines();
    std::vector<std::string> OldestFirstArticleLines();
    // Clicks the real button (a disabled one ignores the click, as for a user).
    void Click(std::string_view button);

    void TypeListRule(std::string_view titlePattern);
    void TypeArticleRule();
    // 选择框2 on with the site as the prefix, and the image markers typed.
    void CompleteAddresses();
    void LogIn();
    void FetchList();  // presses 按钮3
    std::vector<ListRow> Rows();
    void Tick(std::initializer_list<int> rows);
    // Runs the action with every message box answered; their texts (UTF-8) in the order shown.
    std::vector<std::string> MessagesOf(const std::function<void()>& action);
    // Presses 按钮1 and serves events until it is enabled again; fails the test when it stays off.
    void PublishAndWait();

    std::string SiteUrl(std::string_view path) const { return site_.Url(path); }

    testsupport::FakeSourceSite site_;
    testsupport::FakeEmlog blog_;
    // What each press of 按钮1 (and 按钮3, for its User-Agent) gets; set before the press.
    collect::BatchRunOptions runOptions_;
    virtual collect::BatchRunOptions RunOptions() { return runOptions_; }

private:
    // All three are released, not destroyed, when a run outlives its test: the worker still uses them.
    std::unique_ptr<blog::BlogSession> session_;
    std::unique_ptr<test_support::AnsweredDialogs> dialogs_;
    std::unique_ptr<app::MainWindow> window_;

protected:
    blog::BlogSession& Session() { return *session_; }
    // What the window's dialogs answer; nothing set, they cancel, see nothing or take the default.
    test_support::AnsweredDialogs& Dialogs() { return *dialogs_; }
};

inline constexpr std::string_view kTags = "标签一,tag2";
inline constexpr std::string_view kPublishTime = "2021-03-04 05:06:07";
// Category ids out of list order: the number sent must be the chosen option's own.
inline constexpr std::string_view kChosenCategoryId = "7";

}  // namespace collecttest
