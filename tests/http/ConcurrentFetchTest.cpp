// The window thread and the batch worker fetch at the same time; calls share nothing.
#include <gtest/gtest.h>

#include <thread>

#include "FetchTestSupport.h"
#include "http/ObjectFetch.h"
#include "http/SessionFetch.h"

namespace {

TEST(ConcurrentFetch, CallsOnSeveralThreadsEachGetTheirOwnAnswer) {
    testsupport::ScriptedServer server;
    // The answer repeats the request's own path in both body and cookie, so an answer delivered to
    // the wrong call is noticed.
    server.Handle([](const testsupport::RawRequest& request) {
        return testsupport::Respond("200 OK", request.target,
                                    "Set-Cookie: t=" + request.target.substr(1) + "\r\n");
    });
    constexpr int kThreads = 4;
    constexpr int kCalls = 8;
    // Each thread counts in its own element, so no lock is needed, and the counts are read only
    // after the joins.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while threads already run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                std::string path = "/" + std::to_string(t) + "-" + std::to_string(i);
                std::string cookies = "a=1";
                if (i % 2 == 0) {
                    if (http::SessionFetch(server.BaseUrl() + path, {.cookieText = &cookies}).body != path)
                        ++wrong[t];
                } else {
                    if (http::ObjectFetch(server.BaseUrl() + path, {.cookieText = &cookies}).body != path)
                        ++wrong[t];
                }
                // The new cookie goes in front of the old one: thread 2, call 3 must end with
                // "t=2-3; a=1".
                if (cookies != "t=" + path.substr(1) + "; a=1") ++wrong[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
    EXPECT_EQ(server.RequestCount(), static_cast<std::size_t>(kThreads * kCalls));
}

}  // namespace
