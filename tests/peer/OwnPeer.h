#pragma once
// A real emlog of one test file's own: started before the file's first test and stopped after its
// last, so a file that counts what lands on the blog shares it with no other file (and the free pro
// edition takes 50 articles a blog).

#include <string>

namespace peertest {

class RealEmlog;

// The generation this run of the group is for: QUILLMERE_PEER_VERSION, "6.0.0" when unset.
std::string PeerVersion();
bool PeerIsPro();

// Registers the peer with GoogleTest; `*slot` points at it while the tests run, and stays null when
// no peers folder is known. Call it once at namespace scope: `const bool kStarted = OwnPeer(&gPeer);`.
bool OwnPeer(RealEmlog** slot);

}  // namespace peertest
