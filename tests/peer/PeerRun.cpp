/*
 * Prepares what a runner test needs: a started peer, a home with its run folder, an owner-only
 * password file and a logged-in model. The checks are GoogleTest assertions inside helpers, where
 * a failed one ends only the helper, so each caller has to look for a skip or fatal failure
 * itself.
 */
#include "PeerRun.h"

#include <gtest/gtest.h>

#include "RealEmlog.h"
#include "batchrun/BatchConsole.h"
#include "blog/BlogNames.h"
#include "support/InProcessRun.h"
#include "text/Cp936.h"

namespace peertest {

void PrepareRunHome(const RealEmlog* peer, const std::string& name, test_support::TemporaryHome& home,
                    form::ProgramFolders& folders) {
    if (!peer) GTEST_SKIP() << "real-emlog tests skipped: no emlog-peer.sh";
    ASSERT_TRUE(peer->Started()) << peer->Failure();
    ASSERT_TRUE(home.Create(name));
    const std::filesystem::path run = home.Root() / "run";
    std::filesystem::create_directories(run);
    folders = form::FoldersOfProgramIn(run);
    batchrun::StopRequested() = 0;
}

std::filesystem::path WritePeerPasswordFile(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "password";
    test_support::WriteOwnerOnlyFile(path, std::string(kPeerPassword) + "\n");
    return path;
}

void LogInAsAdmin(form::MemoryControlModel& model, const RealEmlog& peer) {
    model.SetText(blog::kSiteAddressBox, peer.SiteAddress());
    model.SetTextUtf8(blog::kAccountCombo, "admin");
    model.SetTextUtf8(blog::kPasswordBox, kPeerPassword);
    model.Raise(blog::kLoginButton, form::ControlEvent::Clicked);
    // The label holds CP936, so it is converted before being compared with this UTF-8 literal.
    ASSERT_EQ(text::Cp936ToUtf8(model.Text(blog::kStatusLabel)), "登录成功！！");
}

}  // namespace peertest
