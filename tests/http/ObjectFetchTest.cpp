// ObjectFetch: its default headers, the cookie text it sends and merges, the response, time-outs, proxy,
// and the request object that keeps its connection.
#include <gtest/gtest.h>

#include "FetchTestSupport.h"
#include "http/ObjectFetch.h"
#include "http/RequestObject.h"

namespace {

using fetchtest::OwnHeaderLines;
using testsupport::Reply;
using testsupport::Respond;
using Lines = std::vector<std::string>;

const std::string kUserAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
// Holds the header name as well, so the same text serves as extraHeaders and as the expected
// header line.
const std::string kMultipart =
    "Content-Type: multipart/form-data; boundary=----KovUleNzpcPwivhrerYiSDg3YNmT10vBiK";

// Gives each test its own server that answers 200 "ok" to whatever arrives. An answer queued with
// Answer() goes out before this handler is used, so a test only scripts the replies it cares
// about.
class ObjectFetchCall : public ::testing::Test {
protected:
    void SetUp() override {
        server.Handle([](const testsupport::RawRequest&) { return Respond("200 OK", "ok"); });
    }
    std::string Url(const std::string& path = "/admin/page.php") const { return server.BaseUrl() + path; }
    // Fails the test unless exactly one request arrived. The expectation does not stop the test,
    // so at(0) is used: with no request it throws instead of reading past the end.
    testsupport::RawRequest OnlyRequest() const {
        EXPECT_EQ(server.RequestCount(), 1u);
        return server.Requests().at(0);
    }

    testsupport::ScriptedServer server;
};

// The lines are compared as a list, so a change of order fails as surely as a missing header. The
// referer is the full address of the request itself.
TEST_F(ObjectFetchCall, DefaultHeadersInTheirOrderWithTheAddressAsReferer) {
    http::ObjectFetch(Url());
    EXPECT_EQ(OnlyRequest().requestLine, "GET /admin/page.php HTTP/1.1");
    // The parentheses around Lines{...} keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(OwnHeaderLines(OnlyRequest()),
              (Lines{"Accept: */*", "Referer: " + Url(), "Accept-Language: zh-cn", kUserAgent}));
}

// The form type is only a default: a Content-Type in extraHeaders replaces it and is not sent
// beside it.
TEST_F(ObjectFetchCall, PostGetsTheFormTypeUnlessTheHeadersNameOne) {
    std::string applied;
    http::ObjectFetch(Url(), {.method = 1, .postText = "a=1", .appliedHeaders = &applied});
    EXPECT_EQ(OwnHeaderLines(server.Requests().at(0)),
              (Lines{"Accept: */*", "Referer: " + Url(), "Accept-Language: zh-cn", kUserAgent,
                     "Content-Type: application/x-www-form-urlencoded"}));
    // The applied text joins the lines with CRLF and has none after the last line.
    EXPECT_EQ(applied, "Accept: */*\r\nReferer: " + Url() + "\r\nAccept-Language: zh-cn\r\n" +
                           kUserAgent.substr(0) + "\r\nContent-Type: application/x-www-form-urlencoded");

    http::ObjectFetch(Url(), {.method = 1, .postText = "x", .extraHeaders = kMultipart});
    testsupport::RawRequest multipart = server.Requests().at(1);
    // A count of 2 would mean the default form type was added next to the multipart one, and the
    // boundary could be lost to the server.
    EXPECT_EQ(multipart.HeaderCount("Content-Type"), 1);
    EXPECT_EQ("Content-Type: " + multipart.Header("Content-Type"), kMultipart);
}

// The text differs from the normalised one only by its leading CRLF; the lines and their order
// stay the same.
TEST_F(ObjectFetchCall, WithoutNormalisingTheAppliedHeadersBeginWithAnEmptyLine) {
    std::string applied;
    http::ObjectFetch(Url(), {.appliedHeaders = &applied, .normalizeHeaders = false});
    EXPECT_EQ(applied,
              "\r\nAccept: */*\r\nReferer: " + Url() + "\r\nAccept-Language: zh-cn\r\n" + kUserAgent);
}

