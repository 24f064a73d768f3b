// The options both request routines share, with one default each: the wait per phase, the body
// limit, serving window events, and the cookie text that is sent and merged into.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "FetchTestSupport.h"
#include "http/ObjectFetch.h"
#include "http/SessionFetch.h"
#include "text/EventHook.h"

namespace {

using testsupport::Reply;
using testsupport::Respond;

struct Routine {
    const char* name;
    // One signature for both routines lets each test below run the same checks on either.
    std::function<http::Response(const std::string&, const http::FetchOptions&)> fetch;
};

const Routine kRoutines[] = {
    {"SessionFetch",
     [](const std::string& url, const http::FetchOptions& o) { return http::SessionFetch(url, o); }},
    {"ObjectFetch",
     [](const std::string& url, const http::FetchOptions& o) { return http::ObjectFetch(url, o); }},
};

TEST(FetchOptions, TimeoutSecondsBelowOneMeansThirtySeconds) {
    // Zero and negative values fall back to 30 seconds; others are multiplied by 1000, so 5 gives
    // 5000.
    const std::pair<int, long long> cases[] = {{0, 30000}, {-1, 30000}, {-30, 30000},
                                               {1, 1000},  {5, 5000},   {120, 120000}};
    for (const auto& [seconds, milliseconds] : cases) {
        EXPECT_EQ(http::PhaseMilliseconds(seconds), milliseconds) << seconds;
    }
}

TEST(FetchOptions, WindowEventsAreServedOnlyWhenTheCallAsks) {
    for (const Routine& routine : kRoutines) {
        for (const bool serve : {false, true}) {
            SCOPED_TRACE(std::string(routine.name) + (serve ? " serving" : " quiet"));
            testsupport::ScriptedServer server;
            // The piece size of 1 << 20 is larger than the whole answer, so it arrives in one
            // piece after the pause, and the client spends those 400 ms waiting.
            server.Answer(Reply::Slowly(Respond("200 OK", "late"), std::chrono::milliseconds(400), 1 << 20));
            std::atomic<int> served = 0;
            text::InstallEventHook([&served] { ++served; });
            EXPECT_EQ(routine.fetch(server.BaseUrl() + "/", {.serveWindowEvents = serve}).body, "late");
            // The hook holds a reference to served, which ends with this pass of the loop, so it
            // is taken out before that. The count is read only afterwards.
            text::InstallEventHook({});
            // 400 ms in slices of at most 50 ms.
            if (serve)
                EXPECT_GE(served.load(), 6);
            else
                EXPECT_EQ(served.load(), 0);
        }
    }
}

TEST(FetchOptions, AnAnswerAnnouncedPastTheDefaultLimitIsNotRead) {
    for (const Routine& routine : kRoutines) {
        SCOPED_TRACE(routine.name);
        testsupport::ScriptedServer server;
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(http::kDefaultBodyLimit + 1) + "\r\n\r\n";
        // Only four body bytes follow the header, then the connection is held open. A client that
        // waited for the rest would sit until its 20 second time-out, so finishing in under 10
        // shows that it gave up on the announced length alone.
        server.Answer(Reply::StallAfter(head + "xxxx", head.size() + 4));
        const auto start = std::chrono::steady_clock::now();
        const http::Response response = routine.fetch(server.BaseUrl() + "/", {.timeoutSeconds = 20});
        EXPECT_LT(fetchtest::SecondsSince(start), 10.0);
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.body, "");
        // Only some failure is asked for, because the routines name it differently: in
        // HostileServerTest an oversized body is PageTooLarge from SessionFetch and BodyCut from
        // ObjectFetch.
        EXPECT_NE(response.failure, http::FetchFailure::None);
    }
}

TEST(FetchOptions, APassedCookieTextTakesWhatTheAnswerSetsEvenWhenItWasEmpty) {
    for (const Routine& routine : kRoutines) {
        SCOPED_TRACE(routine.name);
        testsupport::ScriptedServer server;
        server.Handle(
            [](const testsupport::RawRequest&) { return Respond("200 OK", "", "Set-Cookie: n=1\r\n"); });
        // The pointer decides whether cookies are merged, not the text: an empty string still
        // receives n=1.
        std::string empty;
        EXPECT_EQ(routine.fetch(server.BaseUrl() + "/", {.cookieText = &empty}).cookies, "n=1");
        EXPECT_EQ(empty, "n=1");
        std::string held = "a=1";
        // The response's cookies field holds the merged text, new cookie first, the same as what
        // is written back to the caller.
        EXPECT_EQ(routine.fetch(server.BaseUrl() + "/", {.cookieText = &held}).cookies, "n=1; a=1");
        EXPECT_EQ(held, "n=1; a=1");
        std::string kept = "a=1";
        // With merging off, the field holds only what the answer set, and the caller's text stays
        // as it was.
        EXPECT_EQ(routine.fetch(server.BaseUrl() + "/", {.cookieText = &kept, .mergeCookies = false}).cookies,
                  "n=1");
        EXPECT_EQ(kept, "a=1");
    }
}

TEST(FetchOptions, BothRoutinesSayWhichHeaderTextTheyApplied) {
    for (const Routine& routine : kRoutines) {
        SCOPED_TRACE(routine.name);
        testsupport::ScriptedServer server;
        server.Answer(Respond("200 OK"));
        std::string applied;
        routine.fetch(server.BaseUrl() + "/", {.extraHeaders = "x-one: 1", .appliedHeaders = &applied});
        // Finding the line at position 0 means the caller's header comes before the defaults, and
        // its name is rewritten from x-one to X-One. The User-Agent shows that the defaults are
        // reported as well.
        EXPECT_EQ(applied.rfind("X-One: 1\r\n", 0), 0u) << applied;
        EXPECT_NE(applied.find("User-Agent: Mozilla/"), std::string::npos) << applied;
    }
}

}  // namespace
