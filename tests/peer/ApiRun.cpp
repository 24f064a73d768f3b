/*
 * Writes the link list rule and the blog's API key into the folder, points the options at both
 * files and runs the batch in this process, returning its exit status with both outputs joined.
 */
#include "ApiRun.h"

#include <gtest/gtest.h>

#include "RealEmlog.h"
#include "support/InProcessRun.h"

namespace peertest {

ApiRunOutcome RunThroughApi(const RealEmlog& peer, const std::filesystem::path& folder,
                            const std::string& listAddress, const std::string& addressPrefix,
                            batchrun::BatchOptions options) {
    const std::filesystem::path ruleFile = folder / "rule.ini";
    test_support::WriteLinkListRule(ruleFile, listAddress);
    const auto key = peer.Sql("SELECT option_value FROM emlog_options WHERE option_name='apikey'");
    // ASSERT cannot be used in a function that returns a value, so the run goes on even without a
    // key, and the key must be checked again before it is indexed below.
    EXPECT_FALSE(key.empty() || key[0].empty());
    const std::filesystem::path keyFile = folder / "api-key";
    test_support::WriteOwnerOnlyFile(keyFile, (key.empty() || key[0].empty() ? "" : key[0][0]) + "\n");

    options.ruleFile = ruleFile.string();
    options.addressPrefix = addressPrefix;
    options.apiKeyFile = keyFile.string();
    const test_support::InProcessRun run = test_support::RunInProcess(options);
    return {.status = run.status, .said = run.out + run.errors};
}

}  // namespace peertest