// A lone keep-alive line is sent as given, while the same line is dropped once a second line
// stands beside it. The third call shows that the value matters too: "Connection: close" goes out
// even in a text of several lines.
TEST_F(ObjectFetchCall, KeepAliveIsSkippedOnlyInAHeaderTextOfSeveralLines) {
    http::ObjectFetch(Url(), {.extraHeaders = "Connection: keep-alive", .addDefaultHeaders = false});
    http::ObjectFetch(Url(),
                      {.extraHeaders = "Connection: keep-alive\r\nX-A: 1", .addDefaultHeaders = false});
    http::ObjectFetch(Url(), {.extraHeaders = "Connection: close\r\nX-A: 1", .addDefaultHeaders = false});
    std::vector<testsupport::RawRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(OwnHeaderLines(requests[0]), Lines{"Connection: keep-alive"});
    EXPECT_EQ(OwnHeaderLines(requests[1]), Lines{"X-A: 1"});
    EXPECT_EQ(OwnHeaderLines(requests[2]), (Lines{"Connection: close", "X-A: 1"}));
}

// The line is left out whether it stands alone or follows a good one, and it does not take the
// good one with it: "X-A: 1" is still sent.
TEST_F(ObjectFetchCall, ALineWithoutColonHasNoNameAndIsNotSet) {
    http::ObjectFetch(Url(),
                      {.extraHeaders = "bare line", .addDefaultHeaders = false, .normalizeHeaders = false});
    http::ObjectFetch(
        Url(),
        {.extraHeaders = "X-A: 1\r\nbare line", .addDefaultHeaders = false, .normalizeHeaders = false});
    std::vector<testsupport::RawRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(OwnHeaderLines(requests[0]), Lines{});
    EXPECT_EQ(OwnHeaderLines(requests[1]), Lines{"X-A: 1"});
}

TEST_F(ObjectFetchCall, LoginStyleCallTakesTheSessionCookiesAndSendsNone) {
    server.Answer(
        Respond("302 Found", "", "Set-Cookie: a=1; path=/\r\nSet-Cookie: b=2; HttpOnly\r\nLocation: ./\r\n"));
    const http::Response response = http::ObjectFetch(
        Url("/admin/index.php?action=login"), {.method = 1, .postText = "user=u&pw=p", .noRedirect = true});
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.cookies, "a=1; b=2");
    EXPECT_FALSE(OnlyRequest().HasHeader("Cookie"));
    EXPECT_EQ(OnlyRequest().body, "user=u&pw=p");
}

TEST_F(ObjectFetchCall, PublishStyleCallSendsTheCookiesAndMergesTheAnswerBack) {
    server.Answer(Respond("302 Found", "", "Set-Cookie: a=2; path=/\r\nLocation: ./admin_log.php\r\n"));
    std::string sessionCookies = "a=1; c=3";
    const http::Response response =
        http::ObjectFetch(Url("/admin/save_log.php?action=add"), {.method = 1,
                                                                  .postText = "--form--",
                                                                  .cookieText = &sessionCookies,
                                                                  .extraHeaders = kMultipart,
                                                                  .noRedirect = true});
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(OnlyRequest().Header("Cookie"), "a=1; c=3");
    EXPECT_EQ(OnlyRequest().HeaderCount("Content-Type"), 1);
    EXPECT_EQ(sessionCookies, "a=2; c=3");
    EXPECT_EQ(response.cookies, "a=2; c=3");
}

