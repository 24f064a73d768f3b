// Settings files that start with a UTF-8 byte-order mark: read as UTF-8, kept UTF-8 when written.

#include <string>
#include <vector>

#include "TempHome.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace settings {
namespace {

using namespace std::string_literals;

const std::string kMark = "\xEF\xBB\xBF";

class Utf8SettingsFileTest : public testing::TempHomeTest {
protected:
    static std::string Cp936(const std::string& utf8) { return text::Utf8ToCp936(utf8); }
};

TEST_F(Utf8SettingsFileTest, ValuesComeBackAsProgramText) {
    std::string file = FilePath("utf8.ini");
    WriteBytes(file, kMark + "[编辑框]\r\n编辑框1 = \"中文值\" \r\n");
    EXPECT_EQ(ReadValue(file, Cp936("编辑框"), Cp936("编辑框1")), Cp936("中文值"));
    EXPECT_EQ(ListSectionEntries(file, Cp936("编辑框")),
              std::vector<std::string>{Cp936("编辑框1=\"中文值\"")});
}

TEST_F(Utf8SettingsFileTest, AsciiCaseIgnoredAfterAMultiByteCharacter) {
    // In UTF-8, 中 is three bytes; the letter after it must still compare without regard to case.
    std::string file = FilePath("utf8.ini");
    WriteBytes(file, kMark + "[中A]\r\n键B=1\r\n");
    EXPECT_EQ(ReadValue(file, Cp936("中a"), Cp936("键b")), "1");
}

TEST_F(Utf8SettingsFileTest, WriteKeepsMarkAndUntouchedLines) {
    std::string file = FilePath("utf8.ini");
    // The emoji has no cp936 form; its line must survive a write to another key unchanged.
    const std::string before = kMark + "[编辑框]\r\n表情=😀\r\n编辑框1=旧\r\n\r\n[其他]\r\nx=1";
    WriteBytes(file, before);
    ASSERT_TRUE(WriteValue(file, Cp936("编辑框"), Cp936("编辑框1"), Cp936("新值")));
    ASSERT_TRUE(WriteValue(file, Cp936("编辑框"), Cp936("编辑框2"), Cp936("第二")));
    ASSERT_TRUE(WriteValue(file, Cp936("新节"), "k", Cp936("值")));
    EXPECT_EQ(ReadBytes(file),
              kMark +
                  "[编辑框]\r\n表情=😀\r\n编辑框1=新值\r\n编辑框2=第二\r\n\r\n[其他]\r\nx=1\r\n"
                  "[新节]\r\nk=值\r\n");
}

// Every character reaches a UTF-8 file as its UTF-8 bytes and reads back as the program text written.
TEST_F(Utf8SettingsFileTest, CharactersBeyondCp936RoundTrip) {
    std::string file = FilePath("utf8.ini");
    WriteBytes(file, kMark);
    const std::vector<std::string> values = {"😀", "한국어", "•", "€", "✓ • 😀 𠀀 한국어 €"};
    for (const std::string& value : values) {
        ASSERT_TRUE(WriteValue(file, "s", Cp936("键😀"), Cp936(value)));
        EXPECT_EQ(ReadBytes(file), kMark + "[s]\r\n键😀=" + value + "\r\n");
        EXPECT_EQ(ReadValue(file, "s", Cp936("键😀")), Cp936(value));
    }
}

TEST_F(Utf8SettingsFileTest, MarkOnlyFileGetsItsFirstSection) {
    std::string file = FilePath("utf8.ini");
    WriteBytes(file, kMark);
    ASSERT_TRUE(WriteValue(file, "s", "k", Cp936("值")));
    EXPECT_EQ(ReadBytes(file), kMark + "[s]\r\nk=值\r\n");
}

TEST_F(Utf8SettingsFileTest, ValueLimitAppliesToProgramText) {
    // 中 is three bytes in the file and two in program text: the limit counts the two.
    std::string file = FilePath("utf8.ini");
    std::string value;
    for (int i = 0; i < 6000; ++i) value += "中";
    WriteBytes(file, kMark + "[s]\r\nk=" + value + "\r\n");
    std::string read = ReadValue(file, "s", "k");
    EXPECT_EQ(read.size(), 10238u);
    EXPECT_EQ(read.substr(0, 2), "\xD6\xD0");
}

}  // namespace
}  // namespace settings
