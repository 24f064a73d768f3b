/*
 * Runs a loopback HTTP or HTTPS server whose answers a test scripts. The accept loop starts one
 * thread per connection; that thread runs a ServerConnection, which calls back through the
 * ServerHooks overrides to record each request and fetch its reply. Queued replies go first, then
 * the handler, then a 404. One mutex guards the queue, the records and the thread bookkeeping
 * shared between the test, the accept loop and the connections. Destruction stops accepting first,
 * then wakes and joins the remaining connections.
 */
#include "ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "ServerConnection.h"
#include "TestCertificate.h"

namespace testsupport {

struct ScriptedServer::State : ServerHooks {
    int listenFd = -1;
    int port = 0;
    SSL_CTX* tlsContext = nullptr;
    std::atomic<bool> stopping{false};
    std::thread acceptThread;

    mutable std::mutex mutex;  // guards everything below
    std::condition_variable stopped;
    std::deque<Reply> queue;
    std::function<Reply(const RawRequest&)> handler;
    std::vector<RawRequest> requests;
    // Descriptors still in use by a connection, kept so the destructor can shut them down and wake
    // threads blocked on them.
    std::vector<int> openFds;
    // A thread per open connection; one that has served its connection is joined by the accept loop,
    // so a long run does not pile up ended threads until it runs out of them.
    std::map<int, std::thread> connectionThreads;
    // Numbers of connections whose threads are about to end. A thread cannot join itself, so it
    // leaves its number here for the accept loop.
    std::vector<int> finishedConnections;
    int connections = 0;
    int failedHandshakes = 0;

    // Returns true when the full pause has passed and false when the server is stopping, which
    // cuts the pause short.
    bool Sleep(std::chrono::milliseconds pause) override {
        std::unique_lock lock(mutex);
        return !stopped.wait_for(lock, pause, [this] { return stopping.load(); });
    }

    Reply NextReply(RawRequest request) override {
        std::function<Reply(const RawRequest&)> answer;
        {
            std::lock_guard lock(mutex);
            // Recorded before any answer is chosen, so a request counts even if its reply is
            // silent or cut off.
            requests.push_back(request);
            if (!queue.empty()) {
                Reply reply = std::move(queue.front());
                queue.pop_front();
                return reply;
            }
            answer = handler;
        }
        // Called on a copy and outside the lock, so a slow handler does not hold up other
        // connections and may itself use the server's methods. Handlers can therefore run at the
        // same time on several threads and must guard their own data.
        if (answer) return answer(request);
        return Respond("404 Not Found", "no scripted answer");
    }

    bool Stopping() const override { return stopping; }

    void Serve(int fd, int number) {
        ServerConnection connection(fd, *this);
        if (tlsContext != nullptr && !connection.StartTls(tlsContext)) {
            std::lock_guard lock(mutex);
            ++failedHandshakes;
        } else {
            connection.ServeRequests(number);
        }
        // Removing the descriptor and closing it happen under one lock. Otherwise the system could
        // reuse the number in between, and the destructor would shut down an unrelated descriptor.
        std::lock_guard lock(mutex);
        std::erase(openFds, fd);
        connection.Close();
        finishedConnections.push_back(number);
    }

    // Joins the threads of the connections that ended; they are leaving, so each join is short.
    void JoinFinishedConnections() {
        // The threads are moved out under the lock and joined after it is released, so other
        // connections can go on meanwhile.
        std::vector<std::thread> ended;
        {
            std::lock_guard lock(mutex);
            for (int number : finishedConnections) {
                auto found = connectionThreads.find(number);
                if (found == connectionThreads.end()) continue;
                ended.push_back(std::move(found->second));
                connectionThreads.erase(found);
            }
            finishedConnections.clear();
        }
        for (std::thread& thread : ended) thread.join();
    }

    void AcceptLoop() {
        while (!stopping) {
            JoinFinishedConnections();
            pollfd waiting{listenFd, POLLIN, 0};
            // The 50 ms limit lets the loop notice a stop and join ended threads even when no
            // client connects.
            if (poll(&waiting, 1, 50) <= 0) continue;
            int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // Held until the new thread is in the map. A connection that ends at once must wait
            // for this lock in Serve, so its number cannot be reported as finished before its
            // thread can be found.
            std::lock_guard lock(mutex);
            openFds.push_back(fd);
            int number = ++connections;
            connectionThreads.emplace(number, std::thread([this, fd, number] { Serve(fd, number); }));
        }
    }
};

ScriptedServer::ScriptedServer() : ScriptedServer(Options{}) {}

ScriptedServer::ScriptedServer(Options options) : state_(std::make_shared<State>()) {
    // A client that hangs up must not end the test process through SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    if (options.tls) {
        state_->tlsContext = MakeUntrustedServerContext();
        if (state_->tlsContext == nullptr) throw std::runtime_error("cannot make the test certificate");
    }
    state_->listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so several
    // servers can run side by side.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (state_->listenFd < 0 ||
        bind(state_->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(state_->listenFd, 64) != 0 ||
        getsockname(state_->listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    state_->port = ntohs(address.sin_port);
    // Started last, because the loop uses the listening socket from its first round. The plain
    // pointer stays valid since the destructor joins this thread.
    state_->acceptThread = std::thread([state = state_.get()] { state->AcceptLoop(); });
}

ScriptedServer::~ScriptedServer() {
    state_->stopping = true;
    // Once the accept loop has ended, no connection can be added, so the descriptors and threads
    // collected below are complete.
    state_->acceptThread.join();
    std::map<int, std::thread> threads;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopped.notify_all();
        // Shutdown wakes a thread blocked on the socket but leaves closing to Serve, which still
        // owns the descriptor.
        for (int fd : state_->openFds) shutdown(fd, SHUT_RDWR);
        threads.swap(state_->connectionThreads);
    }
    // Joined without the lock, since each ending connection needs it in Serve; holding it here
    // would deadlock. The TLS context is freed only after these joins, when no connection uses it.
    for (auto& [number, thread] : threads) thread.join();
    close(state_->listenFd);
    if (state_->tlsContext != nullptr) SSL_CTX_free(state_->tlsContext);
}

void ScriptedServer::Answer(Reply reply) {
    std::lock_guard lock(state_->mutex);
    state_->queue.push_back(std::move(reply));
}

void ScriptedServer::Handle(std::function<Reply(const RawRequest&)> handler) {
    std::lock_guard lock(state_->mutex);
    state_->handler = std::move(handler);
}

int ScriptedServer::Port() const {
    return state_->port;
}

std::string ScriptedServer::BaseUrl() const {
    return std::string(state_->tlsContext ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(state_->port);
}

std::vector<RawRequest> ScriptedServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::size_t ScriptedServer::RequestCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

int ScriptedServer::ConnectionCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->connections;
}

// Falls only when the accept loop joins, so it can stay above zero for a moment after the last
// client has left.
int ScriptedServer::ConnectionThreads() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->connectionThreads.size());
}

int ScriptedServer::FailedHandshakes() const {
    std::lock_guard lock(state_->mutex);
    return state_->failedHandshakes;
}

}  // namespace testsupport
