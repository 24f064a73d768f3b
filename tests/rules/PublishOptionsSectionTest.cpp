// The publishing options go with a named configuration and no further: saved and loaded with it,
// reset by "清空所有规则", untouched by importing and exporting rule files.
#include <string>
#include <vector>

#include "RulesTestEnvironment.h"
#include "SectionSamples.h"
#include "collect/PublishOptionsSection.h"
#include "rules/RuleHandlers.h"
#include "settings/SettingsFile.h"

namespace rules {
namespace {

using form::ControlEvent;
using testing::EveryOptionSet;
using testing::Gbk;
using testing::ReadBytes;
using testing::WriteBytes;

// Saving, loading and clearing reach options_ through section_, which the handlers hold from SetUp
// on.
class PublishOptionsSectionTest : public testing::RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        InstallRuleHandlers(model_, Files(), {&section_});
    }
    // Gives the path as GBK program text, the form in which the settings functions and the dialog
    // answers take it here.
    std::string ConfigurationFile(std::string_view utf8Name) const {
        return Gbk((ConfigurationFolder() / utf8Name).string());
    }

    // Has to stand before section_, which is bound to it when constructed.
    collect::PublishOptions options_;
    collect::PublishOptionsSection section_{options_};
};

TEST_F(PublishOptionsSectionTest, SaveAndLoadCarryEveryOptionWithTheConfiguration) {
    options_ = EveryOptionSet();
    model_.SetText("编辑框1", Gbk("<h1>"));
    SaveConfigurationAs(Gbk("配置一"));
    const std::string file = ConfigurationFile("配置一");
    EXPECT_EQ(settings::ReadValue(file, Gbk("发布选项"), Gbk("状态")), "draft");
    // The spread is kept as one value, lower bound first; the same form with the bounds reversed
    // is refused on loading.
    EXPECT_EQ(settings::ReadValue(file, Gbk("发布选项"), Gbk("间隔分钟")), "10-20");
    EXPECT_EQ(settings::ReadValue(file, Gbk("编辑框"), Gbk("编辑框1")), Gbk("<h1>"));
    // Every value stays on its line, as the boxes' values do.
    EXPECT_EQ(settings::ListSectionEntries(file, Gbk("发布选项")).size(), 12u);

    options_ = {};
    model_.SetText("编辑框1", "");
    LoadConfigurationNamed(Gbk("配置一"));
    EXPECT_EQ(options_, EveryOptionSet());
    EXPECT_EQ(model_.Text("编辑框1"), Gbk("<h1>"));

    // Saved again at their defaults, they read back as the defaults.
    options_ = {};
    SaveConfigurationAs(Gbk("配置一"));
    // Filled again before loading, so the defaults must be read from the file; a load that left
    // absent or empty values alone would fail here.
    options_ = EveryOptionSet();
    LoadConfigurationNamed(Gbk("配置一"));
    EXPECT_EQ(options_, collect::PublishOptions{});
}

TEST_F(PublishOptionsSectionTest, ClearingTheRuleResetsTheOptions) {
    options_ = EveryOptionSet();
    model_.Raise("按钮7", ControlEvent::Clicked);
    EXPECT_EQ(options_, collect::PublishOptions{});
}

TEST_F(PublishOptionsSectionTest, RuleFilesNeitherCarryNorChangeTheOptions) {
    options_ = EveryOptionSet();
    SaveConfigurationAs("cfg");
    const std::string exported = ScratchFile("exported.txt");
    AnswerDialogs(exported);
    model_.Raise("按钮2", ControlEvent::Clicked);
    EXPECT_EQ(ReadBytes(exported).find(Gbk("发布选项")), std::string::npos);

    // Importing even a configuration's own file reads its boxes only.
    options_ = {};
    // The file holds the section with every option set, yet options_ has to stay at the defaults
    // it was given just before.
    AnswerDialogs(ConfigurationFile("cfg"));
    model_.Raise("按钮4", ControlEvent::Clicked);
    EXPECT_EQ(options_, collect::PublishOptions{});
    // The other direction: a file without the section must not reset options that are set.
    options_ = EveryOptionSet();
    AnswerDialogs(exported);
    model_.Raise("按钮4", ControlEvent::Clicked);
    EXPECT_EQ(options_, EveryOptionSet());
}

TEST_F(PublishOptionsSectionTest, ValuesThatDoNotParseAndMissingSectionsGiveTheDefaults) {
    std::filesystem::create_directories(ConfigurationFolder());
    WriteBytes(ConfigurationFolder() / "old", Gbk("[编辑框]\r\n编辑框1=x\r\n"));
    // Each value fails in its own way: an unknown state, a spread of 20 down to 10, 30 February,
    // an unknown summary kind, a negative length and an unknown cover choice.
    WriteBytes(ConfigurationFolder() / "bad",
               Gbk("[发布选项]\r\n状态=later\r\n间隔分钟=20-10\r\n开始时间=2027-02-30 00:00\r\n摘要=all\r\n"
                   "摘要字数=-3\r\n封面=last\r\n"));
    // The start time itself is valid, but with an empty spread it is dropped as well: it counts
    // only together with a spread.
    WriteBytes(ConfigurationFolder() / "start-without-spread",
               Gbk("[发布选项]\r\n间隔分钟=\r\n开始时间=2027-01-02 03:04\r\n"));
    for (const char* name : {"old", "bad", "start-without-spread", "missing"}) {
        // Every option is set again before each load, so anything a load leaves untouched shows up
        // as a difference from the defaults.
        options_ = EveryOptionSet();
        LoadConfigurationNamed(name);
        EXPECT_EQ(options_, collect::PublishOptions{}) << name;
    }
}

}  // namespace
}  // namespace rules
