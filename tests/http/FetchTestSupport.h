#pragma once
// What the request-routine tests share: the header lines a request carried besides those libcurl
// always writes, and an address where nothing listens.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/ScriptedServer.h"

namespace fetchtest {

// The header lines in order, without "Host" and "Content-Length", which the client always writes.
inline std::vector<std::string> OwnHeaderLines(const testsupport::RawRequest& request) {
    std::vector<std::string> lines;
    for (const std::string& line : request.headerLines) {
        if (line.rfind("Host:", 0) == 0 || line.rfind("Content-Length:", 0) == 0) continue;
        lines.push_back(line);
    }
    return lines;
}

// An http address on loopback whose port was free a moment ago: connecting to it is refused.
inline std::string RefusingUrl() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

// The server's threads record a failed handshake a moment after the client has given up; on a loaded
// machine that moment can be long, so the wait has a generous deadline.
template <typename Condition>
bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace fetchtest
