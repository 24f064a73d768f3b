#pragma once
// One accepted connection of the scripted server: reads requests, records them through the hooks,
// sends the scripted replies, keeps the connection open while the replies allow it.

#include <openssl/ssl.h>

#include <chrono>
#include <string>

#include "ScriptedServer.h"

namespace testsupport {

class ServerHooks {
public:
    virtual ~ServerHooks() = default;
    // Records the request and gives the reply for it.
    virtual Reply NextReply(RawRequest request) = 0;
    // Waits `pause` unless the server stops first; false when it stopped.
    virtual bool Sleep(std::chrono::milliseconds pause) = 0;
    virtual bool Stopping() const = 0;
};

class ServerConnection {
public:
    ServerConnection(int fd, ServerHooks& hooks);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    bool StartTls(SSL_CTX* context);
    void ServeRequests(int connectionNumber);
    void Close();

private:
    long Read(char* buffer, std::size_t size);
    bool Write(std::string_view bytes);
    bool ReadMore();
    bool ReadRequest(RawRequest& request);
    // False when the connection is to be closed afterwards.
    bool SendReply(const Reply& reply, const RawRequest& request);
    void WaitForClientToLeave();

    int fd_;
    SSL* ssl_ = nullptr;
    ServerHooks& hooks_;
    std::string pending_;  // bytes read beyond the request being parsed
};

}  // namespace testsupport
