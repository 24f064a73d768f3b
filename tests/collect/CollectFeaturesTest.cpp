// The collector's features as the user meets them in the window: the "工具" menu, the progress strip
// with "停止", the settings dialog, the history dialog and the rule tester.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "CollectWindowFixture.h"
#include "SourcePages.h"
#include "accounts/ApiKeys.h"
#include "app/CollectFeatures.h"
#include "app/PublishingStrip.h"
#include "form/DataDirectory.h"
#include "history/PublishHistory.h"
#include "history/PublishIntents.h"
#include "support/FakeSourceSite.h"
#include "support/ScriptedServer.h"
#include "support/TemporaryHome.h"

namespace collecttest {
namespace {

namespace fs = std::filesystem;

// Takes pointer and length, so a view needs no terminating null; the bytes must be UTF-8, as the
// literals here are.
QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

class CollectFeaturesTest : public CollectWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.Create("quillmere-collect-features"));
        fs::create_directories(home_.Root() / "run");
        features_.dataFolder = form::FoldersOfProgramIn(home_.Root() / "run").data;
        CollectWindowTest::SetUp();
        app::InstallCollectFeatures(Window(), features_);
    }
    collect::BatchRunOptions RunOptions() override { return app::BatchRunOptionsFor(features_); }

    QMenu* ToolsMenu() {
        auto* tools = Window().Tabs()->findChild<QToolButton*>(Q(app::kToolsButtonName));
        return tools ? tools->menu() : nullptr;
    }
    // Picks the menu item and gives back the dialog it opened.
    QDialog* Open(const char* item) {
        for (QAction* action : ToolsMenu()->actions())
            if (action->text() == Q(item)) action->trigger();
        QCoreApplication::processEvents();
        for (QDialog* dialog : Window().findChildren<QDialog*>())
            if (dialog->isVisible()) return dialog;
        return nullptr;
    }
    template <typename Widget>
    Widget* In(QWidget* dialog, std::string_view name) {
        auto* widget = dialog->findChild<Widget*>(Q(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // With QUILLMERE_SCREENSHOT_DIR set, the dialog as the user sees it, to look at.
    static void SaveScreenshot(QWidget* dialog, const char* name) {
        if (const char* folder = std::getenv("QUILLMERE_SCREENSHOT_DIR")) {
            QCoreApplication::processEvents();
            dialog->grab().save(QString("%1/%2.png").arg(folder, name));
        }
    }
    QProgressBar* Bar() { return Window().findChild<QProgressBar*>(Q(app::kStripProgressName)); }
    QPushButton* StopButton() { return Window().findChild<QPushButton*>(Q(app::kStripStopName)); }

    test_support::TemporaryHome home_;
    // Filled by InstallCollectFeatures and changed in place when the settings dialog is confirmed,
    // which is why tests can read the user's choices straight from it.
    app::CollectFeatureState features_;
};

TEST_F(CollectFeaturesTest, TheToolsMenuAndTheStripKeepTheWindowAsItWas) {
    ASSERT_NE(ToolsMenu(), nullptr);
    QStringList items;
    for (QAction* action : ToolsMenu()->actions()) items << action->text();
    EXPECT_EQ(items, (QStringList{Q("测试规则…"), Q("发布历史…"), Q("采集设置…"), Q("内容处理…"),
                                  Q("发布选项…"), Q("用浏览器打开页面…")}));
    EXPECT_EQ(Window().size(), QSize(688, 480));
    EXPECT_EQ(Window().Tabs()->count(), 5);
    // In the tab strip, right of the last tab, inside the window.
    auto* tools = Window().Tabs()->findChild<QToolButton*>(Q(app::kToolsButtonName));
    const QRect toolsRect(tools->mapTo(&Window(), QPoint(0, 0)), tools->size());
    QTabBar* tabBar = Window().Tabs()->tabBar();
    const QRect lastTab(tabBar->mapTo(&Window(), tabBar->tabRect(4).topLeft()), tabBar->tabRect(4).size());
    EXPECT_TRUE(tools->isVisible());
    EXPECT_TRUE(QRect(QPoint(0, 0), Window().size()).contains(toolsRect));
    EXPECT_GT(toolsRect.left(), lastTab.right());
    EXPECT_LE(toolsRect.bottom(), 23);

    Model().SetCurrentPage(4);
    QCoreApplication::processEvents();
    ASSERT_NE(Bar(), nullptr);
    ASSERT_NE(StopButton(), nullptr);
    const QRect strip(Bar()->mapTo(Window().Tabs(), QPoint(0, 0)), Bar()->size());
    const QRect stop(StopButton()->mapTo(Window().Tabs(), QPoint(0, 0)), StopButton()->size());
    for (const QRect& part : {strip, stop}) {
        EXPECT_GE(part.top(), 24);
        EXPECT_LE(part.bottom(), 39);
        for (const char* box : {"编辑框6", "编辑框5"}) {
            const QRect boxRect(Window().Control(box)->mapTo(Window().Tabs(), QPoint(0, 0)),
                                Window().Control(box)->size());
            EXPECT_FALSE(part.intersects(boxRect)) << box;
        }
    }
    EXPECT_FALSE(StopButton()->isEnabled());
    EXPECT_EQ(Bar()->text(), "");
}

// "停止" pressed while the second of four articles is fetched: that one is finished, the other two
// leave the queue, the strip shows where the run ended and 按钮1 comes back.
TEST_F(CollectFeaturesTest, StopInTheStripEndsTheRunAfterTheArticleInHand) {
    LogIn();
    TypeArticleRule();
    testsupport::ScriptedServer source;
    source.Handle([](const testsupport::RawRequest& request) -> testsupport::Reply {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return testsupport::Respond(
            "200 OK", "<h1 class=\"title\">" + request.target + "</h1><div id=\"content\">c</div>");
    });
    std::vector<std::string> queue;
    std::string queueText;
    for (const char* path : {"/1", "/2", "/3", "/4"}) {
        queue.push_back(source.BaseUrl() + path);
        queueText += queue.back() + "\r\n";
    }
    Type("编辑框6", queueText);
    bool stopEnabledDuringRun = false;
    QObject::connect(Bar(), &QProgressBar::valueChanged, Bar(), [&](int value) {
        if (value != 1) return;
        stopEnabledDuringRun = StopButton()->isEnabled();
        StopButton()->click();
    });
    PublishAndWait();

    EXPECT_TRUE(stopEnabledDuringRun);
    EXPECT_EQ(TextOf("编辑框6"), "");
    EXPECT_EQ(blog_.SavedArticles().size(), 2u);
    ASSERT_TRUE(ServeEventsUntil([this] {
        return !StopButton()->isEnabled() && Bar()->text() == Q("已发布 2/4，失败 0，跳过 0");
    })) << Bar()->text().toStdString();
    EXPECT_TRUE(TextOf("编辑框5").starts_with("已停止：成功 2，失败 0，跳过 0，未处理 2，用时 "));
}

TEST_F(CollectFeaturesTest, TheSettingsDialogKeepsWhatTheUserChoseInItsFile) {
    QDialog* dialog = Open(app::kMenuSettings);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(In<QCheckBox>(dialog, "跳过已发布的文章")->isChecked());
    auto* duplicates = In<QComboBox>(dialog, "重复判断");
    EXPECT_EQ(duplicates->currentText(), Q("网址和标题"));
    EXPECT_EQ(duplicates->count(), 3);
    duplicates->setCurrentIndex(duplicates->findText(Q("网址标题和内容")));
    EXPECT_FALSE(In<QCheckBox>(dialog, "发布前向博客查询同名文章")->isChecked());
    In<QCheckBox>(dialog, "发布前向博客查询同名文章")->setChecked(true);
    SaveScreenshot(dialog, "collect-settings-dialog");
    In<QCheckBox>(dialog, "跳过已发布的文章")->setChecked(false);
    // They mean nothing while nothing is skipped.
    EXPECT_FALSE(duplicates->isEnabled());
    EXPECT_FALSE(In<QCheckBox>(dialog, "发布前向博客查询同名文章")->isEnabled());
    In<QDoubleSpinBox>(dialog, "最短间隔")->setValue(1.5);
    In<QDoubleSpinBox>(dialog, "最长间隔")->setValue(3);
    In<QLineEdit>(dialog, "User-Agent")->setText(Q("采集/2.0"));
    EXPECT_FALSE(In<QCheckBox>(dialog, "图片本地化")->isChecked());
    In<QCheckBox>(dialog, "图片本地化")->setChecked(true);
    In<QPushButton>(dialog, "确定")->click();
    QCoreApplication::processEvents();

    const collect::CollectSettings chosen{.skipPublished = false,
                                          .duplicates = collect::DuplicateCheck::AddressTitleAndContent,
                                          .askBlogForTitle = true,
                                          .pauseMinSeconds = 1.5,
                                          .pauseMaxSeconds = 3,
                                          .userAgent = Cp936("采集/2.0"),
                                          .localiseImages = true};
    EXPECT_EQ(features_.settings, chosen);
    EXPECT_EQ(collect::ReadCollectSettings(home_.Root() / "run" / "data" / "collect.ini"), chosen);
    EXPECT_EQ(RunOptions().settings, chosen);

    // Read at start: a new window shows the file's settings.
    app::CollectFeatureState restarted;
    restarted.dataFolder = features_.dataFolder;
    app::InstallCollectFeatures(Window(), restarted);
    EXPECT_EQ(restarted.settings, chosen);
}

TEST_F(CollectFeaturesTest, ThePublishOptionsDialogKeepsWhatWasChosenForTheNextRun) {
    Session().SetSiteAddress(blog_.SiteAddress());
    features_.session = &Session();
    QDialog* dialog = Open(app::kMenuPublishOptions);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), Q("发布选项"));
    EXPECT_TRUE(In<QLabel>(dialog, "草稿说明")->text().contains(Q("标签")));
    EXPECT_TRUE(In<QLabel>(dialog, "日期说明")->text().contains(Q("6.x")));
    EXPECT_FALSE(In<QLineEdit>(dialog, "开始时间")->isEnabled());
    In<QComboBox>(dialog, "状态")->setCurrentIndex(1);
    In<QCheckBox>(dialog, "分时发布")->setChecked(true);
    In<QSpinBox>(dialog, "最短间隔分钟")->setValue(10);
    In<QSpinBox>(dialog, "最长间隔分钟")->setValue(20);
    In<QLineEdit>(dialog, "开始时间")->setText(Q("2027-02-30 08:00"));
    In<QLineEdit>(dialog, "固定标签")->setText(Q("甲,乙"));
    In<QComboBox>(dialog, "摘要")->setCurrentIndex(1);
    In<QSpinBox>(dialog, "摘要字数")->setValue(40);
    In<QComboBox>(dialog, "封面")->setCurrentIndex(1);
    In<QCheckBox>(dialog, "用 API 发布")->setChecked(true);
    In<QLineEdit>(dialog, "API 密钥")->setText("78db8be0d654d76fe61473fc81c6a3e9");
    // A start that is no real moment keeps the dialog open and changes nothing.
    In<QPushButton>(dialog, "确定")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(In<QLabel>(dialog, "选项问题")->isVisible());
    EXPECT_EQ(features_.publishOptions, collect::PublishOptions{});

    In<QLineEdit>(dialog, "开始时间")->setText(Q("2027-02-28 08:00"));
    In<QPushButton>(dialog, "确定")->click();
    QCoreApplication::processEvents();
    const collect::PublishOptions chosen{.status = collect::PublishStatus::Draft,
                                         .spread = collect::SpreadMinutes{10, 20},
                                         .start = "2027-02-28 08:00",
                                         .fixedTags = Cp936("甲,乙"),
                                         .excerpt = collect::ExcerptSource::FirstCharacters,
                                         .excerptLength = 40,
                                         .cover = collect::CoverSource::FirstImage,
                                         .useApi = true};
    EXPECT_EQ(features_.publishOptions, chosen);
    EXPECT_EQ(RunOptions().publish, chosen);
    // The key is the blog's, sealed in its own file, and goes with the run.
    EXPECT_EQ(accounts::RememberedApiKey(accounts::ApiKeyFile(features_.dataFolder), blog_.SiteAddress()),
              "78db8be0d654d76fe61473fc81c6a3e9");
    EXPECT_EQ(RunOptions().apiKey, "78db8be0d654d76fe61473fc81c6a3e9");
    EXPECT_EQ(test_support::ReadBytes(home_.Root() / "run" / "data" / "apikeys.ini").find("78db8be0"),
              std::string::npos);

    // Opened again, it shows them.
    dialog = Open(app::kMenuPublishOptions);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(In<QComboBox>(dialog, "状态")->currentIndex(), 1);
    EXPECT_EQ(In<QLineEdit>(dialog, "开始时间")->text(), Q("2027-02-28 08:00"));
    EXPECT_EQ(In<QSpinBox>(dialog, "最长间隔分钟")->value(), 20);
    EXPECT_TRUE(In<QCheckBox>(dialog, "用 API 发布")->isChecked());
    EXPECT_EQ(In<QLineEdit>(dialog, "API 密钥")->text(), "");  // never shown again
    dialog->close();
}

