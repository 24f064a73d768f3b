// quillmere-batch through emlog pro's REST API (--api-key-file, no admin login) against the fake blog's
// API: where a spread's dates start when nothing told the blog's clock, and how an answer that turns
// the request down ends the run at its first article but not later.
#include <gtest/gtest.h>

#include <mutex>

#include "BatchRunFixture.h"
#include "batchrun/BatchRun.h"
#include "support/ScriptedServer.h"
#include "support/WallTime.h"

namespace batchrun_test {
namespace {

constexpr std::string_view kKey = "the-api-key";
// The blog's own now, as its date() writes it: nowhere near this computer's clock.
constexpr std::string_view kBlogNow = "2030-06-01 12:00:07";

std::string Json(std::string_view status, std::string_view json) {
    return testsupport::Respond(status, json, "Content-Type: application/json; charset=UTF-8\r\n");
}

// The parts of the API a run uses. Each article_post gets the next id; the one numbered `refused`
// (from 1) is answered "parameter error". An article sent without a date is dated kBlogNow.
class FakeApi {
public:
    struct Post {
        std::string title, postDate, draft;
    };

    void Serve(testsupport::FakeEmlog& blog) {
        blog.SetExtraPages([this](const testsupport::RawRequest& request) { return Answer(request); });
    }
    // Forgets what it was asked, before the next run.
    void Reset(int refusedPost = 0) {
        std::lock_guard lock(mutex_);
        posts_.clear();
        reads_.clear();
        dates_.clear();
        refused_ = refusedPost;
    }
    std::vector<Post> Posts() const {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    std::vector<std::string> Reads() const {
        std::lock_guard lock(mutex_);
        return reads_;
    }

private:
    std::optional<std::string> Answer(const testsupport::RawRequest& request) {
        const size_t at = request.target.find("rest-api=");
        if (at == std::string::npos) return std::nullopt;
        if (testsupport::FormValue(request.body, "api_key") != kKey)
            return Json("401 Unauthorized", R"({"code":1,"msg":"auth error","data":""})");
        const std::string method = request.target.substr(at + 9);
        std::lock_guard lock(mutex_);
        if (method == "draft_list") return Json("200 OK", R"({"code":0,"msg":"ok","data":{"drafts":[]}})");
        if (method == "sort_list")
            return Json("200 OK", R"({"code":0,"msg":"ok","data":{"sorts":[{"sid":3,"sortname":"新闻"}]}})");
        if (method == "article_post") {
            posts_.push_back({testsupport::FormValue(request.body, "title").value_or("?"),
                              testsupport::FormValue(request.body, "post_date").value_or("?"),
                              testsupport::FormValue(request.body, "draft").value_or("?")});
            const int number = static_cast<int>(posts_.size());
            if (number == refused_)
                return Json("400 Bad Request", R"({"code":1,"msg":"parameter error","data":""})");
            dates_[number] = posts_.back().postDate.empty() ? kBlogNow : posts_.back().postDate;
            return Json("200 OK",
                        R"({"code":0,"msg":"ok","data":{"article_id":)" + std::to_string(number) + "}}");
        }
        reads_.push_back(method);
        for (const char* read : {"article_detail&id=", "draft_detail&id="}) {
            if (!method.starts_with(read)) continue;
            const auto date = dates_.find(std::atoi(method.c_str() + std::string_view(read).size()));
            if (date == dates_.end()) break;
            const char* key = method.starts_with("draft") ? "draft" : "article";
            return Json("200 OK", std::string(R"({"code":0,"msg":"ok","data":{")") + key + R"(":{"date":")" +
                                      date->second + R"("}}})");
        }
        return Json("400 Bad Request", R"({"code":1,"msg":"api method is not exist","data":""})");
    }

    mutable std::mutex mutex_;
    std::vector<Post> posts_;
    std::vector<std::string> reads_;
    std::map<int, std::string> dates_;
    int refused_ = 0;
};

