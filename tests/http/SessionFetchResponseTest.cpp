// What SessionFetch hands back: result text, status text, header block, cookies, redirect target.
#include <gtest/gtest.h>

#include <atomic>

#include "FetchTestSupport.h"
#include "http/FetchMessages.h"
#include "http/SessionFetch.h"
#include "text/EventHook.h"

namespace {

using testsupport::Respond;

// The strings start as "unset" so that a test can tell an output that was left alone from one that
// was written as empty.
struct Outputs {
    std::string statusText = "unset";
    std::string responseHeaders = "unset";
    // Starts empty, unlike the others, because cookies are appended to it and a marker would end
    // up in front of them.
    std::string newCookies;
    std::string redirectTarget = "unset";
    std::string responseBytes = "unset";

    // The returned options point into this object, so it must stay in place until the fetch is
    // over. A copy of the object would not receive the results.
    http::SessionFetchOptions Options() {
        return {.newCookies = &newCookies,
                .responseHeaders = &responseHeaders,
                .redirectTarget = &redirectTarget,
                .statusText = &statusText,
                .responseBytes = &responseBytes};
    }
};

TEST(SessionFetchResponse, WritesTheOutParametersFromTheResponse) {
    testsupport::ScriptedServer server;
    // The literal ends with the blank line and Content-Length equals the size of "hello". The
    // header output must match it byte for byte, blank line included, while the body goes out
    // separately.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Test: 1\r\n\r\n";
    server.Answer(head + "hello");
    Outputs out;
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/", out.Options()), "hello");
    EXPECT_EQ(out.statusText, "200 OK");
    EXPECT_EQ(out.responseHeaders, head);
    EXPECT_EQ(out.responseBytes, "hello");
    EXPECT_EQ(out.redirectTarget, "unset") << "no Location line, so it keeps the caller's value";
    EXPECT_EQ(out.newCookies, "");
}

// "HTTP/1.1 " takes nine characters, so the tenth is the first digit of the code; HTTP/1.0 has the
// same length. What follows is passed on unchanged, including reason bytes above 127.
TEST(SessionFetchResponse, StatusTextStartsAtTheTenthCharacterOfTheStatusLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "404 Not Found"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", "200 OK"},
        {"HTTP/1.1 204 No Content\r\n\r\n", "204 No Content"},
        {"HTTP/1.1 500 \xB4\xED\xCE\xF3\r\nContent-Length: 0\r\n\r\n", "500 \xB4\xED\xCE\xF3"},
    };
    for (const auto& [answer, status] : cases) {
        testsupport::ScriptedServer server;
        server.Answer(answer);
        Outputs out;
        http::SessionFetch(server.BaseUrl() + "/", out.Options());
        EXPECT_EQ(out.statusText, status);
    }
}

// Each Set-Cookie line is cut at its first semicolon, so path, HttpOnly and expires are dropped
// and name=value stays. The pairs are joined by "; " in the order received: a=1, then b=2.
TEST(SessionFetchResponse, SetCookieLinesAreAppendedToNewCookies) {
    testsupport::ScriptedServer server;
    const std::string answer = Respond(
        "200 OK", "",
        "Set-Cookie: a=1; path=/; HttpOnly\r\nSet-Cookie: b=2; expires=Thu, 01 Jan 2037 00:00:00 GMT\r\n");
    // One queued answer serves one request, and there are two fetches below.
    server.Answer(answer);
    server.Answer(answer);
    Outputs fresh;
    http::SessionFetch(server.BaseUrl() + "/", fresh.Options());
    EXPECT_EQ(fresh.newCookies, "a=1; b=2");

    // Appending keeps a separator between what was there and the new pairs.
    Outputs holding;
    // The appended text must begin with the separator here, but not in the first fetch, where
    // newCookies was empty.
    holding.newCookies = "old=0";
    http::SessionFetch(server.BaseUrl() + "/", holding.Options());
    EXPECT_EQ(holding.newCookies, "old=0; a=1; b=2");
}

// Merging is on unless switched off. The received a=2 replaces a=1 in its place and c=3 is kept,
// and both cookieText and newCookies get the merged list. The request still carries the old value,
// as it left before the answer came.
TEST(SessionFetchResponse, ReceivedCookiesAreMergedIntoCookieTextWhenAsked) {
    testsupport::ScriptedServer server;
    server.Handle(
        [](const testsupport::RawRequest&) { return Respond("200 OK", "", "Set-Cookie: a=2; path=/\r\n"); });

    std::string cookieText = "a=1; c=3";
    std::string newCookies;
    http::SessionFetch(server.BaseUrl() + "/", {.cookieText = &cookieText, .newCookies = &newCookies});
    EXPECT_EQ(server.Requests().at(0).Header("Cookie"), "a=1; c=3");
    EXPECT_EQ(cookieText, "a=2; c=3");
    EXPECT_EQ(newCookies, "a=2; c=3");

    std::string kept = "a=1; c=3";
    std::string received;
    // With merging off, cookieText is just read: it keeps a=1, and newCookies holds the received
    // pair alone.
    http::SessionFetch(server.BaseUrl() + "/",
                       {.cookieText = &kept, .newCookies = &received, .mergeCookies = false});
    EXPECT_EQ(kept, "a=1; c=3");
    EXPECT_EQ(received, "a=2");
}