TEST_F(CollectFeaturesTest, ThePageRenderingDialogKeepsItsChoiceForTheNextRunAndListFetch) {
    QDialog* dialog = Open(app::kMenuPageRendering);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), Q("用浏览器打开页面"));
    EXPECT_EQ(In<QSpinBox>(dialog, "时限")->value(), 10);
    In<QComboBox>(dialog, "用浏览器打开")->setCurrentIndex(3);
    In<QLineEdit>(dialog, "等待")->setText(Q("  #list a  "));
    In<QSpinBox>(dialog, "时限")->setValue(30);
    SaveScreenshot(dialog, "page-rendering-dialog");
    In<QPushButton>(dialog, "确定")->click();
    QCoreApplication::processEvents();
    const collect::PageRendering chosen{
        .pages = collect::RenderedPages::Both, .waitFor = "#list a", .timeLimitSeconds = 30};
    EXPECT_EQ(features_.rendering, chosen);
    EXPECT_EQ(RunOptions().rendering, chosen);

    dialog = Open(app::kMenuPageRendering);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(In<QComboBox>(dialog, "用浏览器打开")->currentIndex(), 3);
    In<QComboBox>(dialog, "用浏览器打开")->setCurrentIndex(0);
    dialog->close();
    EXPECT_EQ(features_.rendering, chosen) << "closing without 确定 keeps the choice";
}