// A pointer to an empty string is not the same as no pointer: the header is sent with an empty
// value, whereas the login call above, which passes no cookieText, sends no Cookie header. The
// variable is still filled from the answer.
TEST_F(ObjectFetchCall, APassedEmptyCookieTextSendsAnEmptyCookieHeader) {
    server.Answer(Respond("200 OK", "", "Set-Cookie: n=1\r\n"));
    std::string cookies;
    http::ObjectFetch(Url(), {.cookieText = &cookies});
    EXPECT_EQ(OnlyRequest().HeaderCount("Cookie"), 1);
    EXPECT_EQ(OnlyRequest().Header("Cookie"), "");
    EXPECT_EQ(cookies, "n=1");
}

// Only the prefix "Cookie:" is cut, so the blank behind it stays in the caller's variable as "
// a=1". Merging is off, which leaves that change as the only one to be seen.
TEST_F(ObjectFetchCall, EveryCookiePrefixLeavesTheCallersVariableBeforeSending) {
    std::string cookies = "Cookie: a=1";
    http::ObjectFetch(Url(), {.cookieText = &cookies, .mergeCookies = false});
    EXPECT_EQ(cookies, " a=1");
    EXPECT_EQ(OnlyRequest().Header("Cookie"), "a=1");
}

// Post text is taken as cp936 and converted: D6 D0 CE C4 becomes E4 B8 AD E6 96 87. postBytes
// skips the conversion and wins over postText when both are given.
TEST_F(ObjectFetchCall, TextBodiesGoAsUtf8AndByteBodiesUnchanged) {
    http::ObjectFetch(Url(), {.method = 1, .postText = "t=\xD6\xD0\xCE\xC4"});
    // The explicit length 4 keeps the zero byte and the "x" after it; without it the string would
    // end after D6 D0.
    http::ObjectFetch(Url(),
                      {.method = 1, .postText = "ignored", .postBytes = std::string("\xD6\xD0\0x", 4)});
    std::vector<testsupport::RawRequest> requests = server.Requests();
    EXPECT_EQ(requests.at(0).body, "t=\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(requests.at(1).body, std::string("\xD6\xD0\0x", 4));
}

TEST_F(ObjectFetchCall, ReturnsTheBodyStatusAndHeaderLines) {
    server.Answer(Respond("404 Not Found", std::string("gone\0!", 6), "X-A: 1\r\n"));
    const http::Response response = http::ObjectFetch(Url());
    EXPECT_EQ(response.body, std::string("gone\0!", 6));
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.reason, "Not Found");
    EXPECT_EQ(response.failure, http::FetchFailure::None);
    EXPECT_EQ(response.headers, "X-A: 1\r\nContent-Length: 6\r\n");
}

TEST_F(ObjectFetchCall, RedirectsAreFollowedUnlessNoRedirect) {
    server.Answer(Respond("302 Found", "", "Location: /final\r\n"));
    server.Answer(Respond("200 OK", "final"));
    http::Response response = http::ObjectFetch(Url());
    EXPECT_EQ(response.body, "final");
    EXPECT_EQ(response.status, 200);

    server.Answer(Respond("302 Found", "moved", "Location: /final\r\n"));
    response = http::ObjectFetch(Url(), {.noRedirect = true});
    EXPECT_EQ(response.body, "moved");
    EXPECT_EQ(response.status, 302);
}

TEST(ObjectFetchFailure, ARequestThatCannotBeMadeGivesNothingButStillMerges) {
    testsupport::ScriptedServer tls({.tls = true});
    const std::string addresses[] = {fetchtest::RefusingUrl(), "file:///etc/passwd", "ftp://127.0.0.1/",
                                     "not an address", tls.BaseUrl() + "/"};
    for (const std::string& address : addresses) {
        std::string cookies = "a=1; x=deleted; a=5";
        const http::Response response = http::ObjectFetch(address, {.cookieText = &cookies});
        EXPECT_EQ(response.body, "") << address;
        EXPECT_EQ(response.status, 0) << address;
        EXPECT_NE(response.failure, http::FetchFailure::None) << address;
        EXPECT_EQ(response.headers, "") << address;
        EXPECT_EQ(cookies, "a=1") << address;
        EXPECT_EQ(response.cookies, "a=1") << address;
    }
    EXPECT_EQ(tls.RequestCount(), 0u);

    EXPECT_EQ(http::ObjectFetch(fetchtest::RefusingUrl()).cookies, "");
}

