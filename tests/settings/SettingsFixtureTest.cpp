// Writes into a rule file as saving a rule does, compared byte for byte with the expected file: every
// untouched line (a lone LF end, a spaced key, a comment) stays exactly as it was.

#include <string>

#include "TempHome.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace settings {
namespace {

const std::filesystem::path kDataFolder = QUILLMERE_SETTINGS_TEST_DATA;

// The section and keys of a rule file, and the values a save writes (UTF-8 here, program text in use).
const std::string kEditBoxes = "编辑框";
const std::string kOther = "其他";
const std::string kNewSection = "新节";

class SettingsFixtureTest : public testing::TempHomeTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsFixtureTest, WritesGiveExactlyTheExpectedFile) {
    const std::string prefix = GetParam();
    std::string file = FilePath("rule.ini");
    WriteBytes(file, ReadBytes(kDataFolder / (prefix + "-before.ini")));
    auto cp936 = [](const std::string& utf8) { return text::Utf8ToCp936(utf8); };

    EXPECT_EQ(ReadValue(file, cp936(kEditBoxes), cp936("编辑框9")), "<h1>");
    EXPECT_EQ(ReadValue(file, cp936(kEditBoxes), cp936("编辑框17")), cp936("作者"));
    EXPECT_EQ(ReadValue(file, cp936(kOther), cp936("键")), cp936("值"));

    ASSERT_TRUE(WriteValue(file, cp936(kEditBoxes), cp936("编辑框9"), cp936("<h1 class=#引号title#引号>")));
    ASSERT_TRUE(WriteValue(file, cp936(kEditBoxes), cp936("编辑框_密码"), "QMP1:abc"));
    ASSERT_TRUE(WriteValue(file, cp936(kEditBoxes), cp936("编辑框10"), ""));
    ASSERT_TRUE(WriteValue(file, cp936(kNewSection), cp936("键"), cp936("值")));
    EXPECT_EQ(ReadBytes(file), ReadBytes(kDataFolder / (prefix + "-after.ini")));
}

INSTANTIATE_TEST_SUITE_P(Encodings, SettingsFixtureTest, ::testing::Values("rule", "utf8"));

}  // namespace
}  // namespace settings
