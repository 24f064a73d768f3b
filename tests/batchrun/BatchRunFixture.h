#pragma once
// A batch run against the loopback fake blog and a loopback source site of three articles, with its
// own home folder and run directory, the rule written as the window exports it, and standard output
// and error captured.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batchrun/BatchOptions.h"
#include "batchrun/BatchRun.h"
#include "form/DataDirectory.h"
#include "support/FakeEmlog.h"
#include "support/FakeSourceSite.h"
#include "support/TemporaryHome.h"

namespace batchrun_test {

inline constexpr std::string_view kAccount = "admin";
inline constexpr std::string_view kPassword = "s3cret&=";
inline constexpr std::string_view kArticlePaths[] = {"/a1.html", "/a2.html", "/a3.html"};

struct RunResult {
    int status = -1;
    std::vector<std::string> lines;  // standard output, one entry per line, UTF-8
    std::string errors;              // standard error
};

class BatchRunFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // The three articles' pages and the list page linking them (relative addresses).
    void ServeSite();
    // The rule boxes as "另存为此规则" writes them, into rule.ini; the list page may be any address.
    std::filesystem::path WriteRuleFile(const std::string& listAddress);
    std::filesystem::path WritePasswordFile(std::string_view password);

    // --blog, --account, --rule, --prefix and --password-file set for the fake servers.
    batchrun::BatchOptions Options();
    // A run of a program in runDirectory_.
    RunResult Run(const batchrun::BatchOptions& options, batchrun::RunInput input = {});

    std::string Completed(std::string_view path) const { return site_.BaseUrl() + std::string(path); }

    test_support::TemporaryHome home_;
    std::filesystem::path runDirectory_;
    form::ProgramFolders folders_;
    testsupport::FakeEmlog blog_;
    testsupport::FakeSourceSite site_;
};

}  // namespace batchrun_test
