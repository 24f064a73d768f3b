// The publishing options against a real emlog of its own (QUILLMERE_PEER_VERSION, a second peer of
// the run): kept with a configuration, drafts, spread dates, tags, excerpt and pro's cover, each
// checked in the blog's database and on its public pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "OwnPeer.h"
#include "PeerRun.h"
#include "RealEmlog.h"
#include "batchrun/BatchOptions.h"
#include "batchrun/BatchRun.h"
#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "blog/PostArticle.h"
#include "blog/ProApi.h"
#include "collect/ArticleExtras.h"
#include "collect/BatchPublisher.h"
#include "collect/PublishOptionsSection.h"
#include "form/MemoryControlModel.h"
#include "http/SessionFetch.h"
#include "rules/RuleFile.h"
#include "rules/RuleHandlers.h"
#include "support/FakeSourceSite.h"
#include "support/ImageSourceSite.h"
#include "support/InProcessRun.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace peertest {
namespace {

// Filled by the registered environment before the first test and cleared after the last. While it
// is null the fixture skips, so test bodies use it unchecked.
RealEmlog* gOptionsPeer = nullptr;

bool Pro() {
    return PeerIsPro();
}

// The value is not read; initialising it is what runs the registration, before main reaches
// RUN_ALL_TESTS. An environment added after that point would not be set up.
const bool kOwnPeerStarted = OwnPeer(&gOptionsPeer);

std::string Cp936(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

// The markup has to match the markers the tests type: SetUp cuts the title from <h1> and the
// content from <article>, and the tag options cut from <p class="tags">. An empty `tags` still
// writes its paragraph, so the markers are found with nothing between them.
std::string Page(std::string_view title, std::string_view tags, std::string_view content) {
    return "<html><head><meta charset=\"utf-8\"></head><body><h1>" + std::string(title) +
           "</h1><p class=\"tags\">" + std::string(tags) + "</p><article>" + std::string(content) +
           "</article></body></html>";
}

// The Unix time of a moment written in the blog's zone (Asia/Shanghai on the peers, UTC+8 all year).
long long BlogMoment(int year, int month, int day, int hour, int minute) {
    std::tm moment{};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    // timegm reads the fields as UTC, so the zone's eight hours are taken off afterwards.
    // 2027-03-04 05:06 on the blog becomes 2027-03-03 21:06 UTC. Using timegm rather than mktime
    // keeps the result independent of the test machine's own zone.
    return static_cast<long long>(timegm(&moment)) - 8 * 3600;
}

// One article as the database returns it, every column as text. The members stand in the order of
// the SELECT in Rows, which fills them by position, so a change to one needs the same change to
// the other. `date` is a Unix time in seconds.
struct Landed {
    std::string gid, title, content, excerpt, hide, date, cover;
};

class PublishOptionsPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gOptionsPeer) GTEST_SKIP() << "no real emlog";
        ASSERT_TRUE(gOptionsPeer->Started()) << gOptionsPeer->Failure();
        ASSERT_TRUE(home_.Create("quillmere-peer-options"));
        blog::InstallBlogHandlers(model_, session_, {});
        // A failed assertion inside LogInAsAdmin returns from that function only. This wrapper
        // makes it end SetUp too, so no test body runs without a login.
        ASSERT_NO_FATAL_FAILURE(LogInAsAdmin(model_, *gOptionsPeer));
        model_.SetText("编辑框1", "<h1>");
        model_.SetText("编辑框2", "</h1>");
        model_.SetText("编辑框3", "<article>");
        model_.SetText("编辑框4", "</article>");
        // A tag that no expected list contains: when a batch has its own tag options, finding this
        // one on an article would show that the box had been used instead.
        model_.SetText(blog::kTagsBox, Cp936("框里的标签"));
        // Articles of earlier tests stay on the shared peer, so each test remembers how many there
        // were and looks only at what came later.
        before_ = Rows().size();
    }

    static std::vector<Landed> Rows() {
        std::vector<Landed> rows;
        // 6.x has no cover column, so a constant empty string takes its place. Both generations
        // then give seven columns, which the size check below relies on.
        const std::string cover = Pro() ? "cover" : "''";
        for (const auto& row : gOptionsPeer->Sql("SELECT gid, title, content, excerpt, hide, date, " + cover +
                                                 " FROM emlog_blog WHERE type='blog' ORDER BY gid"))
            if (row.size() == 7) rows.push_back({row[0], row[1], row[2], row[3], row[4], row[5], row[6]});
        return rows;
    }
    std::vector<Landed> Since() const {
        std::vector<Landed> rows = Rows();
        // Rows come in gid order, so the first `before_` are the old ones: with 3 before and 5
        // now, the last 2 remain. The min keeps the erase within the vector if there are fewer
        // rows than before.
        rows.erase(rows.begin(), rows.begin() + static_cast<long>(std::min(before_, rows.size())));
        return rows;
    }
    static std::vector<std::string> TagsOf(const std::string& gid) {
        std::vector<std::string> tags;
        // The gid column of a tag holds a comma-separated list of articles. FIND_IN_SET compares
        // whole entries, so article 1 does not match a tag used by article 12. The result is in
        // tid order, not in the order the article was given its tags.
        for (const auto& row : gOptionsPeer->Sql("SELECT tagname FROM emlog_tag WHERE FIND_IN_SET('" + gid +
                                                 "', gid) ORDER BY tid"))
            if (!row.empty()) tags.push_back(row[0]);
        return tags;
    }
    // A public page of the blog as UTF-8.
    static std::string PublicPage(const std::string& query) {
        // An empty query asks for the front page. The body is converted from CP936 so that it can
        // be searched for the UTF-8 literals in the tests.
        return text::Cp936ToUtf8(http::SessionFetch(gOptionsPeer->SiteAddress() + "/" + query).body);
    }
    // Queues the site's pages and runs one batch with these options.
    void Publish(testsupport::FakeSourceSite& site, const std::vector<std::string>& paths,
                 const collect::PublishOptions& options) {
        std::string queue;
        for (const std::string& path : paths) queue += site.Url(path) + "\r\n";
        model_.SetText("编辑框6", queue);
        // Only the publishing options are set here; a test that also localises images builds its
        // own BatchRunOptions instead. The batch uses the markers and the login SetUp left in
        // `model_` and `session_`.
        collect::BatchRunOptions run;
        run.publish = options;
        collect::BatchPublisher(model_, session_, run);
    }
    std::string Log() { return text::Cp936ToUtf8(model_.Text("编辑框5")); }

    test_support::TemporaryHome home_;
    form::MemoryControlModel model_;
    blog::BlogSession session_;
    size_t before_ = 0;
};