// A list its script writes: the fetched page holds none of its links, the rendered one all three.
TEST_F(CollectFeaturesTest, TheRuleTesterShowsTheRenderedPageBesideTheFetchedOne) {
    ::setenv("QUILLMERE_RENDER_HELPER", QUILLMERE_RENDER_PROGRAM, 1);
    testsupport::FakeSourceSite site;
    site.SetPage("/list.html",
                 "<html><head><meta charset=\"utf-8\"></head><body><ul id=\"list\"></ul><script>"
                 "setTimeout(function () { ['甲', '乙', '丙'].forEach(function (title, i) {"
                 "  var a = document.createElement('a'); a.href = '/a' + i + '.html'; a.textContent = title;"
                 "  document.getElementById('list').appendChild(a); }); }, 200);</script></body></html>");
    Type("编辑框9", site.Url("/list.html"));
    Type("编辑框8", "<a href=\"[^\"]*\">(.*?)</a>");
    features_.rendering = {.pages = collect::RenderedPages::Lists, .waitFor = "#list a"};
    QDialog* tester = Open(app::kMenuRuleTester);
    ASSERT_NE(tester, nullptr);
    In<QPushButton>(tester, "浏览器对比")->click();
    QDialog* comparison = nullptr;
    for (QDialog* child : tester->findChildren<QDialog*>())
        if (child->windowTitle() == Q("浏览器对比")) comparison = child;
    ASSERT_NE(comparison, nullptr);
    auto* rendered = In<QLabel>(comparison, "浏览器结果");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!rendered->text().contains(Q("标题规则")) && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(rendered->text().contains(Q("标题规则匹配 3 个"))) << rendered->text().toStdString();
    EXPECT_TRUE(In<QLabel>(comparison, "直接获取结果")->text().contains(Q("标题规则匹配 0 个")));
    EXPECT_TRUE(In<QPlainTextEdit>(comparison, "浏览器打开的页面")->toPlainText().contains(Q(">丙</a>")));
    EXPECT_FALSE(In<QPlainTextEdit>(comparison, "直接获取的页面")->toPlainText().contains(Q(">丙</a>")));
    EXPECT_EQ(Window().Model().Text("编辑框9"), site.Url("/list.html"))
        << "the rule's boxes stay as they were";
    SaveScreenshot(comparison, "rule-tester-browser-comparison");
    comparison->close();
    SaveScreenshot(tester, "rule-tester-with-comparison-button");
}

