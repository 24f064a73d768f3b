/*
 * Registers a GoogleTest environment that starts one emlog before the first test and lends it to
 * the tests through the caller's pointer slot until teardown.
 */
#include "OwnPeer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "RealEmlog.h"

namespace peertest {
namespace {

class OwnPeerEnvironment : public ::testing::Environment {
public:
    explicit OwnPeerEnvironment(RealEmlog** slot) : slot_(slot) {}
    void SetUp() override {
        const std::optional<std::string> folder = PeersFolder();
        if (!folder) {
            std::printf("real-emlog tests skipped: no emlog-peer.sh in %s (set QUILLMERE_PEERS_DIR)\n",
                        QUILLMERE_PEERS_DIR);
            return;
        }
        peer_ = std::make_unique<RealEmlog>(*folder, PeerVersion());
        *slot_ = peer_.get();
    }
    void TearDown() override {
        *slot_ = nullptr;
        peer_.reset();
    }

private:
    RealEmlog** slot_;
    std::unique_ptr<RealEmlog> peer_;
};

}  // namespace

std::string PeerVersion() {
    const char* version = std::getenv("QUILLMERE_PEER_VERSION");
    // A variable set to an empty string counts as unset.
    return version && *version ? version : "6.0.0";
}

bool PeerIsPro() {
    return PeerVersion().starts_with("pro-");
}

bool OwnPeer(RealEmlog** slot) {
    ::testing::AddGlobalTestEnvironment(new OwnPeerEnvironment(slot));
    return true;
}

}  // namespace peertest
