// How SessionFetch fails: the failure of each step, time-outs, refused certificates, schemes, proxies.
#include <gtest/gtest.h>

#include "FetchTestSupport.h"
#include "http/SessionFetch.h"

namespace {

using http::FetchFailure;
using testsupport::Reply;
using testsupport::Respond;

FetchFailure FailureOf(const std::string& url, const http::FetchOptions& options = {}) {
    return http::SessionFetch(url, options).failure;
}

TEST(SessionFetchFailure, AddressesThatCannotBeSplitOrAreNotHttpGive701) {
    const char* addresses[] = {
        "",
        "not an address",
        "127.0.0.1/page",
        "http://",
        "http://127.0.0.1:99999/",
        "file:///etc/passwd",
        "ftp://127.0.0.1/",
        "gopher://127.0.0.1/",
        "dict://127.0.0.1/",
        "ldap://127.0.0.1/",
    };
    for (const char* address : addresses) {
        EXPECT_EQ(FailureOf(address), FetchFailure::BadAddress) << address;
    }
}

TEST(SessionFetchFailure, ARedirectToAnotherSchemeIsNotFollowed) {
    for (const char* target : {"file:///etc/passwd", "ftp://127.0.0.1/x"}) {
        testsupport::ScriptedServer server;
        server.Answer(Respond("302 Found", "", "Location: " + std::string(target) + "\r\n"));
        const http::Response response = http::SessionFetch(server.BaseUrl() + "/");
        EXPECT_EQ(response.failure, FetchFailure::BadAddress);
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.body, "");
        EXPECT_EQ(server.RequestCount(), 1u);
    }
}

TEST(SessionFetchFailure, AtMostTenRedirectsAreFollowed) {
    testsupport::ScriptedServer server;
    server.Handle(
        [](const testsupport::RawRequest&) { return Respond("302 Found", "", "Location: /again\r\n"); });
    EXPECT_EQ(FailureOf(server.BaseUrl() + "/"), FetchFailure::NoResponse);
    EXPECT_EQ(server.RequestCount(), 11u);
}

TEST(SessionFetchFailure, ARefusedConnectionGives711) {
    EXPECT_EQ(FailureOf(fetchtest::RefusingUrl()), FetchFailure::SendFailed);
}

TEST(SessionFetchFailure, AnUntrustedCertificateIsRefused) {
    testsupport::ScriptedServer server({.tls = true});
    server.Answer(Respond("200 OK", "secret"));
    const http::Response response = http::SessionFetch(server.BaseUrl() + "/");
    EXPECT_EQ(response.failure, FetchFailure::SendFailed);
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(fetchtest::Eventually([&] { return server.FailedHandshakes() == 1; }));
}

TEST(SessionFetchFailure, NoAnswerWithinTheTimeoutGives712) {
    testsupport::ScriptedServer server;
    server.Answer(Reply::Silent());
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FailureOf(server.BaseUrl() + "/", {.timeoutSeconds = 1}), FetchFailure::NoResponse);
    EXPECT_LT(fetchtest::SecondsSince(start), 10.0);
}

TEST(SessionFetchFailure, AConnectionClosedWithoutAnswerGives712) {
    testsupport::ScriptedServer server;
    server.Answer(Reply::CutAfter(""));
    EXPECT_EQ(FailureOf(server.BaseUrl() + "/"), FetchFailure::NoResponse);
}

TEST(SessionFetchFailure, ABodyThatBreaksOffGives713AndKeepsWhatArrived) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nSet-Cookie: a=1\r\n\r\n";
    const Reply replies[] = {
        Reply::CutAfter(head + "partial"),
        Reply::StallAfter(head + "partial and the rest", head.size() + 7),
    };
    for (const Reply& reply : replies) {
        testsupport::ScriptedServer server;
        server.Answer(reply);
        const http::Response response = http::SessionFetch(server.BaseUrl() + "/", {.timeoutSeconds = 1});
        EXPECT_EQ(response.failure, FetchFailure::BodyCut);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, "partial");
        EXPECT_EQ(response.headers, "Content-Length: 100\r\nSet-Cookie: a=1\r\n");
        EXPECT_EQ(response.cookies, "a=1");
    }
}

TEST(SessionFetchFailure, TheTimeoutLimitsPausesNotTheWholeTransfer) {
    testsupport::ScriptedServer server;
    // Pauses shorter than the time-out, and faster than the floor every answer must keep.
    const std::string answer = Respond("200 OK", std::string(4000, 'x'));
    server.Answer(Reply::Slowly(answer, std::chrono::milliseconds(300), answer.size() / 5 + 1));
    const http::Response response = http::SessionFetch(server.BaseUrl() + "/", {.timeoutSeconds = 1});
    EXPECT_EQ(response.body, std::string(4000, 'x'));
    EXPECT_EQ(response.failure, FetchFailure::None);
    EXPECT_EQ(response.status, 200);
}

TEST(SessionFetchFailure, ANamedProxyGetsTheRequestWithItsCredentials) {
    testsupport::ScriptedServer proxy;
    proxy.Answer(Respond("200 OK", "via proxy"));
    const std::string target = fetchtest::RefusingUrl() + "page?x=1";
    EXPECT_EQ(http::SessionFetch(target, {.proxy = "127.0.0.1:" + std::to_string(proxy.Port()),
                                          .proxyUser = "pu",
                                          .proxyPassword = "pp"})
                  .body,
              "via proxy");
    ASSERT_EQ(proxy.RequestCount(), 1u);
    testsupport::RawRequest request = proxy.Requests().at(0);
    EXPECT_EQ(request.requestLine, "GET " + target + " HTTP/1.1");
    EXPECT_EQ(request.Header("Proxy-Authorization"), "Basic cHU6cHA=");
    EXPECT_EQ(request.Header("User-Agent"),
              "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)");
}

TEST(SessionFetchFailure, AnHttpsAddressGoesThroughTheSameProxyByTunnel) {
    testsupport::ScriptedServer proxy;
    proxy.Answer(Respond("403 Forbidden"));
    EXPECT_EQ(FailureOf("https://127.0.0.1:9/secure", {.proxy = "127.0.0.1:" + std::to_string(proxy.Port()),
                                                       .proxyUser = "pu",
                                                       .proxyPassword = "pp"}),
              FetchFailure::SendFailed);
    ASSERT_EQ(proxy.RequestCount(), 1u);
    EXPECT_EQ(proxy.Requests().at(0).requestLine, "CONNECT 127.0.0.1:9 HTTP/1.1");
    EXPECT_EQ(proxy.Requests().at(0).Header("Proxy-Authorization"), "Basic cHU6cHA=");
}

}  // namespace
