#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableWidget>
#include <QTimer>

#include "CollectWindowFixture.h"
#include "SourcePages.h"

namespace collecttest {
namespace {

using RowList = std::vector<ListRow>;

const RowList kThreeRows = {{"0", std::string(kListTitles[0]), "/a/1.html"},
                            {"1", std::string(kListTitles[1]), "/a/2.html"},
                            {"2", std::string(kListTitles[2]), "/a/3.html"}};

class FetchArticleListTest : public CollectWindowTest {};

TEST_F(FetchArticleListTest, OneRowPerTitleWithPlainTitlesAndAddressesAsCaptured) {
    TypeListRule(kTitlePattern);
    FetchList();
    EXPECT_EQ(Rows(), kThreeRows);
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(Model().RowChecked("超级列表框1", row)) << row;
    EXPECT_EQ(site_.RequestedPaths(), std::vector<std::string>{std::string(kListPath)});
}

TEST_F(FetchArticleListTest, SecondPressAppendsRowsNumberedAfresh) {
    TypeListRule(kTitlePattern);
    FetchList();
    FetchList();
    RowList expected = kThreeRows;
    expected.insert(expected.end(), kThreeRows.begin(), kThreeRows.end());
    EXPECT_EQ(Rows(), expected);
}

// "." stops at a line end: the title written over two lines is not found, and the rows pair the
// i-th title with the i-th address whatever they belong to.
TEST_F(FetchArticleListTest, TitlesAndAddressesPairByMatchNumber) {
    TypeListRule(kTitlePatternOneLine);
    FetchList();
    EXPECT_EQ(Rows(), (RowList{{"0", std::string(kListTitles[0]), "/a/1.html"},
                               {"1", std::string(kListTitles[2]), "/a/2.html"}}));
}

TEST_F(FetchArticleListTest, PatternsThatFindLessGiveFewerRowsOrEmptyCells) {
    struct Case {
        const char* label;
        std::string_view titlePattern;
        std::string_view addressPattern;
        RowList rows;
    };
    const Case cases[] = {
        {"address pattern matches once",
         kTitlePattern,
         R"re(<a href="(/a/1[^"]*)")re",
         {{"0", std::string(kListTitles[0]), "/a/1.html"},
          {"1", std::string(kListTitles[1]), ""},
          {"2", std::string(kListTitles[2]), ""}}},
        {"no capture groups",
         R"re(<li><a href="[^"]*" class="t">)re",
         R"re(class="t")re",
         {{"0", "", ""}, {"1", "", ""}, {"2", "", ""}}},
        {"title pattern matches nothing", "<h2>(.*?)</h2>", kAddressPattern, {}},
        {"title pattern the engine rejects", "(?P<t>a)", kAddressPattern, {}},
    };
    for (const Case& c : cases) {
        Model().DeleteAllRows("超级列表框1");
        Type("编辑框9", SiteUrl(kListPath));
        Type("编辑框8", c.titlePattern);
        Type("编辑框12", c.addressPattern);
        FetchList();
        EXPECT_EQ(Rows(), c.rows) << c.label;
    }
}

// No list comes without saying why: the rule lacks what the fetch needs, or the page cannot be had.
TEST_F(FetchArticleListTest, NoPageNoRowsAndTheMessageSaysWhy) {
    struct Case {
        const char* label;
        std::string address;
        std::string_view titlePattern, addressPattern;
        std::string message;  // or, ending in "…", how it starts
    };
    std::string closedPort;
    {
        testsupport::ScriptedServer gone;
        closedPort = gone.BaseUrl() + "/list.html";
    }
    site_.SetPage("/empty.html", "");
    const Case cases[] = {
        {"empty address box", "", kTitlePattern, kAddressPattern, "规则中没有列表页地址"},
        {"empty title pattern", SiteUrl(kListPath), "", kAddressPattern, "规则中没有标题表达式"},
        {"empty address pattern", SiteUrl(kListPath), kTitlePattern, "", "规则中没有网址表达式"},
        {"nothing listening", closedPort, kTitlePattern, kAddressPattern, "列表页无法访问：7…"},
        {"page missing", SiteUrl("/missing.html"), kTitlePattern, kAddressPattern, "列表页无法访问：404"},
        {"empty page", SiteUrl("/empty.html"), kTitlePattern, kAddressPattern, "列表页无法访问：页面是空的"},
        {"not an http address", "file:///etc/passwd", kTitlePattern, kAddressPattern,
         "列表页无法访问：701 解析URL地址失败!"},
    };
    for (const Case& c : cases) {
        Type("编辑框9", c.address);
        Type("编辑框8", c.titlePattern);
        Type("编辑框12", c.addressPattern);
        const std::vector<std::string> messages = MessagesOf([this] { FetchList(); });
        EXPECT_EQ(Rows(), RowList{}) << c.label;
        ASSERT_EQ(messages.size(), 1u) << c.label;
        if (c.message.ends_with("…"))
            EXPECT_TRUE(messages[0].starts_with(c.message.substr(0, c.message.size() - 3))) << messages[0];
        else
            EXPECT_EQ(messages[0], c.message) << c.label;
    }
    // Only the missing and the empty page reached the site: a rule that cannot list sends nothing.
    EXPECT_EQ(site_.RequestedPaths(), (std::vector<std::string>{"/missing.html", "/empty.html"}));
}

// While the list page trickles in, the window keeps serving: a timer ticks, and a second press of
// 按钮3 starts a second fill that adds its rows as well.
TEST_F(FetchArticleListTest, WindowServesEventsWhileTheListDownloads) {
    const std::string page = ListPage();
    site_.SetSlowPage(std::string(kListPath), page, std::chrono::milliseconds(20), page.size() / 15 + 1);
    TypeListRule(kTitlePattern);

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    bool pressedAgain = false;
    QTimer::singleShot(60, [&] {
        pressedAgain = true;
        FetchList();
    });
    FetchList();
    timer.stop();

    EXPECT_TRUE(pressedAgain);
    EXPECT_GE(ticks, 10);
    RowList expected = kThreeRows;
    expected.insert(expected.end(), kThreeRows.begin(), kThreeRows.end());
    EXPECT_EQ(Rows(), expected);
}

// The rows go into the list together, painted once rather than once per row, and events are served
// after them, before the click returns, so the list shows them all at once.
TEST_F(FetchArticleListTest, ListRepaintsOnceWithEveryRow) {
    TypeListRule(kTitlePattern);
    auto* list = qobject_cast<QTableWidget*>(Window().Control("超级列表框1"));
    ASSERT_NE(list, nullptr);
    std::vector<int> rowsSeen;
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list,
                     [&] { QTimer::singleShot(0, list, [&] { rowsSeen.push_back(list->rowCount()); }); });
    FetchList();
    EXPECT_EQ(rowsSeen, std::vector<int>{3});
}

// One press fetches every page of the range in order, numbering on from the page before; a page that
// fails is named in one message at the end and the others still come.
TEST_F(FetchArticleListTest, APageRangeFetchesEachPageAndNamesTheOneThatFailed) {
    site_.SetPage("/list_1.html", ListPage());
    site_.SetPage("/list_3.html", ListPage());
    TypeListRule(kTitlePattern);
    Type("编辑框9", SiteUrl("/list_{1-3}.html"));
    const std::vector<std::string> messages = MessagesOf([this] { FetchList(); });

    EXPECT_EQ(site_.RequestedPaths(),
              (std::vector<std::string>{"/list_1.html", "/list_2.html", "/list_3.html"}));
    RowList expected = kThreeRows;
    for (ListRow row : kThreeRows) {
        row.number = std::to_string(std::stoi(row.number) + 3);
        expected.push_back(row);
    }
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(messages, std::vector<std::string>{"以下列表页无法获取，其余的列表页已获取：\r\n" +
                                                 SiteUrl("/list_2.html") + "（页面无法获取：404）\r\n"});
}

TEST_F(FetchArticleListTest, ARangeOfMoreThanAThousandPagesIsRefusedWithAMessage) {
    TypeListRule(kTitlePattern);
    Type("编辑框9", SiteUrl("/list_{1-1001}.html"));
    const std::vector<std::string> messages = MessagesOf([this] { FetchList(); });
    EXPECT_EQ(messages, std::vector<std::string>{"列表页范围共有 1001 页，超过了 1000 页的上限，没有获取。"});
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(site_.RequestedPaths().empty());
}

}  // namespace
}  // namespace collecttest
