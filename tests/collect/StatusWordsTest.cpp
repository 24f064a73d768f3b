/*
 * Runs a table of fetch outcomes through StatusInWords and compares the wording, decoded from
 * CP936, with the UTF-8 text expected for each.
 */
#include <gtest/gtest.h>

#include "collect/StatusWords.h"
#include "text/Cp936.h"

namespace {

using collect::FetchStatus;
using http::FetchFailure;
using rendering::RenderFailure;

struct StatusCase {
    FetchStatus status;
    std::string_view expected;  // UTF-8
};

class StatusWordsTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusWordsTest, SaysTheStatusInChinese) {
    EXPECT_EQ(text::Cp936ToUtf8(collect::StatusInWords(GetParam().status)), GetParam().expected);
}

// Codes such as 418, 299 and 599 get the general wording of their hundred, while 600 and 0 belong
// to none and stay bare numbers. A failure outranks the code: 200 with a cut body reads as the
// failure, not as success.
INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusWordsTest,
    ::testing::Values(StatusCase{{.code = 200}, "200（成功）"}, StatusCase{{.code = 404}, "404（未找到）"},
                      StatusCase{{.code = 503}, "503（服务暂不可用）"},
                      StatusCase{{.code = 418}, "418（请求有误）"}, StatusCase{{.code = 299}, "299（成功）"},
                      StatusCase{{.code = 599}, "599（服务器错误）"}, StatusCase{{.code = 600}, "600"},
                      StatusCase{{.code = 0}, "0"},
                      // The failures of the request and of the browser are said in their own words,
                      // whatever code came with them.
                      StatusCase{{.failure = FetchFailure::ConnectionFailed}, "703 创建WinHttp连接失败!"},
                      StatusCase{{.code = 200, .failure = FetchFailure::BodyCut}, "713 读取数据失败!"},
                      StatusCase{{.renderFailure = RenderFailure::TimedOut}, "页面渲染超时"}));

}  // namespace
