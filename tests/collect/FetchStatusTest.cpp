// Which fetched pages may be used, read from the status value: a whole 2xx answer only, and the
// reason of every other end in the words the log shows.
#include <gtest/gtest.h>

#include "collect/ArticleChecks.h"
#include "text/Cp936.h"

namespace {

using collect::FetchStatus;
using http::FetchFailure;
using rendering::RenderFailure;

TEST(FetchStatus, OnlyAWholeSuccessfulAnswerMayBeUsed) {
    struct Case {
        FetchStatus status;
        std::string_view refusal;  // UTF-8; empty: usable
    };
    const Case cases[] = {
        {{.code = 200}, ""},
        {{.code = 204}, ""},
        {{.code = 404}, "页面无法获取：404"},
        {{.code = 302}, "页面无法获取：302"},
        {{.code = 503}, "页面无法获取：503"},
        {{.failure = FetchFailure::SendFailed}, "页面无法获取：711 发送请求失败!"},
        {{.failure = FetchFailure::PageTooLarge}, "页面无法获取：713 页面超过 64 MB，没有读取!"},
        // A body that broke off is not taken for a whole page, though its answer said 200.
        {{.code = 200, .failure = FetchFailure::BodyCut}, "页面无法获取：713 读取数据失败!"},
        {{.renderFailure = RenderFailure::Crashed}, "页面无法获取：渲染进程崩溃"},
        {{.renderFailure = RenderFailure::NoHelper}, "页面无法获取：无法启动浏览器 (quillmere-render)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::Cp936ToUtf8(collect::FetchRefusalReason(c.status)), c.refusal) << c.status.code;
        EXPECT_EQ(collect::IsSuccessStatus(c.status), c.refusal.empty()) << c.status.code;
    }
}

TEST(FetchStatus, IsTakenFromTheResponse) {
    const http::Response response{.status = 200, .reason = "OK", .failure = FetchFailure::BodyCut};
    EXPECT_EQ(FetchStatus::Of(response), (FetchStatus{.code = 200, .failure = FetchFailure::BodyCut}));
}

}  // namespace
