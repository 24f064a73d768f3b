#pragma once
// A front server on loopback before a real blog: every request goes on to the blog and its answer
// comes back, except that a save (5.x/6.x save_log.php?action=add, pro article_save.php, pro's API
// article_post) goes on to the blog and then the line to the client is dropped before any answer, as
// a failing front server does. Answers keep the client's connection open, or close it after each one.

#include <atomic>
#include <string>

#include "support/ScriptedServer.h"

namespace peertest {

class SaveDroppingProxy {
public:
    SaveDroppingProxy(int blogPort, bool keepConnections);

    // "http://127.0.0.1:<port>": the blog's address as the client uses it.
    std::string SiteAddress() const { return server_.BaseUrl(); }
    int DroppedSaves() const { return dropped_; }

private:
    testsupport::Reply Forward(const testsupport::RawRequest& request);

    int blogPort_;
    bool keepConnections_;
    std::atomic<int> dropped_{0};
    testsupport::ScriptedServer server_;  // last: stops before what its handler uses
};

}  // namespace peertest
