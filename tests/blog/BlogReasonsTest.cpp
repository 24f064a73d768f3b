#include <gtest/gtest.h>

#include "BlogTestSupport.h"
#include "blog/BlogReasons.h"

namespace {

using blogtest::Cp936;

// The message pages as the real blogs write them (emMsg of 6.0.0 and of pro 2.6.27).
std::string MessagePage6(std::string_view message) {
    // The message goes in as it is, so callers pass cp936 bytes; converting it here would encode
    // it twice.
    return Cp936(
               "<html><head><title>提示信息</title><style>.main p { margin: 5px 20px; "
               "}</style></head>\n<body>\n"
               "<div class=\"main\">\n<p>") +
           std::string(message) +
           Cp936(
               "</p><p><a "
               "href=\"javascript:history.back(-1);\">&laquo;点击返回</a></p></div>\n</body>\n</html>");
}

std::string MessagePagePro(std::string_view message) {
    return Cp936("<body>\n<div class=\"main\">\n<p>") + std::string(message) +
           Cp936("</p><p><a href=\"javascript:history.back(-1);\">&larr; 点击返回</a></p></div>\n</body>");
}

TEST(BlogMessageText, TakesTheBlogsOwnMessageOnOneLine) {
    const std::string sqlError = Cp936(
        "SQL语句执行错误: INSERT INTO emlog_blog (title) VALUES ('t3')<br />Incorrect "
        "integer value: '' for column `date` at row 1");
    struct Case {
        const char* label;
        std::string page;
        std::string expected;
    };
    // Line breaks become a single blank even when two follow each other, and entities are decoded:
    // "a &amp; b<br /><br />error: 1366" gives "a & b error: 1366". The page title and the link
    // back are not part of a message, so an empty main block gives an empty string.
    const std::vector<Case> cases = {
        {"6.x token error", MessagePage6(Cp936("权限不足，token error")), Cp936("权限不足，token error")},
        {"6.x SQL error, its line break a blank", MessagePage6(sqlError),
         Cp936(
             "SQL语句执行错误: INSERT INTO emlog_blog (title) VALUES ('t3') Incorrect integer value: '' for "
             "column `date` at row 1")},
        {"pro error with entities", MessagePagePro("a &amp; b<br /><br />error: 1366"), "a & b error: 1366"},
        {"alert block", "<div class=\"alert alert-danger\">" + Cp936("账号已被停用") + "</div>",
         Cp936("账号已被停用")},
        {"no message", "<html><body>hello</body></html>", ""},
        {"empty main block", MessagePage6(""), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(blog::BlogMessageText(c.page), c.expected) << c.label;
}

// An SQL error quotes the whole article; the reason keeps its start, cut between characters.
TEST(BlogMessageText, LongMessageIsCutBetweenCharacters) {
    std::string article;
    for (int i = 0; i < 400; ++i) article += Cp936("长");
    // The single-byte x puts each two-byte character at an odd offset, so a plain cut at 300 bytes
    // would split one.
    const std::string reason = blog::BlogMessageText(MessagePage6("x" + article));
    ASSERT_TRUE(reason.ends_with("...")) << reason.size();
    const std::string kept = reason.substr(0, reason.size() - 3);
    // Whole characters after the x give odd lengths only, so the bounds admit 297 (1 + 2 * 148)
    // and 299 (1 + 2 * 149).
    EXPECT_LE(kept.size(), 300u);
    EXPECT_GE(kept.size(), 297u);
    EXPECT_EQ(kept, ("x" + article).substr(0, kept.size()));
    // These bytes are U+FFFD in UTF-8, the replacement character that stands for a broken one
    // after conversion.
    EXPECT_EQ(text::Cp936ToUtf8(kept).find("\xEF\xBF\xBD"), std::string::npos) << "a character cut in half";
}

TEST(PublishFailureReason, SaysWhyTheSaveWasNotTheBlogsSuccess) {
    struct Case {
        const char* label;
        blog::BlogAnswer answer;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"no answer",
         {.status = 0, .failure = http::FetchFailure::NoResponse},
         Cp936("博客没有回应：712 服务器未响应!")},
        {"6.x sign-in page",
         {.status = 200,
          .page = "<form action=\"./index.php?action=login\"><input type=\"password\" name=\"pw\">"},
         Cp936("登录已失效，请重新登录")},
        {"pro redirect to sign-in",
         {.status = 302, .location = "http://127.0.0.1/admin/account.php?action=signin"},
         Cp936("登录已失效，请重新登录")},
        {"5.x redirect to the login",
         {.status = 302, .location = "./index.php?action=login"},
         Cp936("登录已失效，请重新登录")},
        {"blog's message",
         {.status = 200, .page = MessagePage6(Cp936("权限不足，token error"))},
         Cp936("权限不足，token error")},
        {"nothing to show", {.status = 500, .page = "oops"}, Cp936("博客没有保存文章：HTTP 500")},
    };
    for (const Case& c : cases) EXPECT_EQ(blog::PublishFailureReason(c.answer), c.expected) << c.label;
}

}  // namespace