// The tag cloud (the "标签" widget, switched on here) of both generations lists a tag whose only
// article is a draft: the reason a batch's drafts go without their tags.
TEST_F(PublishOptionsPeerTest, TheTagCloudListsADraftsTagsSoDraftsGoWithoutThem) {
    // The option is a PHP-serialised array with the single entry "tag". The 3 is that string's
    // length in bytes, so another widget name needs its own length there.
    gOptionsPeer->Sql(
        "UPDATE emlog_options SET option_value='a:1:{i:0;s:3:\"tag\";}' WHERE option_name='widgets1'");
    // The UPDATE goes past the blog's own code, which would go on using its cached options.
    // Without the file it has to read them from the database again.
    std::filesystem::remove(std::filesystem::path(gOptionsPeer->SiteFolder()) / "content" / "cache" /
                            "options.php");
    blog::PublishFields draft{.title = Cp936("直接的草稿"),
                              .content = "<p>draft</p>",
                              .tags = Cp936("只在草稿里"),
                              .category = "-1",
                              .time = "2026-05-06 07:08:09"};
    draft.draft = true;
    // Posted directly rather than by a batch, because a batch leaves a draft's tags out and the
    // blog's own behaviour could not be seen.
    ASSERT_TRUE(blog::PostArticle(session_, draft).saved);
    // Compares what the front page really shows with what the program believes of this generation,
    // so the test fails if either one changes alone.
    EXPECT_EQ(PublicPage("").find("只在草稿里") != std::string::npos,
              collect::TagsShowForDrafts(session_.Generation()));

    testsupport::FakeSourceSite site;
    site.SetPage("/d.html", Page("批量草稿", "", "<p>批量草稿的正文</p>"));
    Publish(site, {"/d.html"}, {.status = collect::PublishStatus::Draft, .fixedTags = Cp936("草稿不带")});
    EXPECT_NE(Log().find("成功：" + site.Url("/d.html") + "（草稿的标签未发送"), std::string::npos) << Log();
    const auto landed = Since();
    // The draft posted directly is row 0 and the one from the batch is row 1.
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(landed[1].title, "批量草稿");
    EXPECT_EQ(landed[1].hide, "y");
    EXPECT_TRUE(TagsOf(landed[1].gid).empty());
    EXPECT_EQ(PublicPage("").find("草稿不带"), std::string::npos);
    EXPECT_EQ(PublicPage("").find("批量草稿"), std::string::npos);
}

