/*
 * Passes each client request on to the blog over a fresh loopback connection, reads the answer
 * until the blog closes, and hands it back with new framing. Forward drives the chain:
 * UpstreamRequest rebuilds the request, AskBlog exchanges the bytes, Reframed rewrites the answer.
 * A save takes the same way to the blog, but its answer is thrown away, so the client cannot tell
 * whether the article was stored.
 */
#include "SaveDroppingProxy.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace peertest {
namespace {

// Header names in HTTP ignore case, so "connection:" must match "Connection:". The casts matter
// because std::tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The request as the client sent it, with "Connection: close" for the blog.
std::string UpstreamRequest(const testsupport::RawRequest& request) {
    std::string bytes = request.requestLine + "\r\n";
    // The length is written anew below from the body held here, so the client's own framing
    // headers must not travel with it and contradict it.
    for (const std::string& line : request.headerLines)
        if (!StartsWithNoCase(line, "Connection:") && !StartsWithNoCase(line, "Keep-Alive:") &&
            !StartsWithNoCase(line, "Transfer-Encoding:") && !StartsWithNoCase(line, "Content-Length:"))
            bytes += line + "\r\n";
    // A POST with an empty body still announces a length of 0; a GET without a body announces
    // none.
    if (request.method == "POST" || !request.body.empty())
        bytes += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
    // AskBlog reads until the connection ends, so without this header a blog that keeps
    // connections open would leave it waiting.
    return bytes + "Connection: close\r\n\r\n" + request.body;
}

// Everything the blog answers until it closes; empty when it cannot be reached.
std::string AskBlog(int port, const std::string& request) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        for (size_t sent = 0; sent < request.size();) {
            // MSG_NOSIGNAL turns a connection closed by the blog into an error return; the default
            // SIGPIPE would end the whole test process.
            const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        char buffer[16384];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
}

// Takes "4\r\nWiki\r\n0\r\n\r\n" to "Wiki": the size line ends at 1, four bytes are copied from 3,
// nine are removed, and size 0 ends the loop. A chunk cut short gives what is there, and std::min
// keeps the removal within the body.
std::string Dechunked(std::string_view body) {
    std::string out;
    while (!body.empty()) {
        const size_t lineEnd = body.find("\r\n");
        if (lineEnd == std::string_view::npos) break;
        const size_t size = std::strtoul(std::string(body.substr(0, lineEnd)).c_str(), nullptr, 16);
        if (size == 0) break;
        out.append(body.substr(lineEnd + 2, size));
        body.remove_prefix(std::min(body.size(), lineEnd + 2 + size + 2));
    }
    return out;
}

// The blog's answer framed for the client: a Content-Length, and a Connection header as asked.
std::string Reframed(const std::string& answer, bool keep) {
    const size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos) return answer;
    std::string head;
    bool chunked = false;
    size_t from = 0;
    while (from < headEnd) {
        size_t end = answer.find("\r\n", from);
        if (end == std::string::npos || end > headEnd) end = headEnd;
        const std::string_view line = std::string_view(answer).substr(from, end - from);
        // Noted before the line is dropped, since it decides below whether the body has to be
        // unchunked.
        if (StartsWithNoCase(line, "Transfer-Encoding:"))
            chunked = line.find("chunked") != std::string_view::npos;
        if (!StartsWithNoCase(line, "Connection:") && !StartsWithNoCase(line, "Content-Length:") &&
            !StartsWithNoCase(line, "Transfer-Encoding:") && !StartsWithNoCase(line, "Keep-Alive:"))
            head.append(line).append("\r\n");
        from = end + 2;
    }
    const std::string body =
        chunked ? Dechunked(std::string_view(answer).substr(headEnd + 4)) : answer.substr(headEnd + 4);
    // Counted after unchunking: on a kept connection this length is how the client finds the end
    // of the body.
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    if (!keep) head += "Connection: close\r\n";
    return head + "\r\n" + body;
}

bool IsSave(const testsupport::RawRequest& request) {
    // The first target is matched as a prefix, so further parameters may follow it; the other two
    // must match whole.
    return request.method == "POST" &&
           (request.target.find("/admin/save_log.php?action=add") == 0 ||
            request.target == "/admin/article_save.php" || request.target == "/?rest-api=article_post");
}

}  // namespace

SaveDroppingProxy::SaveDroppingProxy(int blogPort, bool keepConnections)
    : blogPort_(blogPort), keepConnections_(keepConnections) {
    server_.Handle([this](const testsupport::RawRequest& request) { return Forward(request); });
}

testsupport::Reply SaveDroppingProxy::Forward(const testsupport::RawRequest& request) {
    // The blog is asked before the save is recognised, so a save has already been through the blog
    // when the line is cut.
    const std::string answer = AskBlog(blogPort_, UpstreamRequest(request));
    if (IsSave(request)) {
        ++dropped_;
        return testsupport::Reply::CutAfter("");
    }
    // An unreachable blog also looks like a cut line to the client, but does not count as a
    // dropped save.
    if (answer.empty()) return testsupport::Reply::CutAfter("");
    std::string framed = Reframed(answer, keepConnections_);
    return keepConnections_ ? testsupport::Reply(std::move(framed))
                            : testsupport::Reply::CutAfter(std::move(framed));
}

}  // namespace peertest