TEST_F(CollectFeaturesTest, TheHistoryDialogListsNewestFirstFiltersAndForgets) {
    {
        history::PublishHistory history;
        ASSERT_TRUE(history.Open(history::DefaultHistoryFile()));
        for (const char* source : {"http://src/a", "http://src/b", "http://src/c"})
            history.Record({.blog = "http://one",
                            .source = source,
                            .title = Cp936("标题"),
                            .time = "2026-01-01 00:00:00",
                            .saved = true,
                            .answer = "ok"});
        history.Record({.blog = "http://two",
                        .source = "http://src/d",
                        .title = "t",
                        .time = "t",
                        .saved = true,
                        .answer = "ok"});
    }
    QDialog* dialog = Open(app::kMenuHistory);
    ASSERT_NE(dialog, nullptr);
    auto* list = In<QTableWidget>(dialog, "历史列表");
    auto sources = [list] {
        QStringList shown;
        for (int row = 0; row < list->rowCount(); ++row) shown << list->item(row, 3)->text();
        return shown;
    };
    EXPECT_EQ(sources(), (QStringList{"http://src/d", "http://src/c", "http://src/b", "http://src/a"}));
    EXPECT_EQ(list->item(1, 2)->text(), Q("标题"));

    In<QLineEdit>(dialog, "历史筛选")->setText("src/b");
    EXPECT_EQ(sources(), QStringList{"http://src/b"});
    In<QLineEdit>(dialog, "历史筛选")->clear();

    list->selectRow(1);  // c
    In<QPushButton>(dialog, "忘记选中的记录")->click();
    EXPECT_EQ(sources(), (QStringList{"http://src/d", "http://src/b", "http://src/a"}));

    // An address that failed at its source: a retry lets its failures go, the entries stay.
    {
        history::PublishHistory history;
        ASSERT_TRUE(history.Open(history::DefaultHistoryFile()));
        history::PublishIntents intents(history);
        for (int run = 0; run < 3; ++run) intents.RecordSourceFailure("http://one", "http://src/gone", "404");
    }
    In<QLineEdit>(dialog, "历史筛选")->setText("src/gone");
    ASSERT_EQ(list->rowCount(), 3);
    list->selectRow(0);
    In<QPushButton>(dialog, "重试选中的失败网址")->click();
    EXPECT_EQ(In<QLabel>(dialog, "历史状态")->text(), Q("选中的网址下次发布时会再试。"));
    EXPECT_EQ(list->rowCount(), 3);
    {
        history::PublishHistory history;
        ASSERT_TRUE(history.Open(history::DefaultHistoryFile()));
        EXPECT_EQ(history::PublishIntents(history).SourceFailures("http://one", "http://src/gone"), 0);
    }
    In<QLineEdit>(dialog, "历史筛选")->clear();
    SaveScreenshot(dialog, "history-dialog-retry");

    auto* blogs = In<QComboBox>(dialog, "历史博客");
    blogs->setCurrentIndex(blogs->findText("one"));
    In<QPushButton>(dialog, "忘记此博客的全部记录")->click();
    EXPECT_EQ(sources(), QStringList{"http://src/d"});
    history::PublishHistory history;
    ASSERT_TRUE(history.Open(history::DefaultHistoryFile()));
    EXPECT_FALSE(history.WasSaved("http://one", "http://src/a"));
    EXPECT_TRUE(history.WasSaved("http://two", "http://src/d"));
}

