// What SessionFetch hands back: the page, status and reason, header lines, cookies, encoding, time.
#include <gtest/gtest.h>

#include <tuple>

#include "FetchTestSupport.h"
#include "http/FetchMessages.h"
#include "http/SessionFetch.h"

namespace {

using testsupport::Respond;

// The header text starts after the status line and stops before the blank line, and its lines keep
// their order and their CRLF. Without a Set-Cookie line the cookies are empty, and a plain "hello"
// that names no charset leaves the encoding empty.
TEST(SessionFetchResponse, TheResponseHoldsWhatTheAnswerSaid) {
    testsupport::ScriptedServer server;
    server.Answer("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Test: 1\r\n\r\nhello");
    const http::Response response = http::SessionFetch(server.BaseUrl() + "/");
    EXPECT_EQ(response.body, "hello");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.reason, "OK");
    EXPECT_EQ(response.headers, "Content-Length: 5\r\nX-Test: 1\r\n");
    EXPECT_EQ(response.failure, http::FetchFailure::None);
    EXPECT_EQ(response.cookies, "");
    EXPECT_EQ(response.encoding, "");
}

// The reason is whatever follows the code, byte for byte: the 500 row's non-ASCII bytes come back
// unconverted, and a line that ends right after 200 gives an empty reason, not a failure. The 204
// row has no Content-Length, since such an answer has no body.
TEST(SessionFetchResponse, TheStatusLineGivesCodeAndReason) {
    const std::tuple<std::string, int, std::string> cases[] = {
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", 404, "Not Found"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", 200, "OK"},
        {"HTTP/1.1 204 No Content\r\n\r\n", 204, "No Content"},
        {"HTTP/1.1 500 \xB4\xED\xCE\xF3\r\nContent-Length: 0\r\n\r\n", 500, "\xB4\xED\xCE\xF3"},
        {"HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", 200, ""},
    };
    for (const auto& [answer, status, reason] : cases) {
        // A new server for each row, so that a request can only meet the answer of its own row.
        testsupport::ScriptedServer server;
        server.Answer(answer);
        const http::Response response = http::SessionFetch(server.BaseUrl() + "/");
        EXPECT_EQ(response.status, status) << answer;
        EXPECT_EQ(response.reason, reason) << answer;
    }
}

// Only name=value is taken from a Set-Cookie line; path, HttpOnly and expires are dropped and the
// pairs are joined with "; ". The comma inside the expires date must not be read as the start of
// another cookie.
TEST(SessionFetchResponse, TheCookiesAreThoseTheAnswerSet) {
    testsupport::ScriptedServer server;
    server.Answer(Respond(
        "200 OK", "",
        "Set-Cookie: a=1; path=/; HttpOnly\r\nSet-Cookie: b=2; expires=Thu, 01 Jan 2037 00:00:00 GMT\r\n"));
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/").cookies, "a=1; b=2");
}

TEST(SessionFetchResponse, ReceivedCookiesAreMergedIntoCookieTextWhenAsked) {
    testsupport::ScriptedServer server;
    // A handler rather than one queued answer, because this test fetches twice and needs the same
    // cookie both times.
    server.Handle(
        [](const testsupport::RawRequest&) { return Respond("200 OK", "", "Set-Cookie: a=2; path=/\r\n"); });

    std::string cookieText = "a=1; c=3";
    // The received a=2 takes the place of a=1 and c=3 stays, so "a=1; c=3" becomes "a=2; c=3".
    // Both the result and the caller's string hold the merged text, while the request itself still
    // carried the old one.
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/", {.cookieText = &cookieText}).cookies, "a=2; c=3");
    EXPECT_EQ(server.Requests().at(0).Header("Cookie"), "a=1; c=3");
    EXPECT_EQ(cookieText, "a=2; c=3");

    // With merging off the caller's cookies are still passed in, but the result lists the received
    // ones alone and the caller's string is not written.
    std::string kept = "a=1; c=3";
    EXPECT_EQ(
        http::SessionFetch(server.BaseUrl() + "/", {.cookieText = &kept, .mergeCookies = false}).cookies,
        "a=2");
    EXPECT_EQ(kept, "a=1; c=3");
}

