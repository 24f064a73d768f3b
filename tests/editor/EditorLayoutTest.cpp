// The style texts written over the editor's parts, for a range of control sizes.
#include <gtest/gtest.h>

#include <string>

#include "editor/EditorLayout.h"

namespace editor {
namespace {

// The control's size, then the four expected texts in the order EditorLayoutStyles returns them.
struct LayoutCase {
    int height;
    int width;
    std::string editArea;
    std::string frame;
    std::string sourceBox;
    std::string designFrame;
};

TEST(EditorLayoutTest, StyleTextsForControlSizes) {
    // The edit area, source box and design frame get the height less 55, and the frame gets the
    // full height and the width less 6: 344 by 672 gives 289 and 666. Small controls are not
    // clamped, so height 30 gives -25px. The texts are compared exactly, including their uneven
    // blanks.
    const LayoutCase cases[] = {
        {344, 672, "HEIGHT: 289px;DISPLAY: block", "HEIGHT:344px;WIDTH:666px;",
         "HEIGHT: 289px; WIDTH: 100%; DISPLAY: none", "HEIGHT:289px;WIDTH: 100%;"},
        {600, 1000, "HEIGHT: 545px;DISPLAY: block", "HEIGHT:600px;WIDTH:994px;",
         "HEIGHT: 545px; WIDTH: 100%; DISPLAY: none", "HEIGHT:545px;WIDTH: 100%;"},
        {55, 6, "HEIGHT: 0px;DISPLAY: block", "HEIGHT:55px;WIDTH:0px;",
         "HEIGHT: 0px; WIDTH: 100%; DISPLAY: none", "HEIGHT:0px;WIDTH: 100%;"},
        {30, 0, "HEIGHT: -25px;DISPLAY: block", "HEIGHT:30px;WIDTH:-6px;",
         "HEIGHT: -25px; WIDTH: 100%; DISPLAY: none", "HEIGHT:-25px;WIDTH: 100%;"},
    };
    for (const LayoutCase& c : cases) {
        // Height comes first here, while the trace below prints width first.
        const auto styles = EditorLayoutStyles(c.height, c.width);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(styles[0].tagName, "DIV");
        // Indexes count from zero among elements of the same tag, so 3 is the fourth DIV.
        EXPECT_EQ(styles[0].index, 3);
        EXPECT_EQ(styles[0].cssText, c.editArea);
        EXPECT_EQ(styles[1].tagName, "DIV");
        EXPECT_EQ(styles[1].index, 0);
        EXPECT_EQ(styles[1].cssText, c.frame);
        EXPECT_EQ(styles[2].tagName, "TEXTAREA");
        EXPECT_EQ(styles[2].index, 0);
        EXPECT_EQ(styles[2].cssText, c.sourceBox);
        EXPECT_EQ(styles[3].tagName, "IFRAME");
        EXPECT_EQ(styles[3].index, 0);
        EXPECT_EQ(styles[3].cssText, c.designFrame);
    }
}

// KindEditor's map (558 x 360) makes a dialog taller than the control; the map shrinks to fit, never
// past KindEditor's own size nor below a usable one.
TEST(EditorLayoutTest, MapSizeFitsItsDialogIntoTheControl) {
    const struct {
        int height, width, mapHeight, mapWidth;
    } cases[] = {{344, 672, 188, 558}, {600, 1000, 360, 558}, {200, 400, 100, 342}, {50, 50, 100, 100}};
    for (const auto& c : cases) {
        const MapSize size = EditorMapSize(c.height, c.width);
        EXPECT_EQ(size.height, c.mapHeight) << c.height << "x" << c.width;
        EXPECT_EQ(size.width, c.mapWidth) << c.height << "x" << c.width;
    }
}

}  // namespace
}  // namespace editor
