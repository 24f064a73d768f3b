// The basic rules of settings files that the rule files and the remembered accounts rely on.

#include <string>

#include "TempHome.h"
#include "settings/Folders.h"
#include "settings/SettingsFile.h"

namespace settings {
namespace {

using namespace std::string_literals;

// 中 in cp936.
constexpr std::string_view kZhong = "\xD6\xD0";
// 编辑框 and 编辑框1 in cp936: the section and a key of a rule file.
constexpr std::string_view kEditBoxSection = "\xB1\xE0\xBC\xAD\xBF\xF2";
constexpr std::string_view kEditBox1 =
    "\xB1\xE0\xBC\xAD\xBF\xF2"
    "1";

class SettingsFileRulesTest : public testing::TempHomeTest {};

TEST_F(SettingsFileRulesTest, ReplacingKeepsEveryOtherByte) {
    std::string file = FilePath("rule.ini");
    std::string before = "; kept\r\n[a]\r\nx = 1 \r\ny=2\n\r\n[b]\r\nx=3\r\n"s;
    WriteBytes(file, before);
    ASSERT_TRUE(WriteValue(file, "a", "X", "new"));
    EXPECT_EQ(ReadBytes(file), "; kept\r\n[a]\r\nx=new\r\ny=2\n\r\n[b]\r\nx=3\r\n");
    EXPECT_EQ(ReadValue(file, "b", "x"), "3");
}

TEST_F(SettingsFileRulesTest, WritesThenReadsBackEveryKeyOfARuleFile) {
    std::string file = FilePath("rule.ini");
    for (int i = 1; i <= 28; ++i) {
        ASSERT_TRUE(WriteValue(file, kEditBoxSection, std::string(kEditBoxSection) + std::to_string(i),
                               "value " + std::to_string(i)));
    }
    for (int i = 1; i <= 28; ++i) {
        EXPECT_EQ(ReadValue(file, kEditBoxSection, std::string(kEditBoxSection) + std::to_string(i)),
                  "value " + std::to_string(i));
    }
    EXPECT_EQ(ListSectionEntries(file, kEditBoxSection).size(), 28u);
    EXPECT_TRUE(ReadBytes(file).starts_with("[" + std::string(kEditBoxSection) + "]\r\n" +
                                            std::string(kEditBoxSection) + "1=value 1\r\n"));
}

TEST_F(SettingsFileRulesTest, AbsentFileSectionOrKeyReadsEmpty) {
    std::string file = FilePath("rule.ini");
    EXPECT_EQ(ReadValue(file, "s", "k"), "");
    EXPECT_EQ(ListSection(file, "s"), "");
    WriteBytes(file, "[s]\r\nk=v\r\n");
    EXPECT_EQ(ReadValue(file, "t", "k"), "");
    EXPECT_EQ(ReadValue(file, "s", "j"), "");
    EXPECT_EQ(ListSection(file, "t"), "");
}

TEST_F(SettingsFileRulesTest, LoneLineFeedInValueBreaksTheLine) {
    // Callers encode CR LF; a lone LF goes to the file as it is and ends the value read back.
    std::string file = FilePath("rule.ini");
    ASSERT_TRUE(WriteValue(file, "s", "k", "first\nsecond"));
    EXPECT_EQ(ReadBytes(file), "[s]\r\nk=first\nsecond\r\n");
    EXPECT_EQ(ReadValue(file, "s", "k"), "first");
}

TEST_F(SettingsFileRulesTest, ValueLimitNeverSplitsADoubleByteCharacter) {
    std::string file = FilePath("long.ini");
    struct Row {
        std::string value;
        std::string expected;
    } rows[] = {
        {std::string(10239, 'a'), std::string(10239, 'a')},
        {std::string(10240, 'a'), std::string(10239, 'a')},
        {std::string(10238, 'a') + std::string(kZhong), std::string(10238, 'a')},
        {std::string(10237, 'a') + std::string(kZhong) + "b", std::string(10237, 'a') + std::string(kZhong)},
        {"\"" + std::string(10239, 'q') + "\"", std::string(10239, 'q')},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(WriteValue(file, "s", "k", row.value));
        EXPECT_EQ(ReadValue(file, "s", "k"), row.expected) << "value of " << row.value.size() << " bytes";
    }
}

TEST_F(SettingsFileRulesTest, LeadingControlCharactersDroppedFromNames) {
    std::string file = FilePath("names.ini");
    WriteBytes(file, "[s]\r\nk=v\r\n");
    EXPECT_EQ(ReadValue("\x01 \t" + file, "\x1F\x02s", " \x7Fk"), "");  // 0x7F is above code 32: kept
    EXPECT_EQ(ReadValue("\x01 \t" + file, "\x1F\x02s", "\x05k"), "v");
    EXPECT_EQ(ListSection(" \x10" + file, "\x01s"), "k=v\0"s);
    EXPECT_EQ(ReadValue(" \x01", "s", "k"), "");
    EXPECT_EQ(ReadValue(file, "\x01 ", "k"), "");
    EXPECT_EQ(ReadValue(file, "s", "\x02\x03"), "");
    EXPECT_FALSE(WriteValue(file, "\x01", "k", "v"));
    EXPECT_FALSE(WriteValue(file, "s", " ", "v"));
    EXPECT_EQ(ReadBytes(file), "[s]\r\nk=v\r\n");
}

TEST_F(SettingsFileRulesTest, BareNamesLiveInTheConfigurationFolder) {
    // 配置 in cp936: a configuration named in Chinese becomes a UTF-8 file name.
    const std::string name = "\xC5\xE4\xD6\xC3";
    ASSERT_TRUE(WriteValue(name, kEditBoxSection, kEditBox1, "x"));
    auto folder = root_ / "home" / ".local" / "share" / "Quillmere" / "configurations";
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "\xE9\x85\x8D\xE7\xBD\xAE"));  // 配置 in UTF-8
    EXPECT_EQ(ReadValue(name, kEditBoxSection, kEditBox1), "x");
    EXPECT_EQ(ConfigurationFolder(), folder.string());
}

