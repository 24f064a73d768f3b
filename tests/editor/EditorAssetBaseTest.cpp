// Where the page looks for KindEditor: the setting, else the run directory's own copy.
#include <gtest/gtest.h>

#include <string>

#include "EditorTestSupport.h"
#include "editor/EditorAssetBase.h"

namespace editor::testing {
namespace {

// Characters with a meaning in an address are percent-encoded: an unencoded # or ? would cut the
// path short, and the % itself becomes %25. Chinese is encoded byte by byte from UTF-8, so one
// character gives three groups. A closing slash is dropped, so both spellings give one base.
TEST(DefaultEditorAssetBaseTest, IsTheRunDirectoryAsAnEncodedFileAddress) {
    struct Case {
        std::string runDirectory;
        std::string expected;
    };
    const Case cases[] = {
        {"/opt/quillmere/bin", "file:///opt/quillmere/bin"},
        {"/opt/quillmere/bin/", "file:///opt/quillmere/bin"},
        {"/home/me/my programs/bin", "file:///home/me/my%20programs/bin"},
        {"/home/me/\xE5\x8D\x9A\xE5\xAE\xA2/bin", "file:///home/me/%E5%8D%9A%E5%AE%A2/bin"},  // 博客
        {"/home/me/50%#?/bin", "file:///home/me/50%25%23%3F/bin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultEditorAssetBase(c.runDirectory), c.expected) << c.runDirectory;
    }
}

using EditorAssetBaseTest = RunDirectoryTest;

TEST_F(EditorAssetBaseTest, AbsentOrEmptySettingGivesTheLocalCopy) {
    const std::string localCopy = DefaultEditorAssetBase(RunDirectory());
    EXPECT_EQ(EditorAssetBase(RunDirectory()), localCopy);
    SetAssetBase("");
    EXPECT_EQ(EditorAssetBase(RunDirectory()), localCopy);
    // The key counts only in its own section; the same name under [other] is ignored.
    WriteBytes(runDirectory_ / "data" / "editor.ini",
               "[other]\r\nEditorAssetBase=https://elsewhere.invalid\r\n");
    EXPECT_EQ(EditorAssetBase(RunDirectory()), localCopy);
}

TEST_F(EditorAssetBaseTest, SettingIsReadAsTheProfileRulesSay) {
    // Section and key match in any letter case, and the blanks and quotes around the value are not
    // part of it.
    WriteBytes(runDirectory_ / "data" / "editor.ini",
               "[Editor]\r\neditorassetbase =  \"https://cdn.invalid/quillmere\"  \r\n");
    EXPECT_EQ(EditorAssetBase(RunDirectory()), "https://cdn.invalid/quillmere");
    // A second read has to see the new setting, so the first result must not be kept.
    SetAssetBase("file:///srv/editor");
    EXPECT_EQ(EditorAssetBase(RunDirectory()), "file:///srv/editor");
}

}  // namespace
}  // namespace editor::testing
