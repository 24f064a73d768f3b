// What SessionFetch puts on the wire: method, target, header lines in order, cookie line, body.
#include <gtest/gtest.h>

#include "FetchTestSupport.h"
#include "http/SessionFetch.h"

namespace {

using fetchtest::OwnHeaderLines;
using Lines = std::vector<std::string>;

// The expected lines are written out whole, name and value, because the tests compare complete
// lines and their order.
const std::string kUserAgent =
    "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)";
const std::string kAccept = "Accept: text/html, application/xhtml+xml, */*";
const std::string kAcceptEncoding = "Accept-Encoding: gbk, GB2312";
const std::string kAcceptLanguage = "Accept-Language: zh-cn";
const std::string kFormType = "Content-Type: application/x-www-form-urlencoded";
const std::string kCacheControl = "Cache-Control: no-cache";

class SessionFetchHeaders : public ::testing::Test {
protected:
    void SetUp() override {
        server.Handle([](const testsupport::RawRequest&) { return testsupport::Respond("200 OK", "ok"); });
    }

    testsupport::RawRequest Sent(const http::FetchOptions& options = {}, std::string path = "/page") {
        http::SessionFetch(server.BaseUrl() + path, options);
        EXPECT_EQ(server.RequestCount(), 1u);
        return server.Requests().at(0);
    }

