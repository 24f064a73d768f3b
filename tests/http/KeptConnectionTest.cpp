// Both request routines keep one open connection per host between calls on a thread, while every
// request still carries exactly its own headers and nothing of the one before.
#include <gtest/gtest.h>

#include <thread>

#include "FetchTestSupport.h"
#include "http/ObjectFetch.h"
#include "http/SessionFetch.h"

namespace {

using testsupport::Reply;
using testsupport::Respond;

// Sends the request target back as the body, so a caller can tell which request an answer belongs
// to: "/article/3" must come back as "/article/3", and an answer mixed up on a reused connection
// would show.
Reply Echo(const testsupport::RawRequest& request) {
    return Respond("200 OK", request.target);
}

TEST(KeptConnection, ArticleFetchesAndPostsToOneHostShareOneConnection) {
    testsupport::ScriptedServer site;
    testsupport::ScriptedServer blog;
    site.Handle(Echo);
    blog.Handle(Echo);
    std::thread([&] {
        for (int i = 0; i < 20; ++i) {
            const std::string path = "/article/" + std::to_string(i);
            EXPECT_EQ(http::SessionFetch(site.BaseUrl() + path).body, path);
            const http::Response saved = http::ObjectFetch(blog.BaseUrl() + "/save" + std::to_string(i),
                                                           {.method = 1, .postText = "title=t"});
            EXPECT_EQ(saved.body, "/save" + std::to_string(i));
            EXPECT_EQ(saved.status, 200);
        }
    }).join();
    EXPECT_EQ(site.RequestCount(), 20u);
    EXPECT_EQ(blog.RequestCount(), 20u);
    EXPECT_EQ(site.ConnectionCount(), 1);
    EXPECT_EQ(blog.ConnectionCount(), 1);
}

// A front server that passes the save on and drops the line before the answer: libcurl would send
// the post again on a new connection, and the blog would save the article twice. Whether the
// connection was kept from a page request before or not, the post arrives once and the call ends
// as one without an answer.
TEST(KeptConnection, APostWhoseConnectionDropsIsNeverSentAgain) {
    for (const bool pageFirst : {true, false}) {
        for (const bool objectFetch : {true, false}) {
            SCOPED_TRACE(std::string(pageFirst ? "after a page request" : "first request") +
                         (objectFetch ? ", ObjectFetch" : ", SessionFetch"));
            testsupport::ScriptedServer server;
            server.Handle([](const testsupport::RawRequest& request) {
                return request.method == "POST" ? Reply::CutAfter("") : Respond("200 OK", "page");
            });
            std::thread([&] {
                if (pageFirst) {
                    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/write").body, "page");
                }
                const http::Response saved =
                    objectFetch
                        ? http::ObjectFetch(server.BaseUrl() + "/save", {.method = 1, .postText = "title=t"})
                        : http::SessionFetch(server.BaseUrl() + "/save",
                                             {.method = 1, .postText = "title=t"});
                EXPECT_EQ(saved.status, 0);
                EXPECT_NE(saved.failure, http::FetchFailure::None);
                // The line that dropped is not used again; pages still come.
                EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/list").body, "page");
            }).join();
            int posts = 0;
            for (const auto& request : server.Requests()) posts += request.method == "POST" ? 1 : 0;
            EXPECT_EQ(posts, 1);
        }
    }
}

TEST(KeptConnection, ARequestCarriesNothingOfTheOneBefore) {
    testsupport::ScriptedServer server;
    server.Handle(Echo);
    // Everything a request can leave behind is set here: method, body, cookie, extra header and
    // credentials.
    std::string cookies = "a=1";
    http::SessionFetch(server.BaseUrl() + "/one", {.method = 1,
                                                   .postText = "x=1",
                                                   .cookieText = &cookies,
                                                   .extraHeaders = "X-One: 1",
                                                   .userName = "u",
                                                   .password = "p"});
    http::SessionFetch(server.BaseUrl() + "/two");
    http::ObjectFetch(server.BaseUrl() + "/three",
                      {.method = 1, .postText = "y=2", .extraHeaders = "X-Three: 3"});
    http::ObjectFetch(server.BaseUrl() + "/four");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // Indexes 1 and 3 are "/two" and "/four", the bare calls that each follow a loaded POST.
    for (std::size_t i : {1u, 3u}) {
        EXPECT_EQ(requests[i].method, "GET") << i;
        EXPECT_EQ(requests[i].body, "") << i;
        EXPECT_FALSE(requests[i].HasHeader("X-One")) << i;
        EXPECT_FALSE(requests[i].HasHeader("X-Three")) << i;
        EXPECT_FALSE(requests[i].HasHeader("Authorization")) << i;
        EXPECT_FALSE(requests[i].HasHeader("Cookie")) << i;
    }
    // One connection for all four requests shows that both routines share it, so leftovers had a
    // way to travel.
    EXPECT_EQ(server.ConnectionCount(), 1);
}

// After an answer the body may be sent again: a redirect that keeps the method takes it along.
TEST(KeptConnection, ABodyGoesAgainWhereTheServerAnsweredWithARedirectKeepingTheMethod) {
    testsupport::ScriptedServer server;
    server.Handle([](const testsupport::RawRequest& request) {
        return request.target == "/save" ? Respond("307 Temporary Redirect", "", "Location: /saved\r\n")
                                         : Respond("200 OK", request.method + " " + request.body);
    });
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/save", {.method = 1, .postText = "title=t"}).body,
              "POST title=t");
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST(KeptConnection, AConnectionTheServerClosedIsReplaced) {
    testsupport::ScriptedServer server;
    server.Answer(Reply::CutAfter(Respond("200 OK", "first")));
    server.Answer(Respond("200 OK", "second", "Connection: close\r\n"));
    server.Answer(Respond("200 OK", "third"));
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/").body, "first");
    EXPECT_EQ(http::ObjectFetch(server.BaseUrl() + "/").body, "second");
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/").body, "third");
    EXPECT_EQ(server.ConnectionCount(), 3);
}

TEST(KeptConnection, ATimedOutRequestDoesNotLeaveItsConnectionForTheNext) {
    testsupport::ScriptedServer server;
    server.Answer(Reply::Silent());
    server.Answer(Respond("200 OK", "answered"));
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/", {.timeoutSeconds = 1}).failure,
              http::FetchFailure::NoResponse);
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/").body, "answered");
    EXPECT_EQ(server.ConnectionCount(), 2);
}

}  // namespace
