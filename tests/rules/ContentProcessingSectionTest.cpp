// The section "内容处理" of a named configuration: saved by 保存配置 with the boxes, loaded by
// 读取此配置, reset by 清空所有规则; never in a rule file; the cookie only in protected form.
#include <string>

#include "RulesTestEnvironment.h"
#include "SectionSamples.h"
#include "collect/ContentProcessingSection.h"
#include "rules/RuleHandlers.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsFile.h"

namespace rules {
namespace {

using form::ControlEvent;
using testing::EveryPart;
using testing::Gbk;
using testing::ReadBytes;

// The handlers are given section_, so saving, loading and clearing through events act on
// processing_. The tests set or wipe processing_ directly and then see what an event does to it.
class ContentProcessingSectionTest : public testing::RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        InstallRuleHandlers(model_, Files(), {&section_});
    }

    // The load command works on the selected row, so the selection has to come first. Rows stand
    // in the order in which the configurations were first saved.
    void LoadRow(int row) {
        model_.SetSelectedRow("超级列表框2", row);
        model_.Raise("读取此配置", ControlEvent::MenuItemPicked);
    }

    std::string FileOf(std::string_view name) const { return ReadBytes(ConfigurationFolder() / name); }

    // Declared before section_, which is bound to it on construction; members are initialised in
    // declaration order. Values assigned to it later are the ones a save writes.
    collect::ContentProcessing processing_;
    collect::ContentProcessingSection section_{processing_};
};

TEST_F(ContentProcessingSectionTest, SavedWithTheConfigurationAndLoadedBack) {
    processing_ = EveryPart();
    model_.SetText("编辑框1", "<h1>");
    SaveConfigurationAs("withrules");
    const std::string file = FileOf("withrules");
    EXPECT_NE(file.find(Gbk("[内容处理]")), std::string::npos);
    EXPECT_NE(file.find(Gbk("[编辑框]")), std::string::npos);

    // Both the section and the box are wiped, so what stands there after loading must come from
    // the file.
    processing_ = {};
    model_.SetText("编辑框1", "");
    LoadRow(0);
    EXPECT_EQ(processing_, EveryPart());
    EXPECT_EQ(model_.Text("编辑框1"), "<h1>");
}

TEST_F(ContentProcessingSectionTest, TheCookieIsKeptOnlyInProtectedForm) {
    processing_ = EveryPart();
    SaveConfigurationAs("cookie");
    const std::string file = FileOf("cookie");
    // The whole file is searched, not just the cookie's key, so clear text under another key would
    // show as well.
    EXPECT_EQ(file.find("s3cret"), std::string::npos);
    const std::string stored =
        settings::ReadValue((ConfigurationFolder() / "cookie").string(), Gbk("内容处理"), "Cookie");
    EXPECT_TRUE(settings::IsProtectedValue(stored)) << stored;
    // A cookie typed into the file in clear text is not taken for one of ours.
    EXPECT_TRUE(settings::WriteValue((ConfigurationFolder() / "cookie").string(), Gbk("内容处理"), "Cookie",
                                     "sid=planted"));
    processing_ = {};
    LoadRow(0);
    // Only the unprotected cookie is dropped; the referer beside it in the same section still
    // loads.
    EXPECT_EQ(processing_.cookie, "");
    EXPECT_EQ(processing_.referer, "https://src.example/");
}

TEST_F(ContentProcessingSectionTest, ClearingAndConfigurationsWithoutTheSectionGiveTheDefaults) {
    processing_ = EveryPart();
    model_.Raise("按钮7", ControlEvent::Clicked);
    EXPECT_EQ(processing_, collect::ContentProcessing{});

    model_.SetText("编辑框1", "old");
    SaveConfigurationAs("plain");  // saved with the defaults
    processing_ = EveryPart();
    SaveConfigurationAs("full");
    processing_ = {};
    // "plain" was saved first and is row 0, "full" is row 1. Loading them one after the other
    // shows that a configuration with defaults does not keep values of the one loaded before.
    LoadRow(1);
    EXPECT_EQ(processing_, EveryPart());
    LoadRow(0);
    EXPECT_EQ(processing_, collect::ContentProcessing{});

    // Fewer rules than before: the rules left over in the file are not read back.
    processing_ = EveryPart();
    // The earlier save of "full" wrote more rules. The stored count decides how many are read, so
    // the larger numbers still in the file stay unread.
    processing_.rules.resize(1);
    SaveConfigurationAs("full");
    processing_ = {};
    // Row 1 still names "full", whose file has just been saved over.
    LoadRow(1);
    EXPECT_EQ(processing_.rules.size(), 1u);
}

TEST_F(ContentProcessingSectionTest, RuleFilesNeitherHoldNorChangeIt) {
    processing_ = EveryPart();
    model_.SetText("编辑框10", "cfg");
    const std::string exported = ScratchFile("exported.txt");
    AnswerDialogs(exported);
    model_.Raise("按钮2", ControlEvent::Clicked);
    EXPECT_EQ(ReadBytes(exported).find(Gbk("内容处理")), std::string::npos);

    // An import from a file without the section must leave the values alone, where loading a
    // configuration without it would reset them.
    AnswerDialogs(exported);
    model_.Raise("按钮4", ControlEvent::Clicked);
    EXPECT_EQ(processing_, EveryPart());
}

TEST_F(ContentProcessingSectionTest, DamagedValuesGiveDefaultsNotGuesses) {
    const std::string file = (ConfigurationFolder() / "damaged").string();
    std::filesystem::create_directories(ConfigurationFolder());
    const std::string section = Gbk("内容处理");
    // The count exceeds 2147483647 and is refused as a whole: no rules are read, rather than as
    // many as could be found.
    EXPECT_TRUE(settings::WriteValue(file, section, Gbk("规则数"), "99999999999"));
    // Rule 1 has a kind the reader does not know and rule 2 is usable. With the count set to 2
    // further down, rule 1 is skipped and rule 2 becomes rules[0].
    EXPECT_TRUE(settings::WriteValue(file, section, Gbk("规则1种类"), Gbk("未来的种类")));
    EXPECT_TRUE(settings::WriteValue(file, section, Gbk("规则2种类"), Gbk("替换文字")));
    EXPECT_TRUE(settings::WriteValue(file, section, Gbk("规则2查找"), "a"));
    EXPECT_TRUE(settings::WriteValue(file, section, Gbk("最多页数"), "0"));
    // The file was written by hand, without a save, so its row has to be added by hand too.
    const int row = model_.InsertRow("超级列表框2", -1);
    model_.SetCellText("超级列表框2", row, 0, "damaged");
    processing_ = EveryPart();
    LoadRow(row);
    ASSERT_EQ(processing_.rules.size(), 0u);  // a count that is no number reads as none
    EXPECT_TRUE(settings::WriteValue(file, section, Gbk("规则数"), "2"));
    LoadRow(row);
    ASSERT_EQ(processing_.rules.size(), 1u);
    EXPECT_EQ(processing_.rules[0].find, "a");
    // The stored 0 is not taken over; a page limit of 1 comes back.
    EXPECT_EQ(processing_.pageLimit, 1);
}

}  // namespace
}  // namespace rules
