// What keeps a window's run from posting an article twice before it posts anything: the blog's lock,
// shared with quillmere-batch.
#include <gtest/gtest.h>

#include "CollectWindowFixture.h"
#include "SourcePages.h"
#include "history/BlogLock.h"
#include "support/TemporaryHome.h"

namespace collecttest {
namespace {

class RunGuardsTest : public CollectWindowTest {
protected:
    void SetUp() override {
        CollectWindowTest::SetUp();
        ASSERT_TRUE(home_.Create("quillmere-run-guards"));
        runOptions_.historyFile = home_.Root() / "data" / "publishing-history.sqlite";
        LogIn();
        TypeArticleRule();
    }

    test_support::TemporaryHome home_;
};

// The blog as a runner beside the window wrote it.
std::string LoopbackAsLocalhost(std::string address) {
    if (const size_t at = address.find("127.0.0.1"); at != std::string::npos)
        address.replace(at, 9, "localhost");
    return address;
}

TEST_F(RunGuardsTest, ARunBesideAnotherRunForTheBlogPostsNothingAndSaysWhoHoldsIt) {
    history::BlogLock runner;
    ASSERT_EQ(runner.TryTake(LoopbackAsLocalhost(blog_.SiteAddress()), "quillmere-batch，配置 新闻"),
              history::BlogLock::Outcome::Taken)
        << runner.Error();
    const std::string queue = SiteUrl(kArticlePaths[0]) + "\r\n";
    Type("编辑框6", queue);
    const std::vector<std::string> messages = MessagesOf([this] { PublishAndWait(); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("另一次发布正在向此博客进行（quillmere-batch，配置 新闻，进程 "))
        << messages[0];
    EXPECT_TRUE(messages[0].ends_with("本次没有发布，队列中的文章留待下次。")) << messages[0];
    EXPECT_EQ(TextOf("编辑框6"), queue);
    EXPECT_EQ(TextOf("编辑框5"), "");
    EXPECT_TRUE(site_.RequestedPaths().empty());
    EXPECT_TRUE(blog_.SavedArticles().empty());

    // Once the other run is over the same queue goes out, and the next press finds the blog free.
    runner.Release();
    PublishAndWait();
    EXPECT_EQ(blog_.SavedArticles().size(), 1u);
    EXPECT_EQ(TextOf("编辑框6"), "");
    history::BlogLock after;
    EXPECT_EQ(after.TryTake(blog_.SiteAddress(), "test"), history::BlogLock::Outcome::Taken);
}

}  // namespace
}  // namespace collecttest
