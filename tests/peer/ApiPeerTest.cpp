// quillmere-batch through the real pro's REST API with no admin login (--api-key-file), against a
// real emlog of its own: a spread dated in the blog's time though nothing but the API told its clock,
// and an article whose parameters the API turns down, first or later in the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "ApiRun.h"
#include "OwnPeer.h"
#include "RealEmlog.h"
#include "batchrun/BatchOptions.h"
#include "batchrun/BatchRun.h"
#include "support/FakeSourceSite.h"
#include "support/TemporaryHome.h"
#include "support/WallTime.h"
#include "text/Cp936.h"

namespace peertest {
namespace {

RealEmlog* gApiPeer = nullptr;
const bool kOwnPeerStarted = OwnPeer(&gApiPeer);

std::string ArticlePage(std::string_view title) {
    return "<html><head><meta charset=\"utf-8\"></head><body><h1>" + std::string(title) +
           "</h1><article><p>经由 API 的正文</p></article></body></html>";
}

struct Stored {
    std::string title, hide;
    long long date = 0;
};

using RunOutcome = ApiRunOutcome;

class ApiPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gApiPeer) GTEST_SKIP() << "no real emlog";
        if (!PeerIsPro()) GTEST_SKIP() << "6.x has no REST API";
        ASSERT_TRUE(gApiPeer->Started()) << gApiPeer->Failure();
        ASSERT_TRUE(home_.Create("quillmere-peer-api"));
        before_ = Articles().size();
    }

    static std::vector<Stored> Articles() {
        std::vector<Stored> stored;
        for (const auto& row :
             gApiPeer->Sql("SELECT title, hide, date FROM emlog_blog WHERE type='blog' ORDER BY gid"))
            if (row.size() == 3) stored.push_back({row[0], row[1], std::atoll(row[2].c_str())});
        return stored;
    }
    std::vector<Stored> Landed() const {
        std::vector<Stored> after = Articles();
        after.erase(after.begin(), after.begin() + static_cast<long>(std::min(before_, after.size())));
        return after;
    }

    // A list page linking the titles' pages in this order (the runner posts the last row first).
    void ServeList(const std::string& listPath, const std::vector<std::string>& titles) {
        std::string list = "<html><body>";
        for (size_t i = 0; i < titles.size(); ++i) {
            const std::string path = listPath + "-" + std::to_string(i) + ".html";
            site_.SetPage(path, ArticlePage(titles[i]));
            list += "<a href=\"" + path + "\">" + titles[i] + "</a>\n";
        }
        site_.SetPage(listPath, list + "</body></html>");
    }

    RunOutcome Run(const std::string& listPath, const batchrun::PublishArguments& publish = {}) {
        batchrun::BatchOptions options;
        options.blogAddress = gApiPeer->SiteAddress();
        options.noHistory = true;
        options.publish = publish;
        return RunThroughApi(*gApiPeer, home_.Root(), site_.Url(listPath), site_.BaseUrl(), options);
    }

    test_support::TemporaryHome home_;
    testsupport::FakeSourceSite site_;
    size_t before_ = 0;
};

// This computer five hours behind UTC, the blog in Asia/Shanghai: the first article is dated now and
// each next one 30 minutes later, live or as drafts.
TEST_F(ApiPeerTest, ASpreadIsDatedInTheBlogsTimeWithoutALogin) {
    const testsupport::LocalZone local("XYZ+5");
    struct Case {
        const char* label;
        collect::PublishStatus status;
        const char* hide;
    };
    for (const Case& c : {Case{"live", collect::PublishStatus::Publish, "n"},
                          Case{"drafts", collect::PublishStatus::Draft, "y"}}) {
        const size_t before = Articles().size();
        const std::string list = std::string("/spread-") + c.label;
        ServeList(list, {std::string("分时三 ") + c.label, std::string("分时二 ") + c.label,
                         std::string("分时一 ") + c.label});
        const RunOutcome run = Run(list, {.status = c.status, .spread = collect::SpreadMinutes{30, 30}});
        ASSERT_EQ(run.status, batchrun::kExitAllPublished) << c.label << "\n" << run.said;
        std::vector<Stored> landed = Articles();
        landed.erase(landed.begin(), landed.begin() + static_cast<long>(before));
        ASSERT_EQ(landed.size(), 3u) << run.said;
        const long long now = static_cast<long long>(std::time(nullptr));
        EXPECT_LE(std::llabs(landed[0].date - now), 60) << c.label << ": " << landed[0].date - now << " s";
        for (size_t i = 0; i < landed.size(); ++i) {
            EXPECT_EQ(landed[i].title, std::string("分时") +
                                           (i == 0   ? "一 "
                                            : i == 1 ? "二 "
                                                     : "三 ") +
                                           c.label);
            EXPECT_EQ(landed[i].hide, c.hide) << landed[i].title;
            if (i > 0) {
                EXPECT_EQ(landed[i].date - landed[i - 1].date, 1800) << landed[i].title;
            }
        }
    }
}

// The API answers "parameter error" for a title PHP reads as empty ("0"). As the run's first article
// it stops the run, exit 2, before anything else is posted; later it is that article's 失败 line.
TEST_F(ApiPeerTest, AParameterErrorStopsTheRunOnlyAtItsFirstArticle) {
    ServeList("/refused-first", {"其后的文章", "0"});
    const RunOutcome first = Run("/refused-first");
    EXPECT_EQ(first.status, batchrun::kExitCouldNotStart) << first.said;
    EXPECT_NE(first.said.find("失败：" + site_.Url("/refused-first-1.html") + "（API 不接受这篇文章的参数）"),
              std::string::npos)
        << first.said;
    EXPECT_NE(first.said.find("本次没有发布"), std::string::npos) << first.said;
    EXPECT_TRUE(Landed().empty());

    ServeList("/refused-later", {"0", "在前的文章"});
    const RunOutcome later = Run("/refused-later");
    EXPECT_EQ(later.status, batchrun::kExitSomeFailed) << later.said;
    EXPECT_NE(later.said.find("失败：" + site_.Url("/refused-later-0.html") + "（API 不接受这篇文章的参数）"),
              std::string::npos)
        << later.said;
    const std::vector<Stored> landed = Landed();
    ASSERT_EQ(landed.size(), 1u) << later.said;
    EXPECT_EQ(landed[0].title, "在前的文章");
}

}  // namespace
}  // namespace peertest