// Answers are used in the order queued, the 302 first. Its cookie hop=1 and its Location are both
// lost to the caller, because the outputs are filled from the final response alone, and that one
// has no Location line.
TEST(SessionFetchResponse, RedirectsAreFollowedAndOnlyTheLastResponseCounts) {
    testsupport::ScriptedServer server;
    server.Answer(Respond("302 Found", "moved", "Location: /final\r\nSet-Cookie: hop=1\r\n"));
    server.Answer(Respond("200 OK", "final page", "Set-Cookie: last=2\r\n"));
    Outputs out;
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/start", out.Options()), "final page");
    EXPECT_EQ(out.statusText, "200 OK");
    EXPECT_EQ(out.newCookies, "last=2");
    EXPECT_EQ(out.redirectTarget, "unset");
    // Starting at position 0 with the final status line shows that the block of the 302 was not
    // put in front of it.
    EXPECT_EQ(out.responseHeaders.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    ASSERT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(server.Requests().at(1).target, "/final");
}

// The redirect becomes the result, body and status included. Its target is handed back as written,
// "/second", without being made into a full address.
TEST(SessionFetchResponse, WithNoRedirectTheRedirectItselfComesBack) {
    testsupport::ScriptedServer server;
    server.Answer(Respond("302 Found", "moved", "Location: /first\r\nlocation: /second\r\n"));
    Outputs out;
    http::SessionFetchOptions options = out.Options();
    options.noRedirect = true;
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/start", options), "moved");
    EXPECT_EQ(out.statusText, "302 Found");
    EXPECT_EQ(out.redirectTarget, "/second") << "the last Location line wins, compared without case";
    EXPECT_EQ(server.RequestCount(), 1u);
}

// The returned page counts as program text, which ends at a zero byte; a caller that wants binary
// data has to read responseBytes.
TEST(SessionFetchResponse, UndecodedBodyEndsAtItsFirstZeroWhileResponseBytesKeepEverything) {
    testsupport::ScriptedServer server;
    // The length 7 counts the zero in the middle; without it the literal would end after "abc" and
    // the test would prove nothing.
    const std::string body("abc\0def", 7);
    server.Answer(Respond("200 OK", body));
    Outputs out;
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/", out.Options()), "abc");
    EXPECT_EQ(out.responseBytes, body);
}

TEST(SessionFetchResponse, PageIsDecodedFromItsMetaCharset) {
    testsupport::ScriptedServer server;
    server.Answer(Respond("200 OK", "<meta charset=\"utf-8\">\xE4\xB8\xAD"));
    // The three UTF-8 bytes E4 B8 AD come back as the two cp936 bytes D6 D0. The meta tag is not
    // edited, so the returned page still names utf-8 although it is no longer in that encoding.
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/"), "<meta charset=\"utf-8\">\xD6\xD0");
}

// A caller can tell that nothing arrived from the status alone. The cookies it already holds must
// survive a failed connection, which is why newCookies and cookieText start with real values here.
TEST(SessionFetchResponse, AFailingStepLeavesTheOtherOutParametersAsTheCallerPassedThem) {
    Outputs out;
    out.newCookies = "keep";
    std::string cookieText = "a=1";
    http::SessionFetchOptions options = out.Options();
    options.cookieText = &cookieText;
    EXPECT_EQ(http::SessionFetch(fetchtest::RefusingUrl(), options), "");
    EXPECT_EQ(out.statusText, http::FetchMessage(http::FetchFailure::SendFailed));
    EXPECT_EQ(out.responseHeaders, "unset");
    EXPECT_EQ(out.newCookies, "keep");
    EXPECT_EQ(out.redirectTarget, "unset");
    EXPECT_EQ(out.responseBytes, "unset");
    EXPECT_EQ(cookieText, "a=1");
}

TEST(SessionFetchResponse, ServesWindowEventsWhileItWaits) {
    testsupport::ScriptedServer server;
    // The piece size of 1 << 20 bytes is far larger than the answer, so it is sent as one piece
    // after a single wait of 400 ms.
    server.Answer(
        testsupport::Reply::Slowly(Respond("200 OK", "late"), std::chrono::milliseconds(400), 1 << 20));
    std::atomic<int> served = 0;
    // The counter is atomic so that the count holds whichever thread runs the hook.
    text::InstallEventHook([&served] { ++served; });
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/"), "late");
    // The hook refers to a local variable and has to be removed before the test ends, or a later
    // fetch would count into a dead object. The check above is an EXPECT, so a failure still
    // reaches this line.
    text::InstallEventHook({});
    // 400 ms in slices of at most 50 ms.
    EXPECT_GE(served.load(), 6);
}

}  // namespace