TEST_F(CollectFeaturesTest, TheRuleTesterShowsWhatTheRuleFindsAndChangesNothing) {
    TypeListRule(kTitlePattern);
    TypeArticleRule();
    CompleteAddresses();
    Type("编辑框2", "</h2>");  // the title's right marker is missing from the pages
    features_.publishOptions = {
        .fixedTags = Cp936("甲,乙"), .excerpt = collect::ExcerptSource::FirstCharacters, .excerptLength = 3};
    QDialog* dialog = Open(app::kMenuRuleTester);
    ASSERT_NE(dialog, nullptr);

    In<QPushButton>(dialog, "测试列表页")->click();
    auto* rows = In<QTableWidget>(dialog, "列表行");
    ASSERT_TRUE(ServeEventsUntil([&] { return rows->rowCount() == 3; }));
    const QString list = In<QLabel>(dialog, "列表结果")->text();
    EXPECT_TRUE(list.contains(Q("标题规则：匹配 3 个"))) << list.toStdString();
    EXPECT_TRUE(list.contains(Q("地址规则：匹配 3 个"))) << list.toStdString();
    EXPECT_TRUE(list.contains("状态：200（成功）")) << list.toStdString();
    EXPECT_EQ(rows->item(0, 1)->text(), Q(kListTitles[0]));

    rows->selectRow(1);
    In<QPushButton>(dialog, "测试文章页")->click();
    auto* article = In<QLabel>(dialog, "文章结果");
    ASSERT_TRUE(ServeEventsUntil([&] { return article->text().contains(Q("编码")); }));
    const QString found = article->text();
    EXPECT_TRUE(found.contains(SiteUrl(kArticlePaths[1]).c_str())) << found.toStdString();
    EXPECT_TRUE(found.contains(Q("标题左：找到"))) << found.toStdString();
    EXPECT_TRUE(found.contains(Q("标题右：没找到"))) << found.toStdString();
    EXPECT_TRUE(found.contains(Q("内容左：找到"))) << found.toStdString();
    EXPECT_TRUE(found.contains(Q("发布时不会发送这篇文章：没有截取到标题"))) << found.toStdString();
    EXPECT_TRUE(found.contains("UTF-8")) << found.toStdString();
    EXPECT_EQ(In<QPlainTextEdit>(dialog, "正文HTML")->toPlainText(),
              Q(ArticleTwoContent()).replace("\r\n", "\n"));
    EXPECT_EQ(In<QPlainTextEdit>(dialog, "图片地址")->toPlainText(), Q("正文里没有 http 或 https 的图片。"));
    EXPECT_EQ(In<QPlainTextEdit>(dialog, "标签与摘要")->toPlainText(), Q("标签：甲,乙\n\n摘要：第二篇"));

    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(TextOf("编辑框2"), "</h2>");
    EXPECT_TRUE(blog_.SavedArticles().empty());
}

