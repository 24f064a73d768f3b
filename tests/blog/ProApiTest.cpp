// emlog pro's REST API as the blog client speaks it: the key and the fields in the body (never the
// address), and each answer the API gives turned into its Chinese reason.
#include <gtest/gtest.h>

#include "BlogTestSupport.h"
#include "blog/ApiArticleSearch.h"
#include "blog/PostArticle.h"
#include "blog/ProApi.h"
#include "support/ScriptedServer.h"

namespace {

using blogtest::Cp936;

class ProApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.SetSiteAddress(server.BaseUrl());
        session.SetGeneration(blog::BlogGeneration::Pro);
        session.SetApiKey("k&y=1");
    }
    void AnswerJson(std::string_view status, std::string_view json) {
        server.Answer(testsupport::Reply(
            testsupport::Respond(status, json, "Content-Type: application/json; charset=UTF-8\r\n")));
    }

    testsupport::ScriptedServer server;
    blog::BlogSession session;
};

TEST_F(ProApiTest, AnArticleGoesWithTheKeyAndEveryFieldInTheBody) {
    AnswerJson("200 OK", R"({"code":0,"msg":"ok","data":{"article_id":42}})");
    blog::PublishFields fields{.title = Cp936("标题 & 一"),
                               .content = "<p>x</p>",
                               .tags = Cp936("甲,乙"),
                               .category = "3",
                               .time = ""};
    fields.draft = true;
    fields.excerpt = Cp936("摘要");
    fields.cover = "http://img.test/a.png";
    const blog::NamedPublish published = blog::PostArticleNamingId(session, fields);
    EXPECT_TRUE(published.outcome.saved) << text::Cp936ToUtf8(published.outcome.reason);
    EXPECT_EQ(published.articleId, "42");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/?rest-api=article_post");
    const std::string& body = requests[0].body;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"api_key", "k&y=1"}, {"title", "标题 & 一"}, {"content", "<p>x</p>"}, {"excerpt", "摘要"},
        {"post_date", ""},    {"sort_id", "3"},       {"tags", "甲,乙"},       {"cover", fields.cover},
        {"draft", "y"},       {"allow_remark", "y"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(testsupport::FormValue(body, name), value) << name;
    EXPECT_EQ(testsupport::FormValue(body, "author_uid"), std::nullopt);

    // Logged in as well: the account's uid is the author.
    session.SetWriteForm({.authorId = "2"});
    AnswerJson("200 OK", R"({"code":0,"msg":"ok","data":{"article_id":43}})");
    ASSERT_TRUE(blog::PostArticle(session, fields).saved);
    EXPECT_EQ(testsupport::FormValue(server.Requests().back().body, "author_uid"), "2");
}

// The API turning down the request itself (not this one article) is told apart: at a run's first
// article it ends the run.
TEST_F(ProApiTest, EachRefusalHasItsChineseReason) {
    const std::vector<std::tuple<std::string, std::string, std::string, bool>> cases = {
        {"400 Bad Request", R"({"code":1,"msg":"api is closed","data":""})",
         "博客没有开启 API：在后台 设置 → API 中开启", true},
        {"401 Unauthorized", R"({"code":1,"msg":"auth error","data":""})", "API 密钥不对", true},
        {"401 Unauthorized", R"({"code":1,"msg":"auth param error","data":""})", "API 密钥不对", true},
        {"400 Bad Request", R"({"code":1,"msg":"未注册的版本","data":""})",
         "未注册的版本：当前文章数已达到免费版上限", false},
        {"400 Bad Request", R"({"code":1,"msg":"parameter error","data":""})", "API 不接受这篇文章的参数",
         true},
        {"400 Bad Request", R"({"code":1,"msg":"Exceeded daily posting limit","data":""})",
         "Exceeded daily posting limit", false},
        {"502 Bad Gateway", "<html>proxy</html>", "HTTP 502", false},
    };
    for (const auto& [status, json, reason, requestRefused] : cases) {
        AnswerJson(status, json);
        const blog::PublishOutcome outcome =
            blog::PostArticle(session, {.title = "T", .content = "C", .category = "-1"});
        EXPECT_FALSE(outcome.saved) << json;
        EXPECT_TRUE(text::Cp936ToUtf8(outcome.reason).starts_with(reason))
            << text::Cp936ToUtf8(outcome.reason);
        EXPECT_EQ(outcome.requestRefused, requestRefused) << json;
    }
}

