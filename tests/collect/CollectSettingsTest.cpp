/*
 * Pins down how the collect settings are stored, read back and used. Most tests go through one
 * file path: bytes are put there, either by the writer under test or by hand, then read as
 * settings or compared byte for byte. Settings are compared as whole values, so a field that
 * changes unexpectedly fails a test too. The last two tests need no file and check what a run
 * derives from the settings: the pause between articles and the User-Agent header line.
 */
#include <gtest/gtest.h>

#include <random>

#include "collect/CollectSettings.h"
#include "support/FailingFiles.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace collect {
namespace {

namespace fs = std::filesystem;

class CollectSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.Create("quillmere-collect-settings"));
        // The run/data folder is not created here, which lets the first test show that a write
        // makes it. Tests that put bytes in place by hand before any save have to create the
        // folder themselves.
        file_ = home_.Root() / "run" / "data" / "collect.ini";
    }

    test_support::TemporaryHome home_;
    fs::path file_;
};

TEST_F(CollectSettingsTest, AMissingFileGivesTheDefaultsAndWrittenSettingsReadBack) {
    EXPECT_EQ(ReadCollectSettings(file_), CollectSettings{});
    EXPECT_TRUE(CollectSettings{}.skipPublished);
    EXPECT_FALSE(CollectSettings{}.localiseImages);

    EXPECT_EQ(CollectSettings{}.duplicates, DuplicateCheck::AddressAndTitle);
    EXPECT_FALSE(CollectSettings{}.askBlogForTitle);

    // Each field differs from its default, so one that the writer or the reader dropped would
    // break the comparison below.
    const CollectSettings chosen{.skipPublished = false,
                                 .duplicates = DuplicateCheck::AddressTitleAndContent,
                                 .askBlogForTitle = true,
                                 .pauseMinSeconds = 1.5,
                                 .pauseMaxSeconds = 4,
                                 .userAgent = text::Utf8ToCp936("采集器/1.0 (Linux)"),
                                 .localiseImages = true};
    ASSERT_TRUE(WriteCollectSettings(file_, chosen));  // the folder is made
    EXPECT_EQ(ReadCollectSettings(file_), chosen);
    // Fixes the exact layout: key order, CR LF line ends, switches as 0 or 1, and seconds in their
    // shortest form, so 1.5 stays 1.5 and 4 gets no decimals.
    EXPECT_EQ(
        test_support::ReadBytes(file_),
        text::Utf8ToCp936("[采集设置]\r\n跳过已发布的文章=0\r\n文章间隔最短秒数=1.5\r\n文章间隔最长秒数=4\r\n"
                          "User-Agent=采集器/1.0 (Linux)\r\n图片本地化=1\r\n重复判断=网址标题和内容\r\n"
                          "发布前向博客查询同名文章=1\r\n"));
}

// 重复判断 by its three words; anything else keeps the default.
TEST_F(CollectSettingsTest, TheDuplicateCheckIsReadByItsWord) {
    fs::create_directories(file_.parent_path());
    // The word 标题 alone is part of two valid words yet counts as unknown, so the whole value has
    // to match.
    const std::pair<const char*, DuplicateCheck> cases[] = {
        {"网址", DuplicateCheck::Address},
        {"网址和标题", DuplicateCheck::AddressAndTitle},
        {"网址标题和内容", DuplicateCheck::AddressTitleAndContent},
        {"标题", DuplicateCheck::AddressAndTitle},
        {"", DuplicateCheck::AddressAndTitle},
    };
    for (const auto& [word, check] : cases) {
        test_support::WriteBytes(file_,
                                 text::Utf8ToCp936("[采集设置]\r\n重复判断=" + std::string(word) + "\r\n"));
        EXPECT_EQ(ReadCollectSettings(file_).duplicates, check) << word;
        // Writing the value back checks the writer's word for each check against the reader's.
        CollectSettings written{.duplicates = check};
        ASSERT_TRUE(WriteCollectSettings(file_, written));
        EXPECT_EQ(ReadCollectSettings(file_).duplicates, check) << word;
    }
}

TEST_F(CollectSettingsTest, BadValuesKeepTheirDefaultsOrAreBroughtIntoRange) {
    fs::create_directories(file_.parent_path());
    // One value is no number and the other is below the range; both end at the defaults, so the
    // whole struct compares equal.
    test_support::WriteBytes(
        file_, text::Utf8ToCp936("[采集设置]\r\n文章间隔最短秒数=abc\r\n文章间隔最长秒数=-5\r\n"));
    EXPECT_EQ(ReadCollectSettings(file_), CollectSettings{});
    // The shortest pause is cut from 9999 to 3600, and the longest, given as 2, is then lifted to
    // the same 3600.
    test_support::WriteBytes(
        file_, text::Utf8ToCp936("[采集设置]\r\n文章间隔最短秒数=9999\r\n文章间隔最长秒数=2\r\n"));
    const CollectSettings read = ReadCollectSettings(file_);
    EXPECT_EQ(read.pauseMinSeconds, 3600);
    EXPECT_EQ(read.pauseMaxSeconds, 3600);  // never shorter than the shortest
}

