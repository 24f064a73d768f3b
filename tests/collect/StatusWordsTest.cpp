#include <gtest/gtest.h>

#include "collect/StatusWords.h"
#include "text/Cp936.h"

namespace {

struct StatusCase {
    std::string_view status;    // UTF-8
    std::string_view expected;  // UTF-8
};

class StatusWordsTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusWordsTest, SaysTheStatusInChinese) {
    EXPECT_EQ(text::Cp936ToUtf8(collect::StatusInWords(text::Utf8ToCp936(GetParam().status))),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusWordsTest,
    ::testing::Values(StatusCase{"200 OK", "200（成功）"}, StatusCase{"200", "200（成功）"},
                      StatusCase{"404 Not Found", "404（未找到）"},
                      StatusCase{"503 Service Unavailable", "503（服务暂不可用）"},
                      StatusCase{"418 I'm a teapot", "418（请求有误）"}, StatusCase{"299 Odd", "299（成功）"},
                      StatusCase{"599 Whatever", "599（服务器错误）"},
                      // The request's own failures are Chinese already; other text stays as it is.
                      StatusCase{"703 连接服务器失败!", "703 连接服务器失败!"}, StatusCase{"", ""},
                      StatusCase{"2000 x", "2000 x"}, StatusCase{"OK", "OK"}));

}  // namespace