// Closed while its page is still on the way: the window goes on, and the late answer is dropped.
TEST_F(CollectFeaturesTest, TheRuleTesterCanBeClosedMidFetch) {
    testsupport::ScriptedServer slow;
    slow.Answer(testsupport::Reply::Slowly(testsupport::Respond("200 OK", ListPage()),
                                           std::chrono::milliseconds(50), 64));
    TypeListRule(kTitlePattern);
    Type("编辑框9", slow.BaseUrl() + "/list.html");
    // QPointer turns null when the dialog is destroyed, so the wait after close() proves that it
    // was deleted and not merely hidden.
    QPointer<QDialog> dialog = Open(app::kMenuRuleTester);
    ASSERT_NE(dialog, nullptr);
    In<QPushButton>(dialog, "测试列表页")->click();
    // Closing only after the server has the request makes sure the fetch is really under way at
    // that moment.
    ASSERT_TRUE(ServeEventsUntil([&] { return slow.RequestCount() == 1; }));
    dialog->close();
    ASSERT_TRUE(ServeEventsUntil([&] { return dialog.isNull(); }));
    // The rest of the answer comes within about half a second; events go on being served meanwhile.
    ServeEventsUntil([] { return false; }, std::chrono::milliseconds(1500));
    // The predicate above never holds, so events are served for the whole 1.5 seconds, long enough
    // for the late answer to arrive with its dialog gone.
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace collecttest
