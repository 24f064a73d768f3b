// A settings file that exists but cannot be used is told apart from one that is fine, missing or
// empty, and looking at it changes nothing.
#include <string>

#include "TempHome.h"
#include "settings/FileDamage.h"

namespace settings {
namespace {

using namespace std::string_literals;

// Writes raw bytes to a temporary file, asks SettingsFileDamage about it and compares the answer
// with the expected text, where an empty string means nothing is wrong.
class FileDamageTest : public testing::TempHomeTest {};

TEST_F(FileDamageTest, TellsWhyAFileCannotBeUsed) {
    // The zero-byte row needs its s suffix: without it the string would end after a=1, a sound
    // file. D6 at the end lacks its second byte, and C3 after the mark needs a continuation byte
    // but meets CR.
    const struct {
        const char* what;
        std::string bytes;
        std::string damage;
    } cases[] = {
        {"empty", "", ""},
        {"a section and entries", "[s]\r\na=1\r\n", ""},
        {"a comment only", "; nothing yet\r\n", ""},
        {"entries after a stray line", "x=1\r\n[s]\r\na=1\r\n", ""},
        {"cp936 Chinese", "[\xB7\xC9\xB3\xB5]\r\nQQa=\xD6\xD0\r\n", ""},
        {"the euro sign of cp936", "[s]\r\na=\x80\r\n", ""},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[s]\r\na=\xE4\xB8\xAD\xF0\x9F\x98\x80\r\n", ""},
        {"a replacement character written as such", "\xEF\xBB\xBF[s]\r\na=\xEF\xBF\xBD\r\n", ""},
        {"a zero byte", "[s]\r\na=1\0\0\r\n"s, kDamageNotText},
        {"bytes that are no cp936 character", "[s]\r\na=\xFF\xFE\r\n", kDamageNotText},
        {"a lead byte at the end", "[s]\r\na=\xD6", kDamageNotText},
        {"bad UTF-8 after the mark", "\xEF\xBB\xBF[s]\r\na=\xC3\r\n", kDamageNotText},
        {"entries but no section", "a=1\r\nb=2\r\n", kDamageNoSection},
        {"a bare line but no section", "just text\r\n", kDamageNoSection},
    };
    for (const auto& c : cases) {
        const std::string file = FilePath("settings.ini");
        // One path serves all rows, so each write must replace the previous row's bytes entirely.
        WriteBytes(file, c.bytes);
        EXPECT_EQ(SettingsFileDamage(file), c.damage) << c.what;
        EXPECT_EQ(ReadBytes(file), c.bytes) << c.what;
    }
}

TEST_F(FileDamageTest, AMissingFileIsFineAndAFolderInItsPlaceIsNot) {
    // A missing file gives the same empty answer as a sound one, so callers cannot tell them apart
    // by this result.
    EXPECT_EQ(SettingsFileDamage(FilePath("missing.ini")), "");
    std::filesystem::create_directory(FilePath("folder.ini"));
    EXPECT_EQ(SettingsFileDamage(FilePath("folder.ini")), kDamageUnreadable);
}

}  // namespace
}  // namespace settings