// Read as every settings file is read: names in any ASCII case, values trimmed and unquoted, a file
// with a UTF-8 byte-order mark read as UTF-8; a value that is neither "1" nor "0" leaves its default.
TEST_F(CollectSettingsTest, TheFileIsReadAsSettingsFilesAre) {
    fs::create_directories(file_.parent_path());
    // In the first case the blank inside the quotes survives while those outside are trimmed. The
    // second has bare LF line ends and no longest pause, which follows the shortest up to 5. In
    // the third the UTF-8 agent still arrives as cp936. In the last the key sits under another
    // section and is ignored.
    const std::pair<std::string, CollectSettings> cases[] = {
        {text::Utf8ToCp936(
             "[采集设置]\r\nuser-agent= \"Bot/1 \" \r\n跳过已发布的文章=yes\r\n图片本地化=2\r\n"),
         {.userAgent = "Bot/1 "}},
        {text::Utf8ToCp936("; 手写的\n[采集设置]\n跳过已发布的文章=0\n文章间隔最短秒数=5\n"),
         {.skipPublished = false, .pauseMinSeconds = 5, .pauseMaxSeconds = 5}},
        {"\xEF\xBB\xBF" + std::string("[采集设置]\r\nUser-Agent=采集器\r\n重复判断=网址\r\n"),
         {.duplicates = DuplicateCheck::Address, .userAgent = text::Utf8ToCp936("采集器")}},
        {text::Utf8ToCp936("[别的]\r\n跳过已发布的文章=0\r\n"), {}},
    };
    for (const auto& [file, settings] : cases) {
        test_support::WriteBytes(file_, file);
        EXPECT_EQ(ReadCollectSettings(file_), settings) << file;
    }
}

// The file is the program's own: a save leaves exactly the settings' section, in cp936, whatever
// else a hand or an older version had put there.
TEST_F(CollectSettingsTest, ASaveReplacesWhatTheFileHeldWithTheSettingsAlone) {
    const CollectSettings chosen{.pauseMinSeconds = 2, .pauseMaxSeconds = 3};
    ASSERT_TRUE(WriteCollectSettings(file_, chosen));
    // The bytes of a save where no file existed are the yardstick for the save over foreign
    // content.
    const std::string fresh = test_support::ReadBytes(file_);
    test_support::WriteBytes(file_, "\xEF\xBB\xBF" + std::string("; 注释\r\n[其他]\r\na=1\r\n[采集设置]\r\n"
                                                                 "重复判断=网址\r\n未知=1\r\n"));
    ASSERT_TRUE(WriteCollectSettings(file_, chosen));
    EXPECT_EQ(test_support::ReadBytes(file_), fresh);
}

TEST_F(CollectSettingsTest, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(WriteCollectSettings(file_, {.pauseMinSeconds = 2, .pauseMaxSeconds = 2}));
    const std::string before = test_support::ReadBytes(file_);
    // Makes the write step of the file replacement fail, for the one call it is passed to.
    const test_support::FailingFiles fullDisk(test_support::ReplaceStep::Write);
    EXPECT_FALSE(WriteCollectSettings(file_, {.pauseMinSeconds = 7, .pauseMaxSeconds = 9}, fullDisk));
    EXPECT_EQ(test_support::ReadBytes(file_), before);
}

TEST_F(CollectSettingsTest, PausesAreFixedOrDrawnFromTheRange) {
    // A fixed seed keeps the draws the same from run to run.
    std::mt19937 random(7);
    EXPECT_EQ(NextPause({}, random), std::chrono::milliseconds(0));
    EXPECT_EQ(NextPause({.pauseMinSeconds = 1.25, .pauseMaxSeconds = 1.25}, random),
              std::chrono::milliseconds(1250));
    // Both ends of the range are allowed: 1 and 3 seconds give 1000 to 3000 milliseconds.
    for (int i = 0; i < 100; ++i) {
        const auto pause = NextPause({.pauseMinSeconds = 1, .pauseMaxSeconds = 3}, random);
        EXPECT_GE(pause.count(), 1000);
        EXPECT_LE(pause.count(), 3000);
    }
}

// A header value that carried a line break could add header lines of its own to every request.
TEST_F(CollectSettingsTest, TheUserAgentHeaderIsOneLine) {
    EXPECT_EQ(UserAgentHeader({}), "");
    EXPECT_EQ(UserAgentHeader({.userAgent = "   "}), "");
    EXPECT_EQ(UserAgentHeader({.userAgent = "Bot/1"}), "User-Agent: Bot/1");
    // The line break is removed and the rest kept, so the two parts run together in one line.
    EXPECT_EQ(UserAgentHeader({.userAgent = "Bot/1\r\nCookie: x=1"}), "User-Agent: Bot/1Cookie: x=1");
}

}  // namespace
}  // namespace collect
