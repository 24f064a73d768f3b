/*
 * Drives the collect page's commands on an in-memory control model, with no window. The fixture
 * installs the handlers and gives the article list three rows. Each test then raises a control's
 * event by name and reads the effect back from the same model: ticks, row counts, clipboard or
 * menu picks.
 */
#include <gtest/gtest.h>

#include "app/CollectPageCommands.h"
#include "form/MemoryControlModel.h"

namespace app {
namespace {

using form::ControlEvent;
constexpr std::string_view kList = "超级列表框1";

class CollectPageCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallCollectPageCommands(model);
        for (int i = 0; i < 3; ++i) model.InsertRow(kList, i);
    }
    std::vector<bool> Checks() {
        std::vector<bool> checks;
        for (int row = 0; row < model.RowCount(kList); ++row) checks.push_back(model.RowChecked(kList, row));
        return checks;
    }
    form::MemoryControlModel model;
};

// Rows 0 and 2 start ticked, so inverting gives {false, true, false}; a mixed start tells
// inverting apart from ticking or clearing the whole list.
TEST_F(CollectPageCommandsTest, ListButtonsCheckUncheckAndInvert) {
    model.SetRowChecked(kList, 0, true);
    model.SetRowChecked(kList, 2, true);
    model.Raise("按钮11", ControlEvent::Clicked);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
    model.Raise("按钮9", ControlEvent::Clicked);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true}));
    model.Raise("按钮10", ControlEvent::Clicked);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false}));
}

TEST_F(CollectPageCommandsTest, ClearEmptiesOnlyTheArticleList) {
    model.SetText("编辑框6", "queued\r\n");
    model.Raise("按钮5", ControlEvent::Clicked);
    EXPECT_EQ(model.RowCount(kList), 0);
    EXPECT_EQ(model.Text("编辑框6"), "queued\r\n");
    model.Raise("按钮9", ControlEvent::Clicked);  // nothing to do on an empty list
    EXPECT_EQ(model.RowCount(kList), 0);
}

TEST_F(CollectPageCommandsTest, PatternLabelsCopyTheirOwnText) {
    model.Raise("透明标签8", ControlEvent::LeftButtonDown);
    EXPECT_EQ(model.Clipboard(), "[\\S\\s]*? ");
    // Nine characters with the trailing space, which belongs to the pattern and must survive the
    // copy.
    EXPECT_EQ(model.Clipboard().size(), 9u);
    model.Raise("透明标签7", ControlEvent::LeftButtonDown);
    EXPECT_EQ(model.Clipboard(), "(.*?)");
    // With the clipboard busy the copy changes nothing, so the other label's text stays.
    model.clipboardBusy = true;
    model.Raise("透明标签8", ControlEvent::LeftButtonDown);
    EXPECT_EQ(model.Clipboard(), "(.*?)");
}

TEST_F(CollectPageCommandsTest, BothListsPopUpTheConfigMenuWhoseItemsActOnTheConfigList) {
    int deletePicks = 0;
    model.Connect("删除此配置", ControlEvent::MenuItemPicked, [&] { ++deletePicks; });
    // Presets the item the model picks when a menu pops up, so two right clicks count two picks.
    model.SetMenuPick("删除此配置");
    model.Raise(kList, ControlEvent::RightClick);
    model.Raise("超级列表框2", ControlEvent::RightClick);
    EXPECT_EQ(deletePicks, 2);
    EXPECT_EQ(model.RowCount(kList), 3);
}

}  // namespace
}  // namespace app
