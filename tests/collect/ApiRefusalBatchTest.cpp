// The window's batch through pro's REST API when the API turns down the first article's parameters:
// the run ends there with a message, and the queue keeps every address for the next press.
#include <gtest/gtest.h>

#include <atomic>

#include "CollectWindowFixture.h"
#include "SourcePages.h"
#include "support/FakeEmlog.h"
#include "support/ScriptedServer.h"

namespace collecttest {
namespace {

class ApiRefusalBatchTest : public CollectWindowTest {
protected:
    void SetUp() override {
        CollectWindowTest::SetUp();
        blog_.SetVersion(testsupport::FakeEmlog::Version::Pro);
        LogIn();
        TypeArticleRule();
        blog_.SetExtraPages([this](const testsupport::RawRequest& request) -> std::optional<std::string> {
            if (request.target.find("rest-api=") == std::string::npos) return std::nullopt;
            if (request.target.ends_with("article_post")) {
                ++posts_;
                return testsupport::Respond("400 Bad Request",
                                            R"({"code":1,"msg":"parameter error","data":""})");
            }
            return testsupport::Respond("200 OK", R"({"code":0,"msg":"ok","data":{"drafts":[]}})");
        });
        runOptions_.publish.useApi = true;
        runOptions_.apiKey = "key";
    }
    std::atomic<int> posts_ = 0;
};

TEST_F(ApiRefusalBatchTest, AParameterErrorAtTheFirstArticleEndsTheRunWithTheQueueKept) {
    const std::string queue = SiteUrl(kArticlePaths[0]) + "\r\n" + SiteUrl(kArticlePaths[1]) + "\r\n";
    Type("编辑框6", queue);
    const std::vector<std::string> shown = MessagesOf([&] { PublishAndWait(); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "API 不接受这篇文章的参数。本次没有发布，队列中的文章留待下次。");
    EXPECT_EQ(posts_, 1);
    EXPECT_EQ(TextOf("编辑框6"), queue);
    EXPECT_EQ(OldestFirstLines(), std::vector<std::string>{"失败：" + SiteUrl(kArticlePaths[0]) +
                                                           "（API 不接受这篇文章的参数）"});
}

}  // namespace
}  // namespace collecttest
