#include "ApiRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "RealEmlog.h"
#include "batchrun/BatchConsole.h"
#include "batchrun/BatchRun.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"
#include "support/TemporaryHome.h"

namespace peertest {

ApiRunOutcome RunThroughApi(const RealEmlog& peer, const std::filesystem::path& folder,
                            const std::string& listAddress, const std::string& addressPrefix,
                            batchrun::BatchOptions options) {
    form::MemoryControlModel rule;
    rule.SetText("编辑框9", listAddress);
    rule.SetText("编辑框8", R"re(<a href="[^"]*">(.*?)</a>)re");
    rule.SetText("编辑框12", R"re(<a href="(.*?)")re");
    rule.SetText("编辑框1", "<h1>");
    rule.SetText("编辑框2", "</h1>");
    rule.SetText("编辑框3", "<article>");
    rule.SetText("编辑框4", "</article>");
    const std::filesystem::path ruleFile = folder / "rule.ini";
    EXPECT_TRUE(rules::SaveRuleFile(rule, ruleFile.string(), rules::kExportExclusionList));
    const auto key = peer.Sql("SELECT option_value FROM emlog_options WHERE option_name='apikey'");
    EXPECT_FALSE(key.empty() || key[0].empty());
    const std::filesystem::path keyFile = folder / "api-key";
    test_support::WriteBytes(keyFile, (key.empty() || key[0].empty() ? "" : key[0][0]) + "\n");
    ::chmod(keyFile.c_str(), 0600);

    options.ruleFile = ruleFile.string();
    options.addressPrefix = addressPrefix;
    options.apiKeyFile = keyFile.string();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ApiRunOutcome outcome;
    {
        batchrun::BatchConsole console({.out = out, .err = err, .progress = false});
        outcome.status = batchrun::RunBatch(options, console);
    }
    for (std::FILE* stream : {out, err}) {
        std::rewind(stream);
        for (int c; (c = std::fgetc(stream)) != EOF;) outcome.said += static_cast<char>(c);
        std::fclose(stream);
    }
    return outcome;
}

}  // namespace peertest