TEST(ObjectFetchFailure, ARedirectToAnotherSchemeIsNotFollowed) {
    testsupport::ScriptedServer server;
    server.Answer(Respond("302 Found", "", "Location: file:///etc/passwd\r\n"));
    const http::Response response = http::ObjectFetch(server.BaseUrl() + "/");
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.failure, http::FetchFailure::BadAddress);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(ObjectFetchFailure, ABodyThatBreaksOffKeepsItsStatusAndCookies) {
    testsupport::ScriptedServer server;
    server.Answer(Reply::CutAfter("HTTP/1.1 302 Found\r\nSet-Cookie: t=1\r\nContent-Length: 50\r\n\r\npart"));
    std::string cookies = "a=1";
    const http::Response response =
        http::ObjectFetch(server.BaseUrl() + "/", {.cookieText = &cookies, .noRedirect = true});
    EXPECT_EQ(response.body, "part");
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.failure, http::FetchFailure::BodyCut);
    EXPECT_EQ(cookies, "t=1; a=1");
}

TEST(ObjectFetchTimeouts, MinusOneKeepsTheObjectsOwnAndOtherValuesSetEveryPhase) {
    testsupport::ScriptedServer server;
    server.Handle([](const testsupport::RawRequest&) { return Respond("200 OK"); });
    http::RequestObject object;
    const http::PhaseLimits platformDefaults{.connectMs = 60000, .sendMs = 30000, .receiveMs = 30000};
    EXPECT_EQ(object.Limits(), platformDefaults);
    http::ObjectFetch(server.BaseUrl() + "/", {.timeoutSeconds = -1, .requestObject = &object});
    EXPECT_EQ(object.Limits(), platformDefaults);
    http::ObjectFetch(server.BaseUrl() + "/", {.timeoutSeconds = 20, .requestObject = &object});
    EXPECT_EQ(object.Limits(), (http::PhaseLimits{20000, 20000, 20000}));
    http::ObjectFetch(server.BaseUrl() + "/", {.timeoutSeconds = -1, .requestObject = &object});
    EXPECT_EQ(object.Limits(), (http::PhaseLimits{20000, 20000, 20000}));
    http::ObjectFetch(server.BaseUrl() + "/", {.requestObject = &object});
    EXPECT_EQ(object.Limits(), (http::PhaseLimits{30000, 30000, 30000}));
}

TEST(ObjectFetchTimeouts, ASilentServerEndsTheRequestAfterTheTimeout) {
    testsupport::ScriptedServer server;
    server.Handle([](const testsupport::RawRequest&) { return Reply::Silent(); });
    http::RequestObject object;
    auto start = std::chrono::steady_clock::now();
    http::Response response =
        http::ObjectFetch(server.BaseUrl() + "/", {.timeoutSeconds = 1, .requestObject = &object});
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.failure, http::FetchFailure::NoResponse);
    // -1 keeps the one second the object was given.
    response = http::ObjectFetch(server.BaseUrl() + "/", {.timeoutSeconds = -1, .requestObject = &object});
    EXPECT_EQ(response.failure, http::FetchFailure::NoResponse);
    EXPECT_LT(fetchtest::SecondsSince(start), 10.0);
}

