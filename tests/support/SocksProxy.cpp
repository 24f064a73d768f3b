/*
 * Accepts loopback clients on one thread and gives each a thread of its own, which answers the
 * SOCKS5 handshake, notes the requested address and relays bytes to a fixed local port. The
 * threads and the owning object share one state block: its mutex covers the two lists, and an
 * atomic flag asks the loops to end. The accept and relay loops poll for 100 ms at a time, so they
 * notice the flag without traffic.
 */
#include "support/SocksProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace testsupport {
namespace {

bool ReadExactly(int fd, unsigned char* into, std::size_t size) {
    for (std::size_t got = 0; got < size;) {
        const ssize_t n = ::recv(fd, into + got, size - got, 0);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* from, std::size_t size) {
    for (std::size_t sent = 0; sent < size;) {
        // MSG_NOSIGNAL turns a write to a peer that has gone into an error return; without it
        // SIGPIPE would by default end the test process.
        const ssize_t n = ::send(fd, from + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

int ConnectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

struct SocksProxy::State {
    int listener = -1;
    int port = 0;
    int targetPort = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    mutable std::mutex mutex;  // guards asked and connections
    std::vector<std::string> asked;
    std::vector<std::thread> connections;

    // The greeting, the request and its answer; then bytes both ways until either side closes.
    void Serve(int client) {
        // Two header bytes and up to 255 method bytes need 257, and a host name at most 255, so no
        // length byte can run past the end.
        unsigned char head[262];
        std::string askedFor;
        if (!ReadExactly(client, head, 2) || head[0] != 5 || !ReadExactly(client, head + 2, head[1])) return;
        const unsigned char noAuthentication[] = {5, 0};
        // Here head[1] is the command, where 1 is CONNECT, and head[3] the address type: 3 is a
        // host name after a length byte, 1 is four bytes of IPv4.
        if (!WriteAll(client, noAuthentication, 2) || !ReadExactly(client, head, 4) || head[1] != 1) return;
        if (head[3] == 3) {
            unsigned char length = 0;
            if (!ReadExactly(client, &length, 1) || !ReadExactly(client, head, length)) return;
            askedFor.assign(reinterpret_cast<char*>(head), length);
        } else if (head[3] == 1) {
            if (!ReadExactly(client, head, 4)) return;
            char text[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, head, text, sizeof text);
            askedFor = text;
        } else {
            return;
        }
        unsigned char askedPort[2];
        if (!ReadExactly(client, askedPort, 2)) return;
        {
            std::lock_guard lock(mutex);
            // The port comes high byte first: 0 and 80 give 0 << 8 | 80 = 80. The entry is made
            // before connecting, so it stays even when the target refuses.
            asked.push_back(askedFor + ":" + std::to_string(askedPort[0] << 8 | askedPort[1]));
        }
        const int target = ConnectTo(targetPort);
        const unsigned char answer[] = {
            5, static_cast<unsigned char>(target < 0 ? 5 : 0), 0, 1, 127, 0, 0, 1, 0, 0};
        if (!WriteAll(client, answer, sizeof answer) || target < 0) {
            if (target >= 0) ::close(target);
            return;
        }
        pollfd both[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
        unsigned char buffer[16384];
        while (!stopping) {
            if (::poll(both, 2, 100) < 0) break;
            bool ended = false;
            for (int i = 0; i < 2 && !ended; ++i) {
                // A hang-up or an error must also reach recv, whose result of 0 or less ends the
                // relay; if it were skipped, poll would return at once over and over.
                if (!(both[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t n = ::recv(both[i].fd, buffer, sizeof buffer, 0);
                ended = n <= 0 || !WriteAll(both[1 - i].fd, buffer, static_cast<std::size_t>(n));
            }
            if (ended) break;
        }
        ::close(target);
    }
};

SocksProxy::SocksProxy(int targetPort) : state_(std::make_shared<State>()) {
    State& state = *state_;
    state.targetPort = targetPort;
    state.listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left 0 so that the system picks a free one, which getsockname reads back. A
    // failure leaves state.port at 0 and starts no thread, and Started reports that.
    if (state.listener < 0 ||
        ::bind(state.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(state.listener, 16) != 0 ||
        ::getsockname(state.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    state.port = ntohs(address.sin_port);
    state.acceptor = std::thread([shared = state_] {
        while (!shared->stopping) {
            pollfd listening{shared->listener, POLLIN, 0};
            if (::poll(&listening, 1, 100) <= 0) continue;
            const int client = ::accept(shared->listener, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(shared->mutex);
            shared->connections.emplace_back([shared, client] {
                shared->Serve(client);
                ::close(client);
            });
        }
    });
}

SocksProxy::~SocksProxy() {
    state_->stopping = true;
    // Once the acceptor is joined, no connection can be added and nothing polls the listener, so
    // the list taken below is complete.
    if (state_->acceptor.joinable()) state_->acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(state_->mutex);
        connections.swap(state_->connections);
    }
    // Joined outside the lock: a thread still in its handshake takes the mutex to add to asked,
    // and would deadlock with a join made under it.
    for (std::thread& connection : connections) connection.join();
    if (state_->listener >= 0) ::close(state_->listener);
}

bool SocksProxy::Started() const {
    return state_->port != 0;
}

std::string SocksProxy::Url(std::string_view scheme) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(state_->port);
}

std::vector<std::string> SocksProxy::AskedFor() const {
    std::lock_guard lock(state_->mutex);
    return state_->asked;
}

}  // namespace testsupport
