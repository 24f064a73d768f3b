// A batch with publishing options, in the window against both generations of the fake blog: the
// status, dates, tags, excerpt and cover each article gets, and what the log says about them.
#include <gtest/gtest.h>

#include <mutex>

#include "CollectWindowFixture.h"
#include "SourcePages.h"
#include "support/FakeEmlog.h"
#include "support/ScriptedServer.h"

namespace collecttest {
namespace {

using testsupport::FakeEmlog;

// An article page with a tag list and a summary beside its title and content.
std::string TaggedArticle(int n) {
    // The tag list mixes two separators: 、 between its items and a space inside the second, so
    // page 1 yields 新闻, 科技 and 1 once its markup is gone. The content opens with five characters
    // before its comma, and its image address carries the page number, so a cover can be told from
    // another article's.
    return "<html><head><meta charset=\"utf-8\"></head><body>\r\n<h1 class=\"title\">标题 " +
           std::to_string(n) + "</h1>\r\n<ul class=\"tags\"><li>新闻</li>、<li>科技 " + std::to_string(n) +
           "</li></ul>\r\n<em class=\"sum\">摘要 " + std::to_string(n) +
           "</em>\r\n<div id=\"content\">\r\n<p>正文第一句，第二句。</p><p><img src=\"http://img.test/" +
           std::to_string(n) + ".png\"></p>\r\n</div>\r\n</body></html>\r\n";
}

// Every test runs once for each generation. Where the two differ, the expectation branches on
// Pro() instead of being written as a second test.
class PublishOptionsBatchTest : public CollectWindowTest,
                                public ::testing::WithParamInterface<FakeEmlog::Version> {
protected:
    void SetUp() override {
        // The base sets up first, and the generation is chosen before LogIn(), so the session is
        // made with the blog the test is about.
        CollectWindowTest::SetUp();
        blog_.SetVersion(GetParam());
        for (int n = 1; n <= 3; ++n) site_.SetPage("/t/" + std::to_string(n) + ".html", TaggedArticle(n));
        LogIn();
        TypeArticleRule();
        // The clock is fixed twenty minutes before the year ends, so dates can be compared exactly
        // and a step of 30 minutes carries into the next year.
        runOptions_.blogNow = [] { return text::DateTime{2027, 12, 31, 23, 40, 5}; };
    }
    bool Pro() const { return GetParam() == FakeEmlog::Version::Pro; }
    void PublishThree() {
        // The order of the addresses matters: the tests expect article n at index n - 1 of the
        // saved articles, with the dates rising in the same order.
        Type("编辑框6",
             SiteUrl("/t/1.html") + "\r\n" + SiteUrl("/t/2.html") + "\r\n" + SiteUrl("/t/3.html") + "\r\n");
        PublishAndWait();
    }
    // The requests that went to the admin save page, whose name depends on the generation. An
    // empty result shows that no article took that way.
    std::vector<testsupport::RawRequest> Saves() const {
        std::vector<testsupport::RawRequest> found;
        for (const auto& request : blog_.Requests())
            if (request.target.find(Pro() ? "article_save.php" : "save_log.php") != std::string::npos)
                found.push_back(request);
        return found;
    }
};

TEST_P(PublishOptionsBatchTest, DefaultOptionsPublishAsABatchWithoutThem) {
    // Set outright, so the test holds for a default-constructed PublishOptions whatever the
    // fixture put there.
    runOptions_.publish = collect::PublishOptions{};
    PublishThree();
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 3u);
    for (const auto& article : saved) {
        EXPECT_EQ(article.Field("tag"), kTags);
        EXPECT_EQ(article.Field("postdate"), kPublishTime);
        EXPECT_EQ(article.Field("excerpt"), "");
        EXPECT_EQ(article.Field("ishide"), "");
        EXPECT_EQ(article.Field("cover"), "");
        EXPECT_TRUE(article.published);
    }
    // Nor does the log carry any note when no option is in use.
    EXPECT_EQ(TextOf("编辑框5").find("注意"), std::string::npos);
}

TEST_P(PublishOptionsBatchTest, SpreadDatesFixedAndCutTagsAndTheExcerptGoWithEachArticle) {
    // Equal bounds leave nothing to chance: each date is exactly 30 minutes after the one before,
    // and the first is the blog's present time.
    runOptions_.publish = {.spread = collect::SpreadMinutes{30, 30},
                           .fixedTags = Cp936("固定，甲"),
                           .tagsLeft = Cp936("<ul class=\"tags\">"),
                           .tagsRight = "</ul>",
                           .excerpt = collect::ExcerptSource::FirstCharacters,
                           .excerptLength = 5,
                           .cover = collect::CoverSource::FirstImage};
    PublishThree();
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 3u);
    const std::vector<std::string> dates = {"2027-12-31 23:40:05", "2028-01-01 00:10:05",
                                            "2028-01-01 00:40:05"};
    for (size_t i = 0; i < saved.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(saved[i].Field("postdate"), dates[i]);
        // Fixed tags come first, then those cut from the page. The full-width comma, the 、 and the
        // space all end up as plain commas, so article 1 gets 固定,甲,新闻,科技,1.
        EXPECT_EQ(saved[i].Field("tag"), "固定,甲,新闻,科技," + n);
        // Five characters, not bytes: the cut falls just before the comma of the first sentence.
        EXPECT_EQ(saved[i].Field("excerpt"), "正文第一句");
        // The cover reaches pro only; on 6.x the field stays empty though the option is set.
        EXPECT_EQ(saved[i].Field("cover"), Pro() ? "http://img.test/" + n + ".png" : "");
        EXPECT_TRUE(saved[i].published);
    }
    // Only 6.x shows an article dated in the future at once: the run says so before its first line.
    const bool noted = OldestFirstLines().at(0).starts_with("注意：emlog 6.x 会立即显示日期在将来的文章");
    EXPECT_EQ(noted, !Pro()) << TextOf("编辑框5");
}

