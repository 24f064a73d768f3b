#pragma once
// One real emlog on loopback for a test group: started by ../shared/peers/emlog-peer.sh (PHP's server
// and a MariaDB of its own in a temporary folder) on ports free at the start, asked with SQL what
// landed, stopped at the end.

#include <optional>
#include <string>
#include <vector>

namespace peertest {

// The folder with emlog-peer.sh and the emlog archives: QUILLMERE_PEERS_DIR from the environment,
// else the one the build was configured with; nullopt when it holds no emlog-peer.sh.
std::optional<std::string> PeersFolder();

class RealEmlog {
public:
    // version: "6.0.0" or "pro-2.6.27". Check Started() before use; Failure() says why not.
    RealEmlog(const std::string& peersFolder, const std::string& version);
    ~RealEmlog();
    RealEmlog(const RealEmlog&) = delete;
    RealEmlog& operator=(const RealEmlog&) = delete;

    bool Started() const { return started_; }
    const std::string& Failure() const { return failure_; }
    // "http://127.0.0.1:<port>", without a trailing slash.
    std::string SiteAddress() const;

    // The folder of the blog's own files (its PHP site).
    std::string SiteFolder() const;

    // The rows of a query, each a list of its columns (UTF-8, MariaDB's batch escapes undone).
    std::vector<std::vector<std::string>> Sql(const std::string& query) const;

private:
    void StopAndRemove();

    std::string script_;
    std::string dir_;
    int port_ = 0;
    bool started_ = false;
    std::string failure_;
};

}  // namespace peertest
