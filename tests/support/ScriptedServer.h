#pragma once
// A loopback HTTP server for tests: it records every request byte for byte and answers each with
// scripted raw bytes, faults included (cut off, silent, slow). One thread accepts; each connection
// gets its own thread, joined soon after its connection ends. Keep-alive works, so a client's connection
// reuse can be seen.
//
//   testsupport::ScriptedServer server;
//   server.Answer(testsupport::Respond("200 OK", "<html>hi</html>"));
//   server.Answer(testsupport::Reply::CutAfter("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"));
//   server.Handle([](const testsupport::RawRequest& request) { return testsupport::Respond("200 OK",
//   request.target); });
//   ... fetch server.BaseUrl() + "/page" ...
//   EXPECT_EQ(server.Requests().at(0).Header("User-Agent"), "...");
//
// As a proxy it needs nothing special: a client sending through it is recorded with its
// absolute-form request line ("GET http://host/path HTTP/1.1") or its CONNECT line, and gets the
// scripted answer.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct RawRequest {
    std::string raw;          // everything received for this request, head and body
    std::string requestLine;  // "GET /page HTTP/1.1"
    std::string method;
    std::string target;
    std::vector<std::string> headerLines;  // the header lines in order, exactly as sent
    std::string body;                      // de-chunked when sent chunked
    int connection = 0;                    // the accepted connection that carried it, from 1

    // The value of the first header line with this name (compared without regard to case), blanks
    // around it removed; empty when there is none.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
    int HeaderCount(std::string_view name) const;
    // The names of the header lines, in order, as written.
    std::vector<std::string> HeaderNames() const;
};

// One scripted answer: bytes sent exactly as given, and how they are sent.
struct Reply {
    Reply(std::string bytes);  // NOLINT: a plain answer converts from its bytes
    Reply(const char* bytes);  // NOLINT

    // Never answers; the connection stays open until the client leaves or the server stops.
    static Reply Silent();
    // Sends the bytes, then closes the connection (a body cut short).
    static Reply CutAfter(std::string bytes);
    // Sends the first `sentBytes` bytes, then nothing more, holding the connection open.
    static Reply StallAfter(std::string bytes, std::size_t sentBytes);
    // Sends the bytes in pieces of `pieceSize` with `pause` before each piece.
    static Reply Slowly(std::string bytes, std::chrono::milliseconds pause, std::size_t pieceSize = 1);
    // Large answers shared between requests instead of copied.
    static Reply Shared(std::shared_ptr<const std::string> bytes);

    std::shared_ptr<const std::string> bytes;
    bool closeAfter = false;
    bool silent = false;
    std::size_t stallAt = std::string::npos;
    std::chrono::milliseconds pause{0};
    std::size_t pieceSize = 0;
};

// "HTTP/1.1 " + statusLine, the header lines given (each ending in CR LF), a Content-Length, the body.
std::string Respond(std::string_view statusLine, std::string_view body = {},
                    std::string_view headerLines = {});

class ScriptedServer {
public:
    struct Options {
        // Serve HTTPS with a self-signed certificate made when the server starts (no client trusts it).
        bool tls = false;
    };

    ScriptedServer();
    explicit ScriptedServer(Options options);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // Queued answers go to the requests in arrival order.
    void Answer(Reply reply);
    // Answers every request that finds the queue empty (called on the connection's thread).
    // Without either, a request gets "404 Not Found".
    void Handle(std::function<Reply(const RawRequest&)> handler);

    int Port() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>", "https://..." with TLS
    std::vector<RawRequest> Requests() const;
    std::size_t RequestCount() const;
    int ConnectionCount() const;
    int FailedHandshakes() const;  // TLS handshakes that did not complete
    // Connection threads not joined yet: those of open connections, and briefly those just ended.
    int ConnectionThreads() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testsupport
