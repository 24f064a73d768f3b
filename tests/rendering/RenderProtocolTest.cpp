/*
 * Checks the line formats for requests and answer heads by writing a value, parsing the line back
 * and comparing the two. Lines that lack a needed field or hold a number out of range must parse
 * to nothing.
 */
#include <gtest/gtest.h>

#include "rendering/RenderProtocol.h"

namespace {

using rendering::AnswerHead;
using rendering::RenderOutcome;
using rendering::RenderRequest;

TEST(RenderProtocolTest, ARequestWithAnyTextComesBackWholeFromOneLine) {
    // Quotes, a backslash, a tab, line breaks and Chinese text are each something the writer must
    // carry without breaking the line.
    const RenderRequest request{.address = "http://127.0.0.1:8080/列表?a=1&b=\"2\"",
                                .waitFor = "#list a[href^='/a'],\n\t.more",
                                .timeLimitMs = 2500,
                                .userAgent = "Mozilla/5.0 \\ 采集",
                                .cookie = "k=v; 名=值",
                                .referer = "http://127.0.0.1:8080/\r\nX-Injected: 1"};
    const std::string line = RequestLine(request);
    ASSERT_TRUE(line.ends_with('\n'));
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "a value ended the line early";
    // The parser takes the line without its closing newline, so the test cuts it off first.
    EXPECT_EQ(rendering::ParseRequestLine(line.substr(0, line.size() - 1)), request);
}

TEST(RenderProtocolTest, LinesThatAreNoRequestAreRefused) {
    // An address must be present and not empty, and a time limit, when given, must be above zero.
    for (const std::string_view line :
         {"", "not json", "[1,2]", "{\"waitFor\":\"a\"}", "{\"address\":\"\"}",
          "{\"address\":\"http://x/\",\"timeLimitMs\":0}", "{\"address\":\"http://x/\",\"timeLimitMs\":-5}"})
        EXPECT_FALSE(rendering::ParseRequestLine(line)) << line;
}

TEST(RenderProtocolTest, AnswerHeadsComeBackAsSent) {
    for (const AnswerHead& head : {AnswerHead{.outcome = RenderOutcome::Rendered, .length = 123456},
                                   AnswerHead{.outcome = RenderOutcome::TimedOut, .detail = "time limit"},
                                   AnswerHead{.outcome = RenderOutcome::Crashed, .detail = "status 2"},
                                   AnswerHead{.outcome = RenderOutcome::LoadFailed, .httpStatus = 404},
                                   AnswerHead{.outcome = RenderOutcome::BadRequest}}) {
        const std::string line = AnswerLine(head);
        EXPECT_EQ(rendering::ParseAnswerLine(line.substr(0, line.size() - 1)), head) << line;
    }
    // A rendered answer must state its length, and -1 is refused.
    for (const std::string_view line :
         {"{}", "{\"outcome\":\"other\",\"length\":0}", "{\"outcome\":\"rendered\"}",
          "{\"outcome\":\"rendered\",\"length\":-1}"})
        EXPECT_FALSE(rendering::ParseAnswerLine(line)) << line;
}

}  // namespace