// Kept with a configuration by "保存配置", read back by "读取此配置", then used by the batch.
TEST_F(PublishOptionsPeerTest, OptionsKeptWithAConfigurationComeBackAndPublishAsChosen) {
    collect::PublishOptions options;
    // The section works on `options` itself, not on a copy: saving reads the values assigned to it
    // below, and loading writes them back. The handlers get a pointer to the section, so it has to
    // live as long as they may be raised.
    collect::PublishOptionsSection section(options);
    rules::InstallRuleHandlers(model_, {.dataFolder = home_.Root() / "run"}, {&section});
    const collect::PublishOptions chosen{.spread = collect::SpreadMinutes{30, 30},
                                         .start = "2027-03-04 05:06",
                                         .fixedTags = Cp936("固定甲,固定乙"),
                                         .tagsLeft = Cp936("<p class=\"tags\">"),
                                         .tagsRight = "</p>",
                                         .excerpt = collect::ExcerptSource::FirstCharacters,
                                         .excerptLength = 40};
    options = chosen;
    model_.SetText("编辑框10", Cp936("对端配置"));
    model_.Raise("按钮12", form::ControlEvent::Clicked);
    // Back to the defaults, so that the comparison after loading can succeed only if the values
    // came from the saved configuration.
    options = {};
    // The menu item works on the list's selected row, so a row with the saved name in column 0 is
    // added and selected before it is raised.
    const int row = model_.InsertRow("超级列表框2", -1);
    model_.SetCellText("超级列表框2", row, 0, Cp936("对端配置"));
    model_.SetSelectedRow("超级列表框2", row);
    model_.Raise("读取此配置", form::ControlEvent::MenuItemPicked);
    ASSERT_EQ(options, chosen);
    // Loading the configuration put the login's boxes back as they were; the session stays.
    model_.SetText(blog::kTagsBox, Cp936("框里的标签"));

    testsupport::FakeSourceSite site;
    const std::string text =
        "第一句话说明了这篇文章要讲的事情，第二句话补充了更多的细节和背景，第三句结束。再多说一句。";
    site.SetPage("/o1.html", Page("配置一", "新闻、科技 | 深度", "<p>" + text + "</p>"));
    site.SetPage("/o2.html", Page("配置二", "新闻，评论", "<p>短文</p><p>第二段</p>"));
    site.SetPage("/o3.html", Page("配置三", "", "<p>三</p>"));
    Publish(site, {"/o1.html", "/o2.html", "/o3.html"}, options);
    const auto landed = Since();
    ASSERT_EQ(landed.size(), 3u) << Log();
    const long long first = BlogMoment(2027, 3, 4, 5, 6);
    for (size_t i = 0; i < landed.size(); ++i) {
        EXPECT_EQ(landed[i].hide, "n");
        // A spread from 30 to 30 minutes leaves nothing to chance: each article is 1800 seconds
        // after the one before, here 05:06, 05:36 and 06:06.
        EXPECT_EQ(std::stoll(landed[i].date), first + 1800 * static_cast<long long>(i)) << i;
    }
    // The cut text is split at "、", "|", "，" and spaces, so "新闻、科技 | 深度" gives three tags. They
    // follow the fixed ones, and the third page, whose tag paragraph is empty, gets the fixed ones
    // alone.
    EXPECT_EQ(TagsOf(landed[0].gid), (std::vector<std::string>{"固定甲", "固定乙", "新闻", "科技", "深度"}));
    EXPECT_EQ(TagsOf(landed[1].gid), (std::vector<std::string>{"固定甲", "固定乙", "新闻", "评论"}));
    EXPECT_EQ(TagsOf(landed[2].gid), (std::vector<std::string>{"固定甲", "固定乙"}));
    // Forty characters with punctuation counted: the first two clauses take 17 and 16, the third
    // 6, and one more character comes from the next sentence. The cut counts characters, not
    // bytes, and does not wait for a sentence to end.
    EXPECT_EQ(landed[0].excerpt,
              "第一句话说明了这篇文章要讲的事情，第二句话补充了更多的细节和背景，第三句结束。再");
    // Shorter than the limit, so it is kept whole, with the paragraph boundary turned into one
    // space.
    EXPECT_EQ(landed[1].excerpt, "短文 第二段");
    // Dated in the future: 6.x lists them on its tag pages at once, pro only once their time has come.
    for (const char* tag : {"%E5%9B%BA%E5%AE%9A%E7%94%B2", "%E6%B7%B1%E5%BA%A6"})
        EXPECT_EQ(PublicPage(std::string("?tag=") + tag).find("配置一") != std::string::npos, !Pro()) << tag;
}