TEST_F(SettingsFileRulesTest, FileNameWithLeadingBlanksIsWrittenButNotFoundAgain) {
    ASSERT_TRUE(WriteValue(" rule", "s", "k", "v"));
    auto folder = root_ / "home" / ".local" / "share" / "Quillmere" / "configurations";
    EXPECT_TRUE(std::filesystem::exists(folder / " rule"));
    EXPECT_EQ(ReadValue(" rule", "s", "k"), "");
    EXPECT_FALSE(WriteValue("  ", "s", "k", "v"));
}

TEST_F(SettingsFileRulesTest, ListBlockHoldsOnlyWholeEntries) {
    std::string file = FilePath("accounts.ini");
    // "b=1" and its zero take 4 bytes, "a=" + value and its zero take value + 3.
    const std::size_t fitting = kMaxListedBytes - 4 - 3;
    WriteBytes(file, "[s]\r\nb=1\r\na=" + std::string(fitting, 'x') + "\r\n");
    std::string block = ListSection(file, "s");
    EXPECT_EQ(block.size(), kMaxListedBytes);
    EXPECT_EQ(block, "b=1\0a="s + std::string(fitting, 'x') + '\0');

    WriteBytes(file, "[s]\r\nb=1\r\na=" + std::string(fitting + 1, 'x') + "\r\nc=2\r\n");
    EXPECT_EQ(ListSection(file, "s"), "b=1\0"s);

    // One byte too many, and the block's boundary falls between the lead and trail byte of its last
    // character: the entry is left out whole rather than cut after a lone lead byte.
    std::string chinese = "x";
    while (chinese.size() < fitting + 1) chinese += kZhong;
    ASSERT_EQ(chinese.size(), fitting + 1);
    WriteBytes(file, "[s]\r\nb=1\r\na=" + chinese + "\r\n");
    EXPECT_EQ(ListSectionEntries(file, "s"), std::vector<std::string>{"b=1"});
}

TEST_F(SettingsFileRulesTest, ListEntriesSplitAtZeroBytes) {
    std::string file = FilePath("accounts.ini");
    WriteBytes(file, "[s]\r\nQQa=1\r\nbare\r\n=v\r\nQQb = x=y \r\n");
    EXPECT_EQ(ListSectionEntries(file, "S"), (std::vector<std::string>{"QQa=1", "bare", "=v", "QQb=x=y"}));
}

TEST_F(SettingsFileRulesTest, WritingTheSameValueLeavesTheFileAlone) {
    std::string file = FilePath("same.ini");
    WriteBytes(file, "[s]\r\nk=v\r\n");
    struct stat before {
    }, after{};
    ::stat(file.c_str(), &before);
    EXPECT_TRUE(WriteValue(file, "s", "k", "v"));
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);  // a replacement would have brought a new file
}

}  // namespace
}  // namespace settings
