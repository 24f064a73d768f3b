// The page file: its exact bytes, where it is written, and that it replaces what was there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EditorTestSupport.h"
#include "editor/EditorPage.h"
#include "editor/EditorPageText.h"

namespace editor::testing {
namespace {

const std::filesystem::path kFixture = std::filesystem::path(QUILLMERE_TEST_DATA_DIR) / "index.html";
constexpr char kFixtureAssetBase[] = "file:///opt/quillmere";

TEST(EditorPageTextTest, IsTheFixtureByteForByte) {
    const std::string expected = ReadBytes(kFixture);
    // ReadBytes does not check its stream, so a missing fixture comes back as an empty string.
    // Stopping here keeps an empty page from matching an absent file.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(EditorPageText(kFixtureAssetBase), expected);
}

TEST(EditorPageTextTest, LinesEndInCrLfAndLabelsAreCp936) {
    const std::string page = EditorPageText(kFixtureAssetBase);
    // The first line feed must be the second byte of the first CR LF. A page with no line break
    // fails here too, since npos is then compared with npos + 1, which wraps to 0. The loop below
    // would pass such a page without a single check.
    EXPECT_EQ(page.find("\n"), page.find("\r\n") + 1);
    for (std::size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1)) {
        // A line feed at byte 0 has nothing before it, and at - 1 would wrap to a huge index, so
        // the test has to stop rather than go on.
        ASSERT_GT(at, 0u);
        EXPECT_EQ(page[at - 1], '\r') << "bare line feed at byte " << at;
    }
    // "BR换行" and "P换行" in code page 936.
    EXPECT_NE(page.find(">BR\xBB\xBB\xD0\xD0</option>"), std::string::npos);
    EXPECT_NE(page.find(">P\xBB\xBB\xD0\xD0</option>"), std::string::npos);
}

TEST(EditorPageTextTest, AssetBaseIsInsertedAsGiven) {
    const std::string page = EditorPageText("https://assets.invalid/editor");
    EXPECT_NE(page.find("href=\"https://assets.invalid/editor/ke4/themes/default/default.css\""),
              std::string::npos);
    EXPECT_NE(page.find("src=\"https://assets.invalid/editor/ke4/kindeditor-min.js\""), std::string::npos);
    EXPECT_NE(page.find("src=\"https://assets.invalid/editor/ke4/lang/zh-CN.js\""), std::string::npos);
}

using EditorPageFileTest = BrowserTest;

// SetUp makes only the bin folder and SetAssetBase adds data, so html does not exist until
// PrepareEditorPage runs.
TEST_F(EditorPageFileTest, MissingHtmlFolderIsCreatedAndPageWritten) {
    SetAssetBase(kFixtureAssetBase);
    PrepareEditorPage(*view_, RunDirectory());
    EXPECT_EQ(ReadBytes(runDirectory_ / "html" / "index.html"), ReadBytes(kFixture));
    EXPECT_EQ(view_->url(),
              QUrl::fromLocalFile(QString::fromStdString((runDirectory_ / "html/index.html").string())));
}

TEST_F(EditorPageFileTest, EarlierPageIsReplacedWhole) {
    SetAssetBase(kFixtureAssetBase);
    // The old content ends in a marker after 20000 filler bytes. If a shorter page were written
    // over it without truncating, that tail would remain and the byte comparison would fail.
    WriteBytes(runDirectory_ / "html" / "index.html", std::string(20000, 'x') + "<p>edited by hand</p>");
    PrepareEditorPage(*view_, RunDirectory());
    EXPECT_EQ(ReadBytes(runDirectory_ / "html" / "index.html"), ReadBytes(kFixture));
}

TEST_F(EditorPageFileTest, PageThatCannotBeWrittenStillLetsStartUpFinish) {
    // A file named "html" leaves no place for the folder.
    WriteBytes(runDirectory_ / "html", "not a folder");
    // Nothing is returned to check, so the call itself is part of the test: an exception leaving
    // it would fail the test before the expectations are reached.
    PrepareEditorPage(*view_, RunDirectory());
    EXPECT_EQ(ReadBytes(runDirectory_ / "html"), "not a folder");
    EXPECT_TRUE(std::filesystem::is_regular_file(runDirectory_ / "html"));
}

}  // namespace
}  // namespace editor::testing