TEST_F(ProApiTest, TheKeyIsCheckedAndTheCategoriesComeInTheWritePagesOrder) {
    AnswerJson("401 Unauthorized", R"({"code":1,"msg":"auth error","data":""})");
    EXPECT_TRUE(text::Cp936ToUtf8(blog::CheckProApi(session)).starts_with("API 密钥不对"));
    AnswerJson("200 OK", R"({"code":0,"msg":"ok","data":{"drafts":[]}})");
    EXPECT_EQ(blog::CheckProApi(session), "");
    AnswerJson("200 OK", R"({"code":0,"msg":"ok","data":{"sorts":[
        {"sid":2,"sortname":"生活","taxis":2},
        {"sid":1,"sortname":"技术","taxis":1,"children":[{"sid":3,"sortname":"前端","taxis":3}]}]}})");
    std::vector<std::pair<std::string, std::string>> listed;
    for (const blog::CategoryOption& option : blog::ProApiCategories(session))
        listed.emplace_back(text::Cp936ToUtf8(option.name), option.value);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"选择分类...", "-1"}, {"技术", "1"}, {"      前端", "3"}, {"生活", "2"}};
    EXPECT_EQ(listed, expected);
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.target.find("api_key"), std::string::npos) << request.target;
        EXPECT_EQ(testsupport::FormValue(request.body, "api_key"), "k&y=1");
    }
}

// A save whose connection dropped after the body went out may have landed: it is not an answer, as a
// refusal is.
TEST_F(ProApiTest, ASaveWithoutAnAnswerIsToldApartFromARefusal) {
    const blog::PublishFields fields{.title = "T", .content = "C", .category = "-1"};
    server.Answer(testsupport::Reply::CutAfter(""));
    const blog::PublishOutcome dropped = blog::PostArticle(session, fields);
    EXPECT_FALSE(dropped.saved);
    EXPECT_FALSE(dropped.answered);
    EXPECT_TRUE(text::Cp936ToUtf8(dropped.reason).starts_with("无法连接博客："))
        << text::Cp936ToUtf8(dropped.reason);
    AnswerJson("400 Bad Request", R"({"code":1,"msg":"Exceeded daily posting limit","data":""})");
    EXPECT_TRUE(blog::PostArticle(session, fields).answered);
    EXPECT_EQ(server.Requests().size(), 2u);
}

// The lists as the API gives them: the article list's titles as stored, the draft list's escaped for
// a page; dates to the minute, as the admin lists show them; rows without their fields left out.
TEST(ApiListedArticlesTest, RowsOfBothListsReadAsTheAdminListsRead) {
    std::vector<blog::ListedArticle> rows;
    ASSERT_TRUE(blog::ApiListedArticles(
        R"({"articles":[{"id":7,"title":"春 &amp; 秋","date":"2026-12-24 17:48:16"},{"id":"8","title":"x","date":"d"},
            {"title":"无编号","date":"2026-12-24 17:48:16"}],"has_more":false})",
        false, rows));
    ASSERT_TRUE(blog::ApiListedArticles(
        R"({"drafts":[{"id":9,"title":"春 &amp; 秋","date":"2027-01-01 00:00:59"}]})", true, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, "7");
    EXPECT_EQ(text::Cp936ToUtf8(rows[0].title), "春 &amp; 秋");
    EXPECT_EQ(rows[0].date, "2026-12-24 17:48");
    EXPECT_FALSE(rows[0].draft);
    EXPECT_EQ(rows[1].id, "9");
    EXPECT_EQ(text::Cp936ToUtf8(rows[1].title), "春 & 秋");
    EXPECT_EQ(rows[1].date, "2027-01-01 00:00");
    EXPECT_TRUE(rows[1].draft);
    for (const char* notAList : {"", "[]", R"({"articles":{}})", R"({"drafts":[]})", "garbage"})
        EXPECT_FALSE(blog::ApiListedArticles(notAList, false, rows)) << notAList;
}

}  // namespace
