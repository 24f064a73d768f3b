// quillmere-batch through the real pro's REST API with a front server that forwards each article_post
// to the blog and drops the line before the answer: with no admin login the run asks the API's own
// lists whether the blog took the save, and after a second run every article is on the blog once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ApiRun.h"
#include "OwnPeer.h"
#include "RealEmlog.h"
#include "SaveDroppingProxy.h"
#include "batchrun/BatchRun.h"
#include "support/FakeSourceSite.h"
#include "support/TemporaryHome.h"

namespace peertest {
namespace {

RealEmlog* gPeer = nullptr;
// The call runs while the globals are initialised. gPeer may still be null afterwards, which SetUp
// turns into a skip.
const bool kOwnPeerStarted = OwnPeer(&gPeer);

class ApiExactlyOncePeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The null check comes first, since later lines use the pointer. No peer or a 6.x one
        // skips the test, while a peer that failed to start fails it.
        if (!gPeer) GTEST_SKIP() << "no real emlog";
        if (!PeerIsPro()) GTEST_SKIP() << "6.x has no REST API";
        ASSERT_TRUE(gPeer->Started()) << gPeer->Failure();
        ASSERT_TRUE(home_.Create("quillmere-peer-api-once"));
    }

    // The titles' pages and a list linking them.
    std::vector<std::string> ServeList(const std::string& listPath, const std::string& prefix, int count) {
        // Titles count from 1 and paths from 0: on /api-kept the title ending in 1 is served at
        // /api-kept-0.html.
        std::vector<std::string> titles;
        std::string list = "<html><body>";
        for (int i = 0; i < count; ++i) {
            titles.push_back(prefix + std::to_string(i + 1));
            const std::string path = listPath + "-" + std::to_string(i) + ".html";
            site_.SetPage(path, "<html><head><meta charset=\"utf-8\"></head><body><h1>" + titles.back() +
                                    "</h1><article><p>经由 API 的正文 " + std::to_string(i) +
                                    "</p></article></body></html>");
            list += "<a href=\"" + path + "\">" + titles.back() + "</a>\n";
        }
        site_.SetPage(listPath, list + "</body></html>");
        return titles;
    }

    // Counts over the whole blog, so a title posted twice shows as 2 and one that never arrived
    // has no entry.
    static std::map<std::string, int> Landed() {
        std::map<std::string, int> landed;
        for (const auto& row : gPeer->Sql("SELECT title FROM emlog_blog WHERE type='blog'"))
            if (!row.empty()) ++landed[row[0]];
        return landed;
    }

    // siteAddress is the proxy's, so the run's API calls pass through it, while the key is still
    // read from the peer's own database.
    ApiRunOutcome Run(const std::string& listPath, const std::string& siteAddress) {
        batchrun::BatchOptions options;
        options.blogAddress = siteAddress;
        return RunThroughApi(*gPeer, home_.Root(), site_.Url(listPath), site_.BaseUrl(), options);
    }

    test_support::TemporaryHome home_;
    testsupport::FakeSourceSite site_;
};

TEST_F(ApiExactlyOncePeerTest, EachArticleLandsOnceWhenTheSavesAnswersAreDropped) {
    // Takes what follows the last colon, so an address ending in :8123 gives 8123.
    const int blogPort = std::atoi(gPeer->SiteAddress().substr(gPeer->SiteAddress().rfind(':') + 1).c_str());
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept connections" : "a connection per request");
        // Each pass needs its own list and titles, as both share one blog and one home folder.
        const std::string list = keep ? "/api-kept" : "/api-closed";
        const std::vector<std::string> titles = ServeList(list, keep ? "接口断线甲 " : "接口断线乙 ", 5);
        SaveDroppingProxy proxy(blogPort, keep);
        const ApiRunOutcome first = Run(list, proxy.SiteAddress());
        EXPECT_EQ(first.status, batchrun::kExitAllPublished) << first.said;
        // One dropped save for each of the five articles: no article was posted again after its
        // answer was lost.
        EXPECT_EQ(proxy.DroppedSaves(), 5);
        EXPECT_NE(first.said.find("（已保存到博客）"), std::string::npos) << first.said;
        const ApiRunOutcome second = Run(list, proxy.SiteAddress());
        EXPECT_EQ(second.status, batchrun::kExitAllPublished) << second.said;
        // The same proxy counts over both runs, so still 5 means that the second run posted no
        // article.
        EXPECT_EQ(proxy.DroppedSaves(), 5) << second.said;
        const std::map<std::string, int> landed = Landed();
        for (const std::string& title : titles) {
            const auto found = landed.find(title);
            // A title missing from the map counts as 0, so a lost article fails here as a doubled
            // one does.
            EXPECT_EQ(found == landed.end() ? 0 : found->second, 1) << title;
        }
    }
}

}  // namespace
}  // namespace peertest
