// A settings value loads over its defaults and saves every field under the key it loads from; each
// coding reads what it writes and refuses what it cannot read, so a damaged value falls back to the
// field's default rather than to something guessed.
#include <map>
#include <optional>
#include <string>

#include "TempHome.h"
#include "settings/SettingCodings.h"
#include "settings/SettingFields.h"

namespace settings {
namespace {

// Runs a small struct through a table that ties each key to a member and a coding, then tries
// single codings directly. From stands in for the settings file: LoadFields asks it for texts by
// key, and SaveFields returns key and text pairs that can be fed back through it.
enum class Colour { Red, Green };
constexpr std::pair<Colour, std::string_view> kColourWords[] = {{Colour::Red, "红"}, {Colour::Green, "绿"}};

// The defaults lie within the table's limits and least does not exceed most, so tidying leaves
// Sample{} unchanged and a load from nothing can equal it.
struct Sample {
    bool on = true;
    int count = 5;
    Colour colour = Colour::Green;
    std::string least = "a", most = "b";
    bool operator==(const Sample&) const = default;
};

// The order of the fields is also the order of the saved texts, which the tests rely on.
const SettingTable<Sample> kTable{
    .fields = {{"开", &Sample::on, FlagCoding{}},
               {"数", &Sample::count, WholeNumberCoding{.least = 1, .most = 9}},
               {"颜色", &Sample::colour, WordCoding<Colour>{kColourWords}},
               {"小", &Sample::least, TextCoding{}},
               {"大", &Sample::most, TextCoding{}}},
    .tidy = [](Sample& sample) { sample.most = std::max(sample.least, sample.most); }};

// The lookup holds its own copy of the map, so it does not depend on the argument's lifetime.
// nullopt means the key is absent, unlike an empty text.
StoredText From(const std::map<std::string, std::string>& file) {
    return [file](std::string_view key) -> std::optional<std::string> {
        const auto found = file.find(std::string(key));
        if (found == file.end()) return std::nullopt;
        return found->second;
    };
}

TEST(SettingFieldsTest, ALoadChangesOnlyWhatReadsAndASaveWritesEveryKey) {
    EXPECT_EQ(LoadFields(kTable, From({})), Sample{});
    const std::map<std::string, std::string> damaged = {
        {"开", "yes"}, {"数", "12"}, {"颜色", text::Utf8ToCp936("蓝")}, {"小", "c"}};
    // The flag, the number 12 (above 9) and the unknown colour fail to read and keep their
    // defaults. least becomes c, most has no entry and stays b, and tidying then raises most to c.
    EXPECT_EQ(LoadFields(kTable, From(damaged)), (Sample{.least = "c", .most = "c"}));  // tidied

    // Every member differs from its default, so a field lost on the way would show in the
    // comparison.
    const Sample chosen{.on = false, .count = 9, .colour = Colour::Red, .least = "x", .most = "y"};
    const SavedTexts saved = SaveFields(kTable, chosen);
    EXPECT_EQ(
        saved,
        (SavedTexts{{"开", "0"}, {"数", "9"}, {"颜色", text::Utf8ToCp936("红")}, {"小", "x"}, {"大", "y"}}));
    EXPECT_EQ(LoadFields(kTable, From({saved.begin(), saved.end()})), chosen);
    // What is saved is tidied as a load is.
    EXPECT_EQ(SaveFields(kTable, Sample{.least = "z"})[4].second, "z");
}

TEST(SettingCodingsTest, NumbersAreWholeAndInRangeOrBroughtIntoIt) {
    const WholeNumberCoding refused{.least = 1, .most = 100};
    const WholeNumberCoding clamped{.least = 1, .most = 100, .outside = WholeNumberCoding::Outside::Clamped};
    struct Case {
        std::string_view text;
        std::optional<int> refused, clamped;
    };
    // Clamping applies only to text that reads as a number: -3 becomes 1, but +7 and a trailing
    // blank are refused. 99999999999 does not fit an int, so it is refused even there.
    const Case cases[] = {
        {"7", 7, 7},
        {"100", 100, 100},
        {"0", std::nullopt, 1},
        {"101", std::nullopt, 100},
        {"-3", std::nullopt, 1},
        {"99999999999", std::nullopt, std::nullopt},
        {"7 ", std::nullopt, std::nullopt},
        {"+7", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refused.Read(c.text), c.refused) << c.text;
        EXPECT_EQ(clamped.Read(c.text), c.clamped) << c.text;
    }
}

TEST(SettingCodingsTest, FlagsWordsAndLinesReadWhatTheyWrite) {
    for (const bool on : {false, true}) EXPECT_EQ(FlagCoding{}.Read(FlagCoding{}.Write(on)), on);
    for (std::string_view other : {"", "2", "true", " 1"})
        EXPECT_EQ(FlagCoding{}.Read(other), std::nullopt) << other;

    const WordCoding<Colour> colours{kColourWords};
    EXPECT_EQ(colours.Read(colours.Write(Colour::Red)), Colour::Red);
    EXPECT_EQ(colours.Read("红"), std::nullopt);  // the file holds program text, not UTF-8
    // A value outside the word list is written as the first word, so the saved text can still be
    // read.
    EXPECT_EQ(colours.Write(static_cast<Colour>(7)), text::Utf8ToCp936("红"));

    // CR, LF and tab are dropped, not replaced by blanks, which keeps the value on a single line.
    EXPECT_EQ(OneLineTextCoding{}.Write("Bot/1\r\nCookie: x\t1"), "Bot/1Cookie: x1");
    EXPECT_EQ(Utf8TextCoding{}.Read(Utf8TextCoding{}.Write("正文 p")), "正文 p");
}

class SealedTextCodingTest : public testing::TempHomeTest {};

TEST_F(SealedTextCodingTest, ASecretIsStoredSealedAndATextWeDidNotSealIsNotTaken) {
    const SealedTextCoding sealed;
    const std::string stored = sealed.Write("sid=s3cret");
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_EQ(sealed.Read(stored), "sid=s3cret");
    EXPECT_EQ(sealed.Write(""), "");
    EXPECT_EQ(sealed.Read("sid=planted"), std::nullopt);
    // Text with the seal's prefix that cannot be opened reads as empty, not as nullopt. In a load,
    // an empty result replaces the field, while nullopt leaves its default.
    EXPECT_EQ(sealed.Read("QMP2:damaged"), "");
}

}  // namespace
}  // namespace settings
