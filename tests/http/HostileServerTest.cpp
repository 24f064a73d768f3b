// Servers that try to make a request take memory or time without end: a body past the limit is not
// read, and a server that drips its answer ends the request within the receive time-out.
#include <gtest/gtest.h>

#include <chrono>

#include "FetchTestSupport.h"
#include "http/FetchMessages.h"
#include "http/ObjectFetch.h"
#include "http/SessionFetch.h"
#include "text/Cp936.h"

namespace {

using http::FetchFailure;
using http::FetchMessage;
using testsupport::Reply;
using testsupport::Respond;

constexpr std::size_t kPageLimit = 64 * 1024 * 1024;
// What the blog's requests ask for.
constexpr std::size_t kAdminLimit = 16 * 1024 * 1024;

// A body of `bytes`, announced by Content-Length or only ended by closing the connection.
Reply BodyOf(std::size_t bytes, bool announced) {
    std::string body(bytes, 'x');
    if (announced) return Reply::Shared(std::make_shared<const std::string>(Respond("200 OK", body)));
    return Reply::CutAfter("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
}

// Announces far more than it sends, then holds the connection: only a client that stops at the
// header ends quickly.
Reply AnnouncedAndStalled(std::size_t announced) {
    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(announced) + "\r\n\r\n";
    return Reply::StallAfter(head + "xxxx", head.size() + 4);
}

// The 713 of a cut body, saying what happened: the page is too large, not unanswered.
TEST(HostileServer, APageOverItsLimitGives713AndNoText) {
    const Reply replies[] = {BodyOf(kPageLimit + 1, false), AnnouncedAndStalled(kPageLimit + 1)};
    for (const Reply& reply : replies) {
        testsupport::ScriptedServer server;
        server.Answer(reply);
        auto start = std::chrono::steady_clock::now();
        const http::Response response = http::SessionFetch(server.BaseUrl() + "/", {.timeoutSeconds = 20});
        EXPECT_EQ(response.body, "");
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.failure, FetchFailure::PageTooLarge);
        EXPECT_EQ(text::Cp936ToUtf8(FetchMessage(response.failure)), "713 页面超过 64 MB，没有读取!");
        EXPECT_LT(fetchtest::SecondsSince(start), 10.0);
    }
}

TEST(HostileServer, APageAtItsLimitIsWhole) {
    testsupport::ScriptedServer server;
    server.Answer(BodyOf(kPageLimit, true));
    const http::Response response = http::SessionFetch(server.BaseUrl() + "/");
    EXPECT_EQ(response.failure, FetchFailure::None);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.size(), kPageLimit);
}

TEST(HostileServer, AnObjectBodyOverTheLimitGivesStatusZeroAndNoBytes) {
    struct Case {
        std::size_t limit;
        Reply reply;
        bool whole;
    };
    const Case cases[] = {
        {kAdminLimit, BodyOf(kAdminLimit + 1, false), false},
        {kAdminLimit, AnnouncedAndStalled(kAdminLimit + 1), false},
        {kAdminLimit, BodyOf(kAdminLimit, true), true},
        // A caller may ask for less (an image) or for more.
        {5 * 1024 * 1024, BodyOf(5 * 1024 * 1024 + 1, true), false},
        {5 * 1024 * 1024, BodyOf(5 * 1024 * 1024, false), true},
        {32 * 1024 * 1024, BodyOf(20 * 1024 * 1024, true), true},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedServer server;
        server.Answer(c.reply);
        auto start = std::chrono::steady_clock::now();
        const http::Response response =
            http::ObjectFetch(server.BaseUrl() + "/", {.timeoutSeconds = 20, .maxBodyBytes = c.limit});
        EXPECT_LT(fetchtest::SecondsSince(start), 10.0);
        if (c.whole) {
            EXPECT_EQ(response.status, 200);
            EXPECT_EQ(response.failure, FetchFailure::None);
            EXPECT_EQ(response.body, std::string(c.limit < (20u << 20) ? c.limit : (20u << 20), 'x'));
        } else {
            EXPECT_EQ(response.status, 0) << c.limit;
            EXPECT_EQ(response.failure, FetchFailure::BodyCut) << c.limit;
            EXPECT_EQ(response.body, "");
            EXPECT_EQ(response.headers, "");
        }
    }
}

TEST(HostileServer, TheConnectionIsDroppedAtTheLimit) {
    testsupport::ScriptedServer server;
    server.Answer(AnnouncedAndStalled(kPageLimit + 1));
    server.Answer(Respond("200 OK", "next"));
    http::SessionFetch(server.BaseUrl() + "/", {.timeoutSeconds = 20});
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/").body, "next");
    EXPECT_EQ(server.ConnectionCount(), 2);
}

// A server that sends a little now and then never pauses for a whole time-out, yet must not hold
// the request for as long as it likes.
TEST(HostileServer, ADrippingServerEndsTheRequestWithinTheReceiveTimeout) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n";
    const std::string answer = head + std::string(4000, 'x');
    struct Case {
        std::size_t pieceSize;
        FetchFailure failure;
        int objectStatus;
    };
    const Case cases[] = {
        // The header comes whole, then the body drips: what arrived is kept, as after a pause.
        {head.size(), FetchFailure::BodyCut, 200},
        // The header itself drips: no answer.
        {1, FetchFailure::NoResponse, 0},
    };
    const auto pause = std::chrono::milliseconds(300);
    for (const Case& c : cases) {
        testsupport::ScriptedServer server;
        server.Answer(Reply::Slowly(answer, pause, c.pieceSize));
        server.Answer(Reply::Slowly(answer, pause, c.pieceSize));
        auto start = std::chrono::steady_clock::now();
        const http::Response page = http::SessionFetch(server.BaseUrl() + "/", {.timeoutSeconds = 2});
        EXPECT_LT(fetchtest::SecondsSince(start), 4.0);
        EXPECT_EQ(page.failure, c.failure);
        EXPECT_LT(page.body.size(), 4000u);

        start = std::chrono::steady_clock::now();
        const http::Response object = http::ObjectFetch(server.BaseUrl() + "/", {.timeoutSeconds = 2});
        EXPECT_LT(fetchtest::SecondsSince(start), 4.0);
        EXPECT_EQ(object.status, c.objectStatus);
        EXPECT_EQ(object.failure, c.failure);
        EXPECT_LT(object.body.size(), 4000u);
    }
}

}  // namespace
