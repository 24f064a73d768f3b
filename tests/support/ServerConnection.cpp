/*
 * Reads HTTP requests from an accepted socket, plain or through TLS, and answers each with the
 * reply the hooks hand back. ServeRequests drives the loop: ReadRequest cuts one request out of
 * pending_, NextReply chooses the answer, and SendReply writes it and decides whether the
 * connection goes on. Received bytes are gathered in pending_ first, so a request that arrives
 * together with the one before it is kept for the next round. StartTls has to come before
 * ServeRequests, because Read and Write choose their path by whether ssl_ is set.
 */
#include "ServerConnection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr std::string_view kHeadEnd = "\r\n\r\n";

bool ContainsNoCase(std::string_view text, std::string_view needle) {
    auto hit = std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return hit != text.end();
}

// Whether the client can tell where the scripted answer ends without the connection closing.
bool AnswerHasKnownEnd(std::string_view answer, const RawRequest& request) {
    std::size_t headEnd = answer.find(kHeadEnd);
    if (headEnd == std::string_view::npos) return false;
    // The two extra bytes keep the line break that ends the last header, so the searches below,
    // which include line breaks, also match a header in the last place.
    std::string_view head = answer.substr(0, headEnd + 2);
    if (ContainsNoCase(head, "\r\nConnection: close\r\n")) return false;
    if (request.method == "HEAD") return true;
    // The three characters after the first space: "HTTP/1.1 204 No Content" gives "204".
    std::string_view status = head.substr(head.find(' ') + 1, 3);
    // HTTP gives these statuses no body, so the answer ends with its head even without a length.
    if (status.front() == '1' || status == "204" || status == "304") return true;
    return ContainsNoCase(head, "\r\nContent-Length:") ||
           ContainsNoCase(head, "\r\nTransfer-Encoding: chunked");
}

}  // namespace

ServerConnection::ServerConnection(int fd, ServerHooks& hooks) : fd_(fd), hooks_(hooks) {}

ServerConnection::~ServerConnection() {
    Close();
}

void ServerConnection::Close() {
    if (ssl_ != nullptr) {
        // SSL_set_fd attaches the descriptor without taking ownership, so SSL_free leaves it open
        // and it is closed separately below. Resetting both members makes a second call, such as
        // the destructor's after an explicit Close, do nothing.
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

bool ServerConnection::StartTls(SSL_CTX* context) {
    // A failed handshake leaves ssl_ set; Close frees it together with the socket.
    ssl_ = SSL_new(context);
    return ssl_ != nullptr && SSL_set_fd(ssl_, fd_) == 1 && SSL_accept(ssl_) == 1;
}

long ServerConnection::Read(char* buffer, std::size_t size) {
    if (ssl_ != nullptr) {
        int got = SSL_read(ssl_, buffer, static_cast<int>(size));
        return got > 0 ? got : -1;
    }
    return recv(fd_, buffer, size, 0);
}

bool ServerConnection::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        // Either call may take only part of the bytes, so the loop goes on with the rest.
        // MSG_NOSIGNAL turns a send to a client that has gone into an error instead of a SIGPIPE,
        // which would by default end the test process.
        long sent = ssl_ != nullptr ? SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()))
                                    : send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool ServerConnection::ReadMore() {
    char buffer[16384];
    long got = Read(buffer, sizeof buffer);
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

bool ServerConnection::ReadRequest(RawRequest& request) {
    std::size_t headEnd;
    // The buffer is searched before anything is read: a request already received whole must not
    // wait for more bytes from the client.
    while ((headEnd = pending_.find(kHeadEnd)) == std::string::npos) {
        if (!ReadMore()) return false;
    }
    std::string head = pending_.substr(0, headEnd + kHeadEnd.size());
    std::size_t lineEnd = head.find("\r\n");
    request.requestLine = head.substr(0, lineEnd);
    request.method = request.requestLine.substr(0, request.requestLine.find(' '));
    std::size_t targetStart = request.method.size() + 1;
    // The target lies between the first and the last space. For "GET /a HTTP/1.1" it starts at 4,
    // the last space is at 6, and the length 2 gives "/a".
    request.target = request.requestLine.substr(targetStart, request.requestLine.rfind(' ') - targetStart);
    // headEnd + 2 is where the blank line starts. Without headers lineEnd equals headEnd, and the
    // loop does not run.
    for (std::size_t start = lineEnd + 2; start < headEnd + 2;) {
        std::size_t end = head.find("\r\n", start);
        request.headerLines.push_back(head.substr(start, end - start));
        start = end + 2;
    }

    // The client may hold back its body until it sees this interim answer, so it has to go out
    // before the body is awaited.
    if (ContainsNoCase(request.Header("Expect"), "100-continue") && !Write("HTTP/1.1 100 Continue\r\n\r\n")) {
        return false;
    }
    std::size_t bodyLength = 0;
    try {
        // std::stoul throws on text without a number and on one too large; either ends the
        // connection through the false below.
        if (request.HasHeader("Content-Length")) bodyLength = std::stoul(request.Header("Content-Length"));
    } catch (const std::exception&) {
        return false;
    }
    while (pending_.size() < head.size() + bodyLength) {
        if (!ReadMore()) return false;
    }
    request.body = pending_.substr(head.size(), bodyLength);
    request.raw = head + request.body;
    // Only this request is removed. With a head of 100 bytes, a body of 5 and 130 bytes pending,
    // 25 stay for the next call.
    pending_.erase(0, head.size() + bodyLength);
    return true;
}

// Reads and discards until the client closes, a read fails or the server stops; Stopping is asked
// only between reads.
void ServerConnection::WaitForClientToLeave() {
    while (!hooks_.Stopping() && ReadMore()) pending_.clear();
}

bool ServerConnection::SendReply(const Reply& reply, const RawRequest& request) {
    if (reply.silent) {
        WaitForClientToLeave();
        return false;
    }
    std::string_view bytes = *reply.bytes;
    if (reply.stallAt != std::string::npos) {
        // Sends the first stallAt bytes and then falls silent with the connection open, so the
        // client sees an answer that does not finish.
        if (Write(bytes.substr(0, reply.stallAt))) WaitForClientToLeave();
        return false;
    }
    if (reply.pieceSize == 0) {
        if (!Write(bytes)) return false;
    } else {
        // The pause comes before each piece, the first included: 10 bytes with a pieceSize of 4 go
        // out as 4, 4 and 2 after three pauses.
        for (std::size_t at = 0; at < bytes.size(); at += reply.pieceSize) {
            if (!hooks_.Sleep(reply.pause) || !Write(bytes.substr(at, reply.pieceSize))) return false;
        }
    }
    return !reply.closeAfter && AnswerHasKnownEnd(bytes, request) &&
           !ContainsNoCase(request.Header("Connection"), "close");
}

void ServerConnection::ServeRequests(int connectionNumber) {
    while (!hooks_.Stopping()) {
        RawRequest request;
        request.connection = connectionNumber;
        if (!ReadRequest(request)) return;
        // NextReply takes its request by value, so this one is still whole for SendReply, which
        // needs its method and Connection header.
        Reply reply = hooks_.NextReply(request);
        if (!SendReply(reply, request)) return;
    }
}

}  // namespace testsupport