// A request object holds a connection of its own, apart from the one kept for the thread. Four
// requests therefore use two connections, two requests on each.
TEST(ObjectFetchRequestObject, KeepsItsConnectionBetweenCalls) {
    testsupport::ScriptedServer server;
    server.Handle([](const testsupport::RawRequest&) { return Respond("200 OK", "ok"); });
    http::RequestObject object;
    ASSERT_TRUE(object.IsUsable());
    http::ObjectFetch(server.BaseUrl() + "/one", {.requestObject = &object});
    http::ObjectFetch(server.BaseUrl() + "/two", {.requestObject = &object});
    EXPECT_EQ(server.ConnectionCount(), 1);

    // Calls without an object share the thread's own kept connection.
    http::ObjectFetch(server.BaseUrl() + "/three");
    http::ObjectFetch(server.BaseUrl() + "/four");
    EXPECT_EQ(server.ConnectionCount(), 2);
}

TEST(ObjectFetchProxy, ProxyCredentialsGoInTheProxyAuthorizationHeader) {
    testsupport::ScriptedServer proxy;
    proxy.Handle([](const testsupport::RawRequest&) { return Respond("200 OK", "via proxy"); });
    const std::string proxyAddress = "127.0.0.1:" + std::to_string(proxy.Port());
    const std::string target = fetchtest::RefusingUrl() + "admin/";
    EXPECT_EQ(
        http::ObjectFetch(target, {.proxy = proxyAddress, .proxyUser = "\xD6\xD0", .proxyPassword = "p:w"})
            .body,
        "via proxy");
    testsupport::RawRequest request = proxy.Requests().at(0);
    EXPECT_EQ(request.requestLine, "GET " + target + " HTTP/1.1");
    // Base64 of the cp936 bytes D6 D0 ":p:w".
    EXPECT_EQ(request.HeaderCount("Proxy-Authorization"), 1);
    EXPECT_EQ(request.Header("Proxy-Authorization"), "Basic 1tA6cDp3");
}

TEST(ObjectFetchProxy, CredentialsWithoutAProxyHaveNoEffect) {
    testsupport::ScriptedServer server;
    server.Answer(Respond("200 OK", "direct"));
    EXPECT_EQ(http::ObjectFetch(server.BaseUrl() + "/", {.proxyUser = "u", .proxyPassword = "p"}).body,
              "direct");
    EXPECT_FALSE(server.Requests().at(0).HasHeader("Proxy-Authorization"));
    EXPECT_FALSE(server.Requests().at(0).HasHeader("Authorization"));
}

TEST(ObjectFetchProxy, CredentialsForTheServerAnswerItsChallenge) {
    testsupport::ScriptedServer proxy;
    proxy.Answer(Respond("401 Unauthorized", "", "WWW-Authenticate: Basic realm=\"blog\"\r\n"));
    proxy.Answer(Respond("200 OK", "welcome"));
    const http::Response response =
        http::ObjectFetch(fetchtest::RefusingUrl(), {.proxy = "127.0.0.1:" + std::to_string(proxy.Port()),
                                                     .proxyUser = "u",
                                                     .proxyPassword = "p",
                                                     .credentialTarget = 0});
    EXPECT_EQ(response.body, "welcome");
    EXPECT_EQ(response.status, 200);
    ASSERT_EQ(proxy.RequestCount(), 2u);
    EXPECT_FALSE(proxy.Requests().at(0).HasHeader("Proxy-Authorization"));
    EXPECT_EQ(proxy.Requests().at(1).Header("Authorization"), "Basic dTpw");
}

TEST(ObjectFetchProxy, TheRequestObjectKeepsItsProxyWhenACallNamesNone) {
    testsupport::ScriptedServer proxy;
    proxy.Handle([](const testsupport::RawRequest&) { return Respond("200 OK", "via proxy"); });
    http::RequestObject object;
    const std::string target = fetchtest::RefusingUrl();
    http::ObjectFetch(target,
                      {.proxy = "127.0.0.1:" + std::to_string(proxy.Port()), .requestObject = &object});
    EXPECT_EQ(http::ObjectFetch(target, {.requestObject = &object}).body, "via proxy");
    EXPECT_EQ(proxy.RequestCount(), 2u);
}

}  // namespace