TEST_P(PublishOptionsBatchTest, DraftsAreKeptHiddenWithoutTheirTagsAndTheLogSaysSo) {
    // A gap of 10 to 20 minutes makes the later dates vary, so only the first is checked below. It
    // is the start itself, with its missing seconds filled in as 00.
    runOptions_.publish = {.status = collect::PublishStatus::Draft,
                           .spread = collect::SpreadMinutes{10, 20},
                           .start = "2028-02-28 23:50",
                           .excerpt = collect::ExcerptSource::Markers,
                           .excerptLeft = Cp936("<em class=\"sum\">"),
                           .excerptRight = "</em>"};
    PublishThree();
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].Field("postdate"), "2028-02-28 23:50:00");
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].Field("ishide"), "y");
        // On 6.x the fake blog counts a draft as published, so there ishide is what tells it from
        // a public article.
        EXPECT_EQ(saved[i].published, !Pro());
        EXPECT_EQ(saved[i].Field("tag"), "");
        EXPECT_EQ(saved[i].Field("excerpt"), "摘要 " + std::to_string(i + 1));
    }
    for (const std::string& line : OldestFirstArticleLines()) {
        // The note about future dates stands among the article lines on 6.x, and it has neither
        // the success prefix nor the remark on tags.
        if (line.starts_with("注意：")) continue;  // 6.x and a spread
        EXPECT_TRUE(line.starts_with("成功：")) << line;
        EXPECT_TRUE(line.ends_with("（草稿的标签未发送：博客的标签云会列出草稿的标签）")) << line;
    }
}

// The window's batch through pro's REST API: the key is tried first, every article goes through
// article_post, and the write page's save is not used.
TEST_P(PublishOptionsBatchTest, ThroughTheApiTheKeyIsTriedFirstAndArticlesSkipTheAdminPages) {
    std::mutex mutex;
    std::vector<testsupport::RawRequest> apiCalls;
    std::string answeredKey = "right-key";
    blog_.SetExtraPages([&](const testsupport::RawRequest& request) -> std::optional<std::string> {
        // Requests to other pages are passed over and not recorded, so apiCalls counts REST calls
        // alone.
        if (request.target.find("rest-api=") == std::string::npos) return std::nullopt;
        std::lock_guard lock(mutex);
        // Recorded before the key is checked, so a refused call counts too.
        apiCalls.push_back(request);
        if (testsupport::FormValue(request.body, "api_key") != answeredKey)
            return testsupport::Respond("401 Unauthorized", R"({"code":1,"msg":"auth error","data":""})");
        return testsupport::Respond("200 OK", R"({"code":0,"msg":"ok","data":{"article_id":7}})");
    });
    runOptions_.publish = {.fixedTags = Cp936("接口"), .useApi = true};
    Type("编辑框6", SiteUrl("/t/1.html") + "\r\n");

    // No key for this blog, a wrong key, or a 6.x blog: the run does not start and says why.
    std::vector<std::string> shown = MessagesOf([&] { PublishAndWait(); });
    if (!Pro()) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].starts_with("用 API 发布：只有 emlog pro 有 REST API")) << shown[0];
        // The generation is checked before anything is sent: no REST call was made.
        EXPECT_TRUE(apiCalls.empty());
        return;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("用 API 发布：没有为这个博客保存 API 密钥")) << shown[0];
    runOptions_.apiKey = "wrong-key";
    shown = MessagesOf([&] { PublishAndWait(); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("API 密钥不对")) << shown[0];
    // A refused run leaves the address in its box, so the next run needs no typing.
    EXPECT_EQ(TextOf("编辑框6"), SiteUrl("/t/1.html") + "\r\n");

    runOptions_.apiKey = "right-key";
    // With the right key the run starts without showing a message.
    EXPECT_TRUE(MessagesOf([&] { PublishAndWait(); }).empty());
    EXPECT_TRUE(OldestFirstArticleLines().back().starts_with("成功：" + SiteUrl("/t/1.html")))
        << TextOf("编辑框5");
    EXPECT_TRUE(Saves().empty());
    std::lock_guard lock(mutex);
    // The run without a key sent nothing, so the wrong key is call 0, the right one call 1 and the
    // article call 2.
    ASSERT_EQ(apiCalls.size(), 3u);  // the wrong key tried, the right one, the article
    EXPECT_EQ(apiCalls[2].target, "/?rest-api=article_post");
    EXPECT_EQ(testsupport::FormValue(apiCalls[2].body, "title"), "标题 1");
    // Only the fixed tag is sent: no markers are set, so the page's own tag list is not cut.
    EXPECT_EQ(testsupport::FormValue(apiCalls[2].body, "tags"), "接口");
    EXPECT_EQ(testsupport::FormValue(apiCalls[2].body, "sort_id"), std::string(kChosenCategoryId));
    // The key serves the run only and is not left in the session.
    EXPECT_EQ(Session().ApiKey(), "");  // the write page publishes through its admin pages again
}

INSTANTIATE_TEST_SUITE_P(Generations, PublishOptionsBatchTest,
                         ::testing::Values(FakeEmlog::Version::Emlog6, FakeEmlog::Version::Pro),
                         [](const auto& instance) {
                             // The returned text becomes the end of each test's name, which may
                             // hold only letters, digits and underscores.
                             return instance.param == FakeEmlog::Version::Pro ? "Pro" : "Emlog6";
                         });

}  // namespace
}  // namespace collecttest