class BatchApiTest : public BatchRunFixture {
protected:
    void SetUp() override {
        BatchRunFixture::SetUp();
        blog_.SetVersion(testsupport::FakeEmlog::Version::Pro);
        ServeSite();
        api_.Serve(blog_);
    }
    batchrun::BatchOptions ApiOptions() {
        batchrun::BatchOptions options = Options();
        options.account.clear();
        options.passwordFrom = {};
        options.passwordFile.clear();
        options.apiKeyFile = WritePasswordFile(kKey).string();
        options.noHistory = true;
        return options;
    }
    static std::string Said(const RunResult& run) {
        std::string said = run.errors;
        for (const std::string& line : run.lines) said += line + "\n";
        return said;
    }

    FakeApi api_;
};

// This computer five hours behind UTC, the blog's clock elsewhere again: the first article goes
// without a date for the blog to give, and the spread counts on from the date it gave, read back.
TEST_F(BatchApiTest, ASpreadWithoutALoginCountsFromTheDateTheBlogGaveTheFirstArticle) {
    const testsupport::LocalZone local("XYZ+5");
    struct Case {
        collect::PublishStatus status;
        const char* draft;
        const char* read;
    };
    for (const Case& c : {Case{collect::PublishStatus::Publish, "n", "article_detail&id=1"},
                          Case{collect::PublishStatus::Draft, "y", "draft_detail&id=1"}}) {
        api_.Reset();
        batchrun::BatchOptions options = ApiOptions();
        options.publish.spread = collect::SpreadMinutes{30, 30};
        options.publish.status = c.status;
        const RunResult run = Run(options);
        ASSERT_EQ(run.status, batchrun::kExitAllPublished) << Said(run);
        const auto posts = api_.Posts();
        ASSERT_EQ(posts.size(), 3u) << Said(run);
        const std::vector<std::string> dates = {"", "2030-06-01 12:30:07", "2030-06-01 13:00:07"};
        for (size_t i = 0; i < posts.size(); ++i) {
            EXPECT_EQ(posts[i].postDate, dates[i]) << c.read << " " << i;
            EXPECT_EQ(posts[i].draft, c.draft);
        }
        // Read once: the later articles carry their dates.
        EXPECT_EQ(api_.Reads(), std::vector<std::string>{c.read});
    }
    // Without a spread each article goes without a date, and nothing is read back.
    api_.Reset();
    const RunResult plain = Run(ApiOptions());
    ASSERT_EQ(plain.status, batchrun::kExitAllPublished) << Said(plain);
    for (const FakeApi::Post& post : api_.Posts()) EXPECT_EQ(post.postDate, "");
    EXPECT_TRUE(api_.Reads().empty());
}

// "parameter error" for the run's first article would come for every article: the run ends there
// with exit 2 and posts nothing more. For a later article it is that article's 失败 line.
TEST_F(BatchApiTest, AParameterRefusedAtTheFirstArticleStopsTheRunButLaterOnlyFailsTheArticle) {
    struct Case {
        int refused;  // which article_post is answered "parameter error"
        int status;
        size_t posts;
        size_t failedLines;
    };
    for (const Case& c :
         {Case{1, batchrun::kExitCouldNotStart, 1, 1}, Case{2, batchrun::kExitSomeFailed, 3, 1}}) {
        api_.Reset(c.refused);
        const RunResult run = Run(ApiOptions());
        EXPECT_EQ(run.status, c.status) << c.refused << "\n" << Said(run);
        EXPECT_EQ(api_.Posts().size(), c.posts) << c.refused;
        size_t failed = 0;
        size_t succeeded = 0;
        for (const std::string& line : run.lines) {
            if (line.starts_with("失败：")) {
                ++failed;
                EXPECT_NE(line.find("（API 不接受这篇文章的参数）"), std::string::npos) << line;
            }
            if (line.starts_with("成功：")) ++succeeded;
        }
        EXPECT_EQ(failed, c.failedLines) << Said(run);
        EXPECT_EQ(succeeded, c.posts - 1) << Said(run);
        const bool stopped = Said(run).find("API 不接受这篇文章的参数。本次没有发布") != std::string::npos;
        EXPECT_EQ(stopped, c.refused == 1) << Said(run);
    }
}

}  // namespace
}  // namespace batchrun_test
