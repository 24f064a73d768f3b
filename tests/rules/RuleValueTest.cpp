// The rule as a value: loaded from and saved to rule files and configurations without the window,
// in the same bytes the window's boxes give, and shown in exactly its own boxes.
#include <string>
#include <vector>

#include "RulesTestEnvironment.h"
#include "rules/Rule.h"
#include "rules/RuleBoxes.h"
#include "rules/RuleFile.h"

namespace rules {
namespace {

using testing::Gbk;
using testing::ReadBytes;
using testing::WriteBytes;

class RuleValueTest : public testing::RulesTest {};

// Every text of a rule, each different, with what a file cannot hold raw: line ends and quotes.
Rule EveryTextSet() {
    return {.name = Gbk("配置"),
            .listAddress = "http://site.example/list_[1-3].html",
            .titlePattern = "<a href=\"[^\"]*\">([^<]*)</a>",
            .addressPattern = "<a href=\"([^\"]*)\">",
            .titleLeft = Gbk("<h1>\r\n标题"),
            .titleRight = "</h1>",
            .contentLeft = Gbk("<div class=\"正文\">\n"),
            .contentRight = Gbk("</div>><br><#引号"),
            .completeAddresses = true,
            .addressPrefix = "http://site.example",
            .relativeImageLeft = "src=\"",
            .relativeImageRight = "\"",
            .replacedImageLeft = "src=\"/",
            .replacedImageRight = "/\""};
}

// The window's export and the rule's save are one file, byte for byte: the fixture the window has
// always written.
TEST_F(RuleValueTest, SavedRuleIsTheFileTheWindowExports) {
    const Rule rule{.name = Gbk("配置"),
                    .listAddress = Gbk("前\n后"),
                    .titlePattern = "  x  ",
                    .addressPattern = "'abc'",
                    .titleLeft = Gbk("第一行\r\n第二行"),
                    .titleRight = "<div class=\"c\">",
                    .contentLeft = Gbk("a><br><b#引号"),
                    .contentRight = "\"q\"",
                    .completeAddresses = true,
                    .addressPrefix = "http://not-in-a-rule-file"};
    const std::string file = ScratchFile("rule.txt");
    ASSERT_TRUE(SaveRule(file, rule));
    EXPECT_EQ(ReadBytes(file), testing::Fixture("exported-rule.ini"));

    ShowRule(model_, rule);
    const std::string exported = ScratchFile("exported.txt");
    ASSERT_TRUE(SaveRuleFile(model_, exported, kExportExclusionList));
    EXPECT_EQ(ReadBytes(exported), ReadBytes(file));
}

TEST_F(RuleValueTest, AConfigurationGivesBackEveryTextOfTheRule) {
    const Rule saved = EveryTextSet();
    ShowRule(model_, saved);
    model_.SetText("编辑框5", "log");
    const std::string file = ScratchFile("configuration.ini");
    ASSERT_TRUE(SaveRuleFile(model_, file, {}, kSessionBoxList));

    Rule expected = saved;
    expected.completeAddresses = false;  // a check box: no file holds it
    EXPECT_EQ(LoadRule(file), expected);

    // The boxes beside the rule go where the load is told, and the rule's boxes there stay as they were.
    form::MemoryControlModel beside;
    EXPECT_EQ(LoadRule(file, {}, {.boxes = &beside}), expected);
    EXPECT_EQ(beside.Text("编辑框5"), "log");
    EXPECT_EQ(beside.Text("编辑框1"), "");
}

// A load sets what the file holds over the rule it is given, as loading into the boxes always has.
TEST_F(RuleValueTest, TextsTheFileLacksKeepTheirValues) {
    struct Case {
        const char* what;
        std::string bytes;  // none: no file
        Rule expected;
    };
    Rule base = EveryTextSet();
    Rule secondChanged = base;
    secondChanged.titleRight = "two";
    const std::vector<Case> cases = {
        {"no file", {}, base},
        {"no section", Gbk("[其他]\r\n编辑框2=two\r\n"), base},
        {"empty and absent keys", Gbk("[编辑框]\r\n编辑框1=\r\n编辑框14=\r\n编辑框2=two\r\n"), secondChanged},
        {"unknown keys and other boxes", Gbk("[编辑框]\r\n编辑框99=x\r\n编辑框5=log\r\n选择框2=0\r\n"), base},
    };
    for (const Case& c : cases) {
        const std::string file = ScratchFile("partial.ini");
        std::filesystem::remove(file);
        if (!c.bytes.empty()) WriteBytes(file, c.bytes);
        EXPECT_EQ(LoadRule(file, base), c.expected) << c.what;
    }
}

TEST_F(RuleValueTest, AFailedSaveSaysSoAndLeavesNoFile) {
    WriteBytes(root_ / "files" / "plainfile", "x");
    EXPECT_FALSE(SaveRule(ScratchFile("plainfile/rule.txt"), EveryTextSet()));
    EXPECT_EQ(ReadBytes(root_ / "files" / "plainfile"), "x");
}

// Each text in the box the window labels with it: a text shown in another box would be saved under
// that box's key and come back as the wrong part of the rule.
TEST_F(RuleValueTest, EachTextShowsInItsOwnBox) {
    const Rule rule = EveryTextSet();
    ShowRule(model_, rule);
    struct Shown {
        form::ControlName box;
        std::string text;
    };
    const std::vector<Shown> shown = {
        {"编辑框10", rule.name},
        {"编辑框9", rule.listAddress},
        {"编辑框8", rule.titlePattern},
        {"编辑框12", rule.addressPattern},
        {"编辑框1", rule.titleLeft},
        {"编辑框2", rule.titleRight},
        {"编辑框3", rule.contentLeft},
        {"编辑框4", rule.contentRight},
        {"编辑框14", rule.addressPrefix},
        {"编辑框21", rule.relativeImageLeft},
        {"编辑框22", rule.relativeImageRight},
        {"编辑框23", rule.replacedImageLeft},
        {"编辑框24", rule.replacedImageRight},
    };
    for (const auto& [box, text] : shown) EXPECT_EQ(model_.Text(box), text) << box;
    EXPECT_TRUE(model_.Checked("选择框2"));
    EXPECT_EQ(RuleInBoxes(model_), rule);
}

}  // namespace
}  // namespace rules
