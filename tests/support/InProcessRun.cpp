#include "InProcessRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "batchrun/BatchConsole.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace test_support {
namespace {

std::string ReadStream(std::FILE* stream) {
    std::string text;
    std::rewind(stream);
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) text.append(buffer, got);
    return text;
}

}  // namespace

InProcessRun RunInProcess(const batchrun::BatchOptions& options, const batchrun::RunInput& input) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    InProcessRun run;
    {
        batchrun::BatchConsole console({.out = out, .err = err, .progress = false});
        run.status = batchrun::RunBatch(options, console, input);
    }
    run.out = ReadStream(out);
    run.errors = ReadStream(err);
    std::fclose(out);
    std::fclose(err);
    return run;
}

void WriteLinkListRule(const std::filesystem::path& path, const std::string& listAddress,
                       const RuleMarkers& markers) {
    form::MemoryControlModel model;
    const auto set = [&model](form::ControlName box, std::string_view utf8) {
        model.SetText(box, text::Utf8ToCp936(utf8));
    };
    set("编辑框9", listAddress);
    set("编辑框8", R"re(<a href="[^"]*">(.*?)</a>)re");
    set("编辑框12", R"re(<a href="(.*?)")re");
    set("编辑框1", markers.titleLeft);
    set("编辑框2", markers.titleRight);
    set("编辑框3", markers.contentLeft);
    set("编辑框4", markers.contentRight);
    EXPECT_TRUE(rules::SaveRuleFile(model, text::Utf8ToCp936(path.string()), rules::kExportExclusionList));
}

void WriteOwnerOnlyFile(const std::filesystem::path& path, const std::string& text) {
    WriteBytes(path, text);
    ::chmod(path.c_str(), 0600);
}

}  // namespace test_support
