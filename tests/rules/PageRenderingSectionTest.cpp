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

const collect::PageRendering kChosen{.pages = collect::RenderedPages::Articles,
                                     .waitFor = "#正文 p, div[data-x=\"1\"]",
                                     .timeLimitSeconds = 25};

class PageRenderingSectionTest : public testing::RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        InstallRuleHandlers(model_, Files(), {&section_});
    }
    void SaveAs(const std::string& name) {
        model_.SetText("编辑框10", name);
        model_.Raise("按钮12", ControlEvent::Clicked);
    }
    void LoadRowNamed(const std::string& name) {
        const int row = model_.InsertRow("超级列表框2", -1);
        model_.SetCellText("超级列表框2", row, 0, name);
        model_.SetSelectedRow("超级列表框2", row);
        model_.Raise("读取此配置", ControlEvent::MenuItemPicked);
    }

    collect::PageRendering rendering_;
    collect::PageRenderingSection section_{rendering_};
};

TEST_F(PageRenderingSectionTest, TheChoiceTravelsWithTheConfigurationOnly) {
    rendering_ = kChosen;
    SaveAs(Gbk("脚本站"));
    const std::string file = Gbk((ConfigurationFolder() / "脚本站").string());
    EXPECT_EQ(settings::ReadValue(file, Gbk("用浏览器打开页面"), Gbk("打开")), Gbk("文章页"));
    rendering_ = {};
    LoadRowNamed(Gbk("脚本站"));
    EXPECT_EQ(rendering_, kChosen);

    model_.Raise("按钮7", ControlEvent::Clicked);
    EXPECT_EQ(rendering_, collect::PageRendering{});

    rendering_ = kChosen;
    const std::string exported = ScratchFile("exported.txt");
    AnswerDialogs(exported);
    model_.Raise("按钮2", ControlEvent::Clicked);
    EXPECT_EQ(ReadBytes(exported).find(Gbk("用浏览器打开页面")), std::string::npos);
    rendering_ = {};
    AnswerDialogs(file);
    model_.Raise("按钮4", ControlEvent::Clicked);
    EXPECT_EQ(rendering_, collect::PageRendering{});
}

TEST_F(PageRenderingSectionTest, ValuesThatDoNotReadGiveTheDefaults) {
    std::filesystem::create_directories(ConfigurationFolder());
    WriteBytes(ConfigurationFolder() / "bad", Gbk("[用浏览器打开页面]\r\n打开=总是\r\n时限秒=0\r\n"));
    WriteBytes(ConfigurationFolder() / "long", Gbk("[用浏览器打开页面]\r\n打开=都用\r\n时限秒=99999\r\n"));
    WriteBytes(ConfigurationFolder() / "old", Gbk("[编辑框]\r\n编辑框1=x\r\n"));
    for (const char* name : {"bad", "old", "missing"}) {
        rendering_ = kChosen;
        LoadRowNamed(name);
        EXPECT_EQ(rendering_, collect::PageRendering{}) << name;
    }
    LoadRowNamed("long");
    EXPECT_EQ(rendering_, (collect::PageRendering{.pages = collect::RenderedPages::Both}));
}

}  // namespace
}  // namespace rules