TEST_F(PublishOptionsPeerTest, ARandomSpreadKeepsEachGapInItsRange) {
    testsupport::FakeSourceSite site;
    std::vector<std::string> paths;
    for (int i = 1; i <= 4; ++i) {
        paths.push_back("/r" + std::to_string(i) + ".html");
        site.SetPage(paths.back(), Page("随机间隔 " + std::to_string(i), "截取的 标签", "<p>r</p>"));
    }
    Publish(site, paths,
            {.spread = collect::SpreadMinutes{10, 20},
             .fixedTags = Cp936("随机固定"),
             .tagsLeft = Cp936("<p class=\"tags\">"),
             .tagsRight = "</p>"});
    const auto landed = Since();
    ASSERT_EQ(landed.size(), 4u) << Log();
    // Four articles have three gaps, each measured from the article before it. The rows are in gid
    // order, so a gap of at least 600 seconds also shows that the dates rise in the order of
    // publishing.
    for (size_t i = 1; i < landed.size(); ++i) {
        const long long gap = std::stoll(landed[i].date) - std::stoll(landed[i - 1].date);
        // Gaps are whole minutes: 10 to 20 of them make 600 to 1200 seconds, both ends allowed.
        EXPECT_EQ(gap % 60, 0) << gap;
        EXPECT_GE(gap, 600);
        EXPECT_LE(gap, 1200);
    }
    // The first is dated now: both generations list it under its fixed and its cut tags.
    EXPECT_EQ(TagsOf(landed[0].gid), (std::vector<std::string>{"随机固定", "截取的", "标签"}));
    for (const char* tag : {"%E9%9A%8F%E6%9C%BA%E5%9B%BA%E5%AE%9A", "%E6%88%AA%E5%8F%96%E7%9A%84"})
        EXPECT_NE(PublicPage(std::string("?tag=") + tag).find("随机间隔 1"), std::string::npos) << tag;
}

// pro's cover: the blog's own copy of the article's first image once it is localised.
TEST_F(PublishOptionsPeerTest, ProsCoverIsTheBlogsCopyOfTheFirstImage) {
    if (!Pro()) GTEST_SKIP() << "6.x has no cover";
    testsupport::ImageSourceSite site;
    site.SetImage("/img/first.png", testsupport::TestImage("red.png"));
    site.SetImage("/img/second.jpg", testsupport::TestImage("green.jpg"), {.contentType = "image/jpeg"});
    site.SetPage("/c.html", Page("封面", "",
                                 "<p>图</p><img src=\"" + site.Url("/img/first.png") + "\"><img src=\"" +
                                     site.Url("/img/second.jpg") + "\">"));
    model_.SetText("编辑框6", site.Url("/c.html") + "\r\n");
    // Publish sets no image options, so this run is put together by hand. The cover depends on
    // localisation, which gives the first image its address on the blog.
    collect::BatchRunOptions run;
    run.settings.localiseImages = true;
    run.publish.cover = collect::CoverSource::FirstImage;
    collect::BatchPublisher(model_, session_, run);
    const auto landed = Since();
    ASSERT_EQ(landed.size(), 1u) << Log();
    EXPECT_TRUE(landed[0].cover.starts_with(gOptionsPeer->SiteAddress())) << landed[0].cover;
    // The cover's address also appears as an image source in the content, so the cover and the
    // article share one file.
    EXPECT_NE(landed[0].content.find("src=\"" + landed[0].cover + "\""), std::string::npos)
        << landed[0].content;
    EXPECT_EQ(landed[0].content.find(site.Url("/img/first.png")), std::string::npos);
}

}  // namespace
}  // namespace peertest

