// Which pages the browser opens goes with a named configuration: saved and loaded with it, reset
// by "清空所有规则", never in a rule file; values that do not read give the defaults.
#include <string>

#include "RulesTestEnvironment.h"
#include "collect/PageRenderingSection.h"
#include "rules/RuleHandlers.h"
#include "settings/SettingsFile.h"

namespace rules {
namespace {

using form::ControlEvent;
using testing::Gbk;
using testing::ReadBytes;
using testing::WriteBytes;

// The selector mixes Chinese text, a comma, "#" and double quotes, so a value cut or unquoted on
// its way through the settings file would not compare equal.
const collect::PageRendering kChosen{.pages = collect::RenderedPages::Articles,
                                     .waitFor = "#正文 p, div[data-x=\"1\"]",
                                     .timeLimitSeconds = 25};

class PageRenderingSectionTest : public testing::RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        InstallRuleHandlers(model_, Files(), {&section_});
    }
    collect::PageRendering rendering_;
    // Bound to rendering_, which must therefore be declared first; the handlers reach the values
    // only through this section.
    collect::PageRenderingSection section_{rendering_};
};

TEST_F(PageRenderingSectionTest, TheChoiceTravelsWithTheConfigurationOnly) {
    rendering_ = kChosen;
    SaveConfigurationAs(Gbk("脚本站"));
    const std::string file = Gbk((ConfigurationFolder() / "脚本站").string());
    // The choice is stored as a word, so that word is part of the format of saved configurations.
    EXPECT_EQ(settings::ReadValue(file, Gbk("用浏览器打开页面"), Gbk("打开")), Gbk("文章页"));
    rendering_ = {};
    LoadConfigurationNamed(Gbk("脚本站"));
    EXPECT_EQ(rendering_, kChosen);

    model_.Raise("按钮7", ControlEvent::Clicked);
    EXPECT_EQ(rendering_, collect::PageRendering{});

    rendering_ = kChosen;
    const std::string exported = ScratchFile("exported.txt");
    AnswerDialogs(exported);
    model_.Raise("按钮2", ControlEvent::Clicked);
    EXPECT_EQ(ReadBytes(exported).find(Gbk("用浏览器打开页面")), std::string::npos);
    rendering_ = {};
    // This file does hold the section, unlike the exported one. Importing it must still leave the
    // defaults in place, because an import reads the boxes only.
    AnswerDialogs(file);
    model_.Raise("按钮4", ControlEvent::Clicked);
    EXPECT_EQ(rendering_, collect::PageRendering{});
}

TEST_F(PageRenderingSectionTest, ValuesThatDoNotReadGiveTheDefaults) {
    std::filesystem::create_directories(ConfigurationFolder());
    WriteBytes(ConfigurationFolder() / "bad", Gbk("[用浏览器打开页面]\r\n打开=总是\r\n时限秒=0\r\n"));
    // The word is valid and only the time limit is out of range. Fields are judged one by one, so
    // Both is kept while the limit falls back to its default.
    WriteBytes(ConfigurationFolder() / "long", Gbk("[用浏览器打开页面]\r\n打开=都用\r\n时限秒=99999\r\n"));
    WriteBytes(ConfigurationFolder() / "old", Gbk("[编辑框]\r\n编辑框1=x\r\n"));
    // "bad" has an unknown word and a limit of 0, "old" lacks the section, and "missing" has no
    // file at all.
    for (const char* name : {"bad", "old", "missing"}) {
        // Set anew for each name, so the defaults found afterwards are the work of that load and
        // not left from the last one.
        rendering_ = kChosen;
        LoadConfigurationNamed(name);
        EXPECT_EQ(rendering_, collect::PageRendering{}) << name;
    }
    LoadConfigurationNamed("long");
    EXPECT_EQ(rendering_, (collect::PageRendering{.pages = collect::RenderedPages::Both}));
}

}  // namespace
}  // namespace rules
