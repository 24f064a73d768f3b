#pragma once
// Where a test that runs the runner against its file's own peer starts: the peer up, a temporary home
// with the run folder the program's folders live in, and no stop left asked for by the test before.

#include <filesystem>
#include <string>

#include "form/DataDirectory.h"
#include "form/MemoryControlModel.h"
#include "support/TemporaryHome.h"

namespace peertest {

class RealEmlog;

// The blog's administrator, as emlog-peer.sh installs it.
inline constexpr std::string_view kPeerPassword = "peerpass123";

// Call from the fixture's SetUp, which returns when this skipped or failed the test
// (`if (IsSkipped() || HasFatalFailure()) return;`).
void PrepareRunHome(const RealEmlog* peer, const std::string& name, test_support::TemporaryHome& home,
                    form::ProgramFolders& folders);

// The administrator's password in `folder`/password, readable by its owner only, as the runner wants.
std::filesystem::path WritePeerPasswordFile(const std::filesystem::path& folder);

// Logs `model`, its blog handlers installed, into the peer as the administrator, as the login page does.
void LogInAsAdmin(form::MemoryControlModel& model, const RealEmlog& peer);

}  // namespace peertest
