// The loopback server over a long run: a thread per connection, joined soon after the connection
// ends, so a benchmark making thousands of connections never runs out of threads.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/ScriptedServer.h"

namespace testsupport {
namespace {

// One request on a connection of its own, read until the server closes it.
std::string FetchOnce(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        if (send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            ssize_t got = 0;
            while ((got = recv(fd, buffer, sizeof buffer, 0)) > 0)
                answer.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    return answer;
}

TEST(ScriptedServerTest, EndedConnectionsDoNotKeepTheirThreads) {
    ScriptedServer server;
    server.Handle([](const RawRequest&) { return Reply::CutAfter(Respond("200 OK", "hi")); });
    constexpr int kConnections = 300;
    for (int i = 0; i < kConnections; ++i)
        ASSERT_NE(FetchOnce(server.Port()).find("200 OK"), std::string::npos) << i;
    EXPECT_EQ(server.ConnectionCount(), kConnections);

    // The accept loop joins ended threads every few dozen milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.ConnectionThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server.ConnectionThreads(), 0);
}

}  // namespace
}  // namespace testsupport