TEST(SessionFetchResponse, RedirectsAreFollowedAndOnlyTheLastResponseCounts) {
    testsupport::ScriptedServer server;
    server.Answer(Respond("302 Found", "moved", "Location: /final\r\nSet-Cookie: hop=1\r\n"));
    server.Answer(Respond("200 OK", "final page", "Set-Cookie: last=2\r\n"));
    const http::Response response = http::SessionFetch(server.BaseUrl() + "/start");
    EXPECT_EQ(response.body, "final page");
    EXPECT_EQ(response.status, 200);
    // The first hop's hop=1 does not show up here: cookies, like headers and body, are those of
    // the final answer.
    EXPECT_EQ(response.cookies, "last=2");
    EXPECT_EQ(response.headers.find("Location"), std::string::npos);
    // An assertion that ends the test, since the next line reads the second request.
    ASSERT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(server.Requests().at(1).target, "/final");
}

TEST(SessionFetchResponse, WithNoRedirectTheRedirectItselfComesBack) {
    testsupport::ScriptedServer server;
    server.Answer(Respond("302 Found", "moved", "Location: /first\r\nlocation: /second\r\n"));
    const http::Response response = http::SessionFetch(server.BaseUrl() + "/start", {.noRedirect = true});
    EXPECT_EQ(response.body, "moved");
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.reason, "Found");
    // Two lines whose names differ only in case are both kept, as written and in order. The search
    // is for a part of the headers, so other lines may stand around them.
    EXPECT_NE(response.headers.find("Location: /first\r\nlocation: /second\r\n"), std::string::npos);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(SessionFetchResponse, TheBodyEndsAtItsFirstZero) {
    testsupport::ScriptedServer server;
    // The length 7 is needed: built from the literal alone, the string would already end at the
    // zero and the server would send just "abc".
    server.Answer(Respond("200 OK", std::string("abc\0def", 7)));
    EXPECT_EQ(http::SessionFetch(server.BaseUrl() + "/").body, "abc");
}

TEST(SessionFetchResponse, PageIsDecodedFromItsMetaCharset) {
    testsupport::ScriptedServer server;
    server.Answer(Respond("200 OK", "<meta charset=\"utf-8\">\xE4\xB8\xAD"));
    const http::Response response = http::SessionFetch(server.BaseUrl() + "/");
    // E4 B8 AD is 中 in UTF-8 and D6 D0 is the same character in cp936. The tag itself is left
    // alone, so the converted page still says utf-8; the encoding field tells what it was decoded
    // from.
    EXPECT_EQ(response.body, "<meta charset=\"utf-8\">\xD6\xD0");
    EXPECT_EQ(response.encoding, "UTF-8");
}

// Merging is on by default, so this also shows that a failed fetch does not empty or rewrite the
// caller's cookies. Status 0 means that no status line was read.
TEST(SessionFetchResponse, AFailingStepGivesItsFailureAndLeavesTheCookieTextAlone) {
    std::string cookieText = "a=1";
    const http::Response response = http::SessionFetch(fetchtest::RefusingUrl(), {.cookieText = &cookieText});
    EXPECT_EQ(response.failure, http::FetchFailure::SendFailed);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(response.headers, "");
    EXPECT_EQ(response.cookies, "");
    EXPECT_EQ(cookieText, "a=1");
}

TEST(SessionFetchResponse, TheTimeTakenIsMeasured) {
    testsupport::ScriptedServer server;
    server.Answer(
        testsupport::Reply::Slowly(Respond("200 OK", "late"), std::chrono::milliseconds(300), 1 << 20));
    // Only a lower bound is checked, since a busy machine may take longer than the 300 ms delay.
    EXPECT_GE(http::SessionFetch(server.BaseUrl() + "/").elapsed, std::chrono::milliseconds(300));
}

}  // namespace