namespace peertest {
namespace {

std::string PeerApiKey() {
    const auto rows = gOptionsPeer->Sql("SELECT option_value FROM emlog_options WHERE option_name='apikey'");
    // Gives an empty string when the blog has no such option, rather than indexing an empty
    // result.
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

// The same article through pro's REST API and through its admin pages lands alike.
TEST_F(PublishOptionsPeerTest, ProsApiPublishesTheArticleItsAdminPagesPublish) {
    if (!Pro()) GTEST_SKIP() << "6.x has no REST API";
    testsupport::FakeSourceSite site;
    const std::string body = "<p>两条路发布的同一篇文章</p>\r\n<p>第二段</p>";
    // The two pages differ only in their address, so a difference between the saved articles comes
    // from the way they were published. The shared title is also how the query below finds both.
    site.SetPage("/admin-way.html", Page("比较", "来源标签", body));
    site.SetPage("/api-way.html", Page("比较", "来源标签", body));
    const collect::PublishOptions options{.fixedTags = Cp936("接口,比较"),
                                          .tagsLeft = Cp936("<p class=\"tags\">"),
                                          .tagsRight = "</p>",
                                          .excerpt = collect::ExcerptSource::FirstCharacters,
                                          .excerptLength = 4};
    // Category 1 of the list the login filled. The API's list must have the same category at that
    // index, which is asserted below, or the sortid columns could not be compared.
    model_.SetComboIndex(blog::kCategoryCombo, 1);
    Publish(site, {"/admin-way.html"}, options);

    blog::BlogSession api;
    api.SetSiteAddress(gOptionsPeer->SiteAddress());
    // The admin login sets the generation on its session; this session does not log in, so it is
    // given by hand along with the address and the key.
    api.SetGeneration(blog::BlogGeneration::Pro);
    api.SetApiKey(PeerApiKey());
    ASSERT_EQ(blog::CheckProApi(api), "");
    // The publisher reads its markers, tags and category from the model, so the API run gets a
    // model of its own with the same values copied in.
    form::MemoryControlModel apiModel;
    for (form::ControlName box : {form::ControlName("编辑框1"), form::ControlName("编辑框2"),
                                  form::ControlName("编辑框3"), form::ControlName("编辑框4")})
        apiModel.SetText(box, model_.Text(box));
    apiModel.SetText(blog::kTagsBox, model_.Text(blog::kTagsBox));
    for (const blog::CategoryOption& option : blog::ProApiCategories(api))
        apiModel.AddComboItem(blog::kCategoryCombo, option.name, option.value);
    ASSERT_EQ(text::Cp936ToUtf8(apiModel.ComboItemText(blog::kCategoryCombo, 1)), "技术");
    apiModel.SetComboIndex(blog::kCategoryCombo, 1);
    apiModel.SetText("编辑框6", site.Url("/api-way.html") + "\r\n");
    collect::BatchRunOptions run;
    run.publish = options;
    collect::BatchPublisher(apiModel, api, run);
    EXPECT_TRUE(text::Cp936ToUtf8(apiModel.Text("编辑框5")).find("成功：") != std::string::npos)
        << text::Cp936ToUtf8(apiModel.Text("编辑框5"));

    const auto rows = gOptionsPeer->Sql(
        "SELECT gid, title, content, excerpt, sortid, author, hide, allow_remark, top, sortop, date FROM "
        "emlog_blog "
        "WHERE title='比较' ORDER BY gid");
    ASSERT_EQ(rows.size(), 2u) << Log();
    // Of the 11 columns, 1 to 9 must be equal. The gid in column 0 is different for each article,
    // and the date in column 10 is compared separately below.
    for (size_t column = 1; column + 1 < rows[0].size(); ++column)
        EXPECT_EQ(rows[0][column], rows[1][column]) << column;
    EXPECT_EQ(rows[1][7], "y");  // comments allowed, as the write page allows them
    // The two runs happen one after the other, so their dates may differ by some seconds; up to
    // two minutes is accepted.
    EXPECT_LE(std::llabs(std::stoll(rows[0][10]) - std::stoll(rows[1][10])), 120);
    EXPECT_EQ(TagsOf(rows[0][0]), TagsOf(rows[1][0]));
    // Two articles without tags would also pass the comparison above, so the expected list is
    // spelled out for one of them.
    EXPECT_EQ(TagsOf(rows[1][0]), (std::vector<std::string>{"接口", "比较", "来源标签"}));
}

// Through the API the article's images go up by its upload method, and the cover is the blog's copy.
TEST_F(PublishOptionsPeerTest, ThroughProsApiImagesAreUploadedAndTheCoverIsTheBlogsCopy) {
    if (!Pro()) GTEST_SKIP() << "6.x has no REST API";
    testsupport::ImageSourceSite site;
    site.SetImage("/img/api.png", testsupport::TestImage("red.png"));
    site.SetPage("/api-image.html",
                 Page("接口图片", "", "<p>图</p><img src=\"" + site.Url("/img/api.png") + "\">"));
    blog::BlogSession api;
    api.SetSiteAddress(gOptionsPeer->SiteAddress());
    api.SetGeneration(blog::BlogGeneration::Pro);
    api.SetApiKey(PeerApiKey());
    form::MemoryControlModel apiModel;
    for (form::ControlName box : {form::ControlName("编辑框1"), form::ControlName("编辑框2"),
                                  form::ControlName("编辑框3"), form::ControlName("编辑框4")})
        apiModel.SetText(box, model_.Text(box));
    apiModel.SetText("编辑框6", site.Url("/api-image.html") + "\r\n");
    collect::BatchRunOptions run;
    run.settings.localiseImages = true;
    run.publish.cover = collect::CoverSource::FirstImage;
    collect::BatchPublisher(apiModel, api, run);
    const std::string log = text::Cp936ToUtf8(apiModel.Text("编辑框5"));
    // The line break directly after the address matters: an image that could not be localised
    // would add a note in brackets there, and the text would not be found.
    EXPECT_NE(log.find("成功：" + site.Url("/api-image.html") + "\r\n"), std::string::npos) << log;
    const auto landed = Since();
    ASSERT_EQ(landed.size(), 1u) << log;
    EXPECT_TRUE(landed[0].cover.starts_with(gOptionsPeer->SiteAddress())) << landed[0].cover;
    EXPECT_NE(landed[0].content.find("src=\"" + landed[0].cover + "\""), std::string::npos)
        << landed[0].content;
    // An address in the database does not prove that a file exists, so the cover is fetched as
    // well.
    const std::string served = http::SessionFetch(landed[0].cover).body;
    EXPECT_FALSE(served.empty());
}

// quillmere-batch with --api-key-file: a wrong key and a closed API stop it before anything is
// collected, with the reason in Chinese and exit 2.
TEST_F(PublishOptionsPeerTest, ProsApiRefusalsStopTheRunnerWithTheirReason) {
    if (!Pro()) GTEST_SKIP() << "6.x has no REST API";
    testsupport::FakeSourceSite site;
    site.SetPage("/list.html", "<html><body><a href=\"/one.html\">一</a></body></html>");
    site.SetPage("/one.html", Page("运行器", "", "<p>r</p>"));
    form::MemoryControlModel rule;
    rule.SetText("编辑框9", site.Url("/list.html"));
    rule.SetText("编辑框8", R"re(<a href="[^"]*">(.*?)</a>)re");
    // This pattern captures the link's address, while the one before it captures the link's text.
    // The page gives "/one.html", which is relative, so the runner needs the site's base address
    // as `addressPrefix` below.
    rule.SetText("编辑框12", R"re(<a href="(.*?)")re");
    for (form::ControlName box : {form::ControlName("编辑框1"), form::ControlName("编辑框2"),
                                  form::ControlName("编辑框3"), form::ControlName("编辑框4")})
        rule.SetText(box, model_.Text(box));
    const std::filesystem::path ruleFile = home_.Root() / "rule.ini";
    EXPECT_TRUE(rules::SaveRuleFile(rule, ruleFile.string(), rules::kExportExclusionList));
    const std::filesystem::path keyFile = home_.Root() / "api-key";
    // Writes the key to its file, runs the runner in this process and returns its exit status with
    // both output streams joined, so the checks need not know which stream carries a message.
    const auto run = [&](const std::string& key) {
        test_support::WriteOwnerOnlyFile(keyFile, key + "\n");
        batchrun::BatchOptions options;
        options.blogAddress = gOptionsPeer->SiteAddress();
        options.ruleFile = ruleFile.string();
        options.addressPrefix = site.BaseUrl();
        options.apiKeyFile = keyFile.string();
        // The same address is run several times below. With a history, the last run would skip it
        // as already published and would not reach the blog's limit.
        options.noHistory = true;
        const test_support::InProcessRun ran = test_support::RunInProcess(options);
        return std::make_pair(ran.status, ran.out + ran.errors);
    };

    const auto [wrongStatus, wrongSaid] = run("not-the-key");
    EXPECT_EQ(wrongStatus, batchrun::kExitCouldNotStart);
    EXPECT_NE(wrongSaid.find("API 密钥不对"), std::string::npos) << wrongSaid;

    gOptionsPeer->Sql("UPDATE emlog_options SET option_value='n' WHERE option_name='is_openapi'");
    const std::filesystem::path optionsCache =
        std::filesystem::path(gOptionsPeer->SiteFolder()) / "content" / "cache" / "options.php";
    // The setting was changed behind the blog's back, so its cached options have to go, both here
    // and after the setting is restored.
    std::filesystem::remove(optionsCache);
    const auto [closedStatus, closedSaid] = run(PeerApiKey());
    // Restored before the results are checked, so the API is open again for the runs below
    // whatever the checks say.
    gOptionsPeer->Sql("UPDATE emlog_options SET option_value='y' WHERE option_name='is_openapi'");
    std::filesystem::remove(optionsCache);
    EXPECT_EQ(closedStatus, batchrun::kExitCouldNotStart);
    EXPECT_NE(closedSaid.find("博客没有开启 API：在后台 设置 → API 中开启"), std::string::npos) << closedSaid;
    EXPECT_TRUE(Since().empty());

    // The same rule and page now succeed, which shows that the two refusals came from the key and
    // the closed API and not from a broken rule.
    const auto [goodStatus, goodSaid] = run(PeerApiKey());
    EXPECT_EQ(goodStatus, batchrun::kExitAllPublished) << goodSaid;
    const auto landed = Since();
    ASSERT_EQ(landed.size(), 1u) << goodSaid;
    EXPECT_EQ(landed[0].title, "运行器");
    EXPECT_EQ(landed[0].hide, "n");

    // Past the unregistered edition's 50 articles the API refuses each article: a 失败 line, exit 1.
    const auto dropCountCache = [] {
        // The fillers are inserted and deleted by SQL, which leaves the blog's cached article
        // count as it was. Removing the file makes the blog count again.
        std::filesystem::remove(std::filesystem::path(gOptionsPeer->SiteFolder()) / "content" / "cache" /
                                "sta.php");
    };
    // The 50 fillers come on top of the article just published, which takes the blog past its
    // limit. seq_1_to_50 is a virtual table of MariaDB's sequence engine, and the title prefix is
    // what the DELETE finds them by.
    gOptionsPeer->Sql(
        "INSERT INTO emlog_blog (title, content, excerpt, author, date, hide, checked, type) "
        "SELECT concat('filler ', seq), 'x', '', 1, 1767232800, 'n', 'y', 'blog' FROM seq_1_to_50");
    dropCountCache();
    site.SetPage("/one.html", Page("超出上限", "", "<p>r</p>"));
    const auto [capStatus, capSaid] = run(PeerApiKey());
    // The fillers have type 'blog', so Since would count them too. They are removed before the
    // checks, which also keeps them out of later tests if an expectation fails.
    gOptionsPeer->Sql("DELETE FROM emlog_blog WHERE title LIKE 'filler %'");
    dropCountCache();
    EXPECT_EQ(capStatus, batchrun::kExitSomeFailed) << capSaid;
    EXPECT_NE(capSaid.find("失败：" + site.Url("/one.html") + "（未注册的版本：当前文章数已达到免费版上限"),
              std::string::npos)
        << capSaid;
    // Still only the article of the successful run: the refused one left no row behind.
    EXPECT_EQ(Since().size(), 1u);
}

}  // namespace
}  // namespace peertest