    testsupport::ScriptedServer server;
};

// Method numbers pick the wire method, and numbers without one, here 9 and -1, fall back to GET.
// Just method 1 adds the form type, between Accept-Language and Cache-Control, even though no body
// is given; PUT goes without it.
TEST_F(SessionFetchHeaders, DefaultLinesInTheirOrderForEachMethod) {
    struct Case {
        int method;
        const char* wireMethod;
        Lines lines;
    };
    const Lines plain = {kUserAgent, kAccept, kAcceptEncoding, kAcceptLanguage, kCacheControl};
    const Lines form = {kUserAgent, kAccept, kAcceptEncoding, kAcceptLanguage, kFormType, kCacheControl};
    const Case cases[] = {
        {0, "GET", plain},   {1, "POST", form},     {3, "PUT", plain},     {5, "DELETE", plain},
        {9, "GET", plain},   {-1, "GET", plain},    {4, "OPTIONS", plain}, {2, "HEAD", plain},
        {6, "TRACE", plain}, {7, "CONNECT", plain},
    };
    for (const Case& c : cases) {
        // A server for each row keeps at(0) the request of that row. No reply is scripted, because
        // the recorded request is the one thing examined.
        testsupport::ScriptedServer fresh;
        http::SessionFetch(fresh.BaseUrl() + "/page", {.method = c.method});
        ASSERT_EQ(fresh.RequestCount(), 1u) << c.method;
        testsupport::RawRequest request = fresh.Requests().at(0);
        EXPECT_EQ(request.requestLine, std::string(c.wireMethod) + " /page HTTP/1.1") << c.method;
        EXPECT_EQ(OwnHeaderLines(request), c.lines) << c.method;
    }
}

TEST_F(SessionFetchHeaders, AnAddressWithoutPathAsksForTheRoot) {
    // The empty path replaces the helper's default "/page", so the address ends right after the
    // port.
    EXPECT_EQ(Sent({}, "").target, "/");
}

// The slash has to be put in before the question mark, as a request target must start with one.
TEST_F(SessionFetchHeaders, AQueryWithoutPathIsSentWithTheRoot) {
    EXPECT_EQ(Sent({}, "?q=1").target, "/?q=1");
}

TEST_F(SessionFetchHeaders, CharactersOutsideAsciiInTheAddressArePercentEncodedUtf8) {
    // "/中文 x?q=中" in cp936.
    EXPECT_EQ(Sent({}, "/\xD6\xD0\xCE\xC4 x?q=\xD6\xD0").target, "/%E4%B8%AD%E6%96%87%20x?q=%E4%B8%AD");
}

TEST_F(SessionFetchHeaders, ProbesFoundAnywhereSuppressTheirDefaultLine) {
    struct Case {
        http::FetchOptions options;
        Lines lines;
    };
    const std::string multipart = "Content-Type: multipart/form-data; boundary=----abc";
    const Case cases[] = {
        // A lower-case line suppresses the default and is sent with its name capitalised.
        {{.extraHeaders = "user-agent: X"},
         {"User-Agent: X", kAccept, kAcceptEncoding, kAcceptLanguage, kCacheControl}},
        {{.extraHeaders = "user-agent: X", .normalizeHeaders = false},
         {"user-agent: X", kAccept, kAcceptEncoding, kAcceptLanguage, kCacheControl}},
        {{.method = 1, .extraHeaders = multipart},
         {multipart, kUserAgent, kAccept, kAcceptEncoding, kAcceptLanguage, kCacheControl}},
        // The probe need not start a line.
        {{.extraHeaders = "X-Note: Accept-Language: en"},
         {"X-Note: Accept-Language: en", kUserAgent, kAccept, kAcceptEncoding, kCacheControl}},
        // The probes of these rows end in a space: "User-Agent:X" does not suppress the default.
        {{.extraHeaders = "User-Agent:X"},
         {"User-Agent:X", kUserAgent, kAccept, kAcceptEncoding, kAcceptLanguage, kCacheControl}},
        {{.extraHeaders = "X-A: 1", .addDefaultHeaders = false}, {"X-A: 1"}},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedServer fresh;
        http::SessionFetch(fresh.BaseUrl() + "/", c.options);
        ASSERT_EQ(fresh.RequestCount(), 1u) << c.options.extraHeaders;
        EXPECT_EQ(OwnHeaderLines(fresh.Requests().at(0)), c.lines) << c.options.extraHeaders;
    }
}

// Normalising capitalises each hyphen-separated part of the name, x-lower to X-Lower, and leaves
// the value alone. A line without a colon has no name to work on and is dropped; with normalising
// off it is sent as it stands.
TEST_F(SessionFetchHeaders, NormalisingDropsLinesWithoutColonAndOtherwiseSendsThemAsWritten) {
    testsupport::RawRequest normalised =
        Sent({.extraHeaders = "x-lower: a\r\nnocolon", .addDefaultHeaders = false});
    EXPECT_EQ(OwnHeaderLines(normalised), (Lines{"X-Lower: a"}));

    // The fixture's server has already recorded a request, so the second fetch needs another one.
    testsupport::ScriptedServer raw;
    http::SessionFetch(
        raw.BaseUrl() + "/",
        {.extraHeaders = "x-lower: a\r\nnocolon", .addDefaultHeaders = false, .normalizeHeaders = false});
    // The extra parentheses are needed because the macro would take the comma inside the braces as
    // the start of another argument.
    EXPECT_EQ(OwnHeaderLines(raw.Requests().at(0)), (Lines{"x-lower: a", "nocolon"}));
}

// An HTTP/1.1 connection stays open without being asked, so dropping keep-alive changes nothing
// for the server, whereas "close" does carry a meaning and must get through.
TEST_F(SessionFetchHeaders, KeepAliveConnectionLineIsRemovedAndOtherConnectionValuesStay) {
    EXPECT_FALSE(Sent({.extraHeaders = "Connection: keep-alive"}).HasHeader("Connection"));

    testsupport::ScriptedServer closing;
    http::SessionFetch(closing.BaseUrl() + "/", {.extraHeaders = "Connection: close"});
    EXPECT_EQ(closing.Requests().at(0).Header("Connection"), "close");
}

// A "Cookie: " prefix already present in cookieText is not doubled. The search for an existing
// line is again a plain text search, so X-Cookie is enough to hold cookieText back, and empty text
// gives no line at all.
TEST_F(SessionFetchHeaders, CookieLineComesFromCookieTextOnlyWhenTheHeadersHaveNone) {
    struct Case {
        std::string extraHeaders;
        std::string cookieText;
        Lines cookieLines;
    };
    const Case cases[] = {
        {"", "a=1", {"Cookie: a=1"}},
        {"", "Cookie: a=1; b=2", {"Cookie: a=1; b=2"}},
        {"Cookie: x=9", "a=1", {"Cookie: x=9"}},
        {"X-Cookie: x=9", "a=1", {}},  // "Cookie:" anywhere counts
        {"", "", {}},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedServer fresh;
        // The option takes a pointer to text the fetch may rewrite, so it gets a copy and the
        // const row stays as it is for the failure message.
        std::string cookieText = c.cookieText;
        http::SessionFetch(fresh.BaseUrl() + "/",
                           {.cookieText = &cookieText, .extraHeaders = c.extraHeaders});
        Lines cookieLines;
        // Kept in a variable so that headerLines stays alive for the whole loop, even if
        // Requests() hands back a copy.
        testsupport::RawRequest request = fresh.Requests().at(0);
        for (const std::string& line : request.headerLines) {
            // Finding the name at position 0 means the line starts with it; "X-Cookie: x=9" is
            // therefore not counted here, although the fetch itself lets it count.
            if (line.rfind("Cookie:", 0) == 0) cookieLines.push_back(line);
        }
        EXPECT_EQ(cookieLines, c.cookieLines) << c.extraHeaders << " / " << c.cookieText;
    }
}

TEST_F(SessionFetchHeaders, CookieLineFollowsTheDefaultLines) {
    std::string cookieText = "a=1";
    Lines lines = OwnHeaderLines(Sent({.cookieText = &cookieText}));
    // back() on an empty vector is undefined, so the test has to stop here if no line came
    // through.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Cookie: a=1");
}

TEST_F(SessionFetchHeaders, BodyIsSentAsGivenWhateverTheMethod) {
    struct Case {
        http::FetchOptions options;
        std::string method;
        std::string body;
    };
    const Case cases[] = {
        {{.method = 1, .postText = "a=\xD6\xD0&b=2"}, "POST", "a=\xD6\xD0&b=2"},  // cp936 bytes unchanged
        {{.method = 1, .postText = "text", .postBytes = std::string("by\0tes", 6)},
         "POST",
         std::string("by\0tes", 6)},
        {{.method = 1, .postText = std::string("ab\0cd", 5)}, "POST", "ab"},  // program text ends at a zero
        {{.method = 0, .postText = "q=1"}, "GET", "q=1"},
        {{.method = 3, .postBytes = "put"}, "PUT", "put"},
        {{.method = 1}, "POST", ""},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedServer fresh;
        http::SessionFetch(fresh.BaseUrl() + "/", c.options);
        ASSERT_EQ(fresh.RequestCount(), 1u) << c.method;
        testsupport::RawRequest request = fresh.Requests().at(0);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.body, c.body);
        EXPECT_FALSE(request.HasHeader("Expect")) << "the body goes out at once";
    }
}

// The credentials are the Base64 form of "user:secret". They are in the one request made, so they
// do not wait for a 401. A name without a password sends no Authorization line.
TEST_F(SessionFetchHeaders, BasicCredentialsGoToTheServerOnlyWhenBothAreGiven) {
    EXPECT_EQ(Sent({.userName = "user", .password = "secret"}).Header("Authorization"),
              "Basic dXNlcjpzZWNyZXQ=");

    testsupport::ScriptedServer nameOnly;
    http::SessionFetch(nameOnly.BaseUrl() + "/", {.userName = "user"});
    EXPECT_FALSE(nameOnly.Requests().at(0).HasHeader("Authorization"));
}

}  // namespace
