#include <string>
#include <vector>

#include "RulesTestEnvironment.h"
#include "form/ControlTable.h"
#include "rules/RuleFile.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace rules {
namespace {

using testing::Gbk;
using testing::ReadBytes;
using testing::WriteBytes;

class RuleFileTest : public testing::RulesTest {
protected:
    // Goes through the settings reader and not LoadRuleFile, so the result is the value as stored,
    // before markers are decoded or a password is turned back.
    std::string ReadKey(const std::string& file, std::string_view box) {
        return settings::ReadValue(file, Gbk("编辑框"), Gbk(box));
    }
};

// What the rule boxes hold before the export, and what a fresh window holds after importing it:
// the file keeps the texts on one line each, and the settings reader has the last word.
struct RoundTripBox {
    form::ControlName box;
    std::string typed;
    std::string loaded;
};

std::vector<RoundTripBox> RoundTripBoxes() {
    return {
        {"编辑框9", Gbk("前\n后"), Gbk("前\n后")},  // a lone LF is kept, not left to end the line
        {"编辑框8", "  x  ", "x"},                  // blanks at both ends are trimmed
        {"编辑框12", "'abc'", "abc"},               // an enclosing pair of single quotes is dropped
        {"编辑框1", Gbk("第一行\r\n第二行"), Gbk("第一行\r\n第二行")},
        {"编辑框2", "<div class=\"c\">", "<div class=\"c\">"},
        {"编辑框3", Gbk("a><br><b#引号"), Gbk("a><br><b#引号")},  // typed markers come back as typed
        {"编辑框4", "\"q\"", "\"q\""},  // double quotes never reach the file as such
        {"编辑框10", Gbk("配置"), Gbk("配置")},
    };
}

TEST_F(RuleFileTest, ExportedRuleFileMatchesFixtureAndLoadsBack) {
    for (const RoundTripBox& b : RoundTripBoxes()) model_.SetText(b.box, b.typed);
    const std::string file = ScratchFile("rule.txt");
    EXPECT_TRUE(SaveRuleFile(model_, file, kExportExclusionList));
    EXPECT_EQ(ReadBytes(file), testing::Fixture("exported-rule.ini"));

    form::MemoryControlModel fresh;
    LoadRuleFile(fresh, file);
    for (const RoundTripBox& b : RoundTripBoxes()) EXPECT_EQ(fresh.Text(b.box), b.loaded) << b.box;
}

// Texts with characters cp936 lacks are written as their four-byte sequences, byte for byte what the
// boxes hold, and load back the same; cp936 text around them keeps its bytes.
TEST_F(RuleFileTest, CharactersBeyondCp936RoundTrip) {
    const std::vector<std::string> typed = {
        "😀", "한국어", "•", "€", "<h1>✓ • 😀 𠀀 한국어 €</h1>", "标题：ä\r\n内容"};
    const std::string file = ScratchFile("beyond.ini");
    for (const std::string& utf8 : typed) {
        model_.SetText("编辑框1", Gbk(utf8));
        EXPECT_TRUE(SaveRuleFile(model_, file));
        const std::string bytes = ReadBytes(file);
        const std::string stored = Gbk(utf8.find("\r\n") == std::string::npos ? utf8 : "标题：ä><br><内容");
        EXPECT_NE(bytes.find(Gbk("编辑框1=") + stored + "\r\n"), std::string::npos) << utf8;
        form::MemoryControlModel fresh;
        LoadRuleFile(fresh, file);
        EXPECT_EQ(text::Cp936ToUtf8(fresh.Text("编辑框1")), utf8);
    }
}

// The cut at the longest value never splits a four-byte character.
TEST_F(RuleFileTest, LongValueIsCutAtAWholeCharacter) {
    const std::string file = ScratchFile("long-emoji.ini");
    model_.SetText("编辑框8", std::string(10237, 'v') + Gbk("😀😀"));
    EXPECT_TRUE(SaveRuleFile(model_, file));
    form::MemoryControlModel fresh;
    LoadRuleFile(fresh, file);
    EXPECT_EQ(fresh.Text("编辑框8"), std::string(10237, 'v'));
}

TEST_F(RuleFileTest, LongValueLoadsAsItsFirst10239Bytes) {
    const std::string file = ScratchFile("long.ini");
    model_.SetText("编辑框8", std::string(12000, 'v'));
    EXPECT_TRUE(SaveRuleFile(model_, file));
    form::MemoryControlModel fresh;
    LoadRuleFile(fresh, file);
    EXPECT_EQ(fresh.Text("编辑框8"), std::string(10239, 'v'));
}

TEST_F(RuleFileTest, SaveWithoutListWritesAll28EditBoxesAndNoComboBox) {
    const std::string file = ScratchFile("all.ini");
    EXPECT_TRUE(SaveRuleFile(model_, file));
    std::vector<std::string> keys;
    for (const std::string& entry : settings::ListSectionEntries(file, Gbk("编辑框")))
        keys.push_back(entry.substr(0, entry.find('=')));
    std::vector<std::string> expected;
    for (form::ControlName box : form::EditBoxNames()) expected.push_back(Gbk(box));
    EXPECT_EQ(keys.size(), 28u);
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), Gbk("编辑框_帐号1")), 0);
}

TEST_F(RuleFileTest, EmptyBoxIsWrittenAsEmptyValueAndLoadingItLeavesTheBoxAlone) {
    const std::string file = ScratchFile("empty.ini");
    model_.SetText("编辑框1", "");
    model_.SetText("编辑框2", "kept");
    constexpr form::ControlName kSecondBox[] = {"编辑框2"};
    EXPECT_TRUE(SaveRuleFile(model_, file, kSecondBox));
    EXPECT_NE(ReadBytes(file).find(Gbk("编辑框1=") + "\r\n"), std::string::npos);

    form::MemoryControlModel other;
    other.SetText("编辑框1", "before");
    LoadRuleFile(other, file);
    EXPECT_EQ(other.Text("编辑框1"), "before");
}

TEST_F(RuleFileTest, SaveLeavesUnwrittenKeysAndOtherSectionsAsTheyWere) {
    const std::string file = ScratchFile("mixed.ini");
    WriteBytes(file, Gbk("[其他]\r\na=1\r\n[编辑框]\r\n编辑框5=old log\r\n未知=x\r\n"));
    model_.SetText("编辑框1", "new");
    EXPECT_TRUE(SaveRuleFile(model_, file, kExportExclusionList));
    EXPECT_EQ(settings::ReadValue(file, Gbk("其他"), "a"), "1");
    EXPECT_EQ(ReadKey(file, "编辑框5"), "old log");
    EXPECT_EQ(ReadKey(file, "未知"), "x");
    EXPECT_EQ(ReadKey(file, "编辑框1"), "new");
}

// Loading does not reset the model first: 编辑框1 has no key in the file and keeps its text, while
// 编辑框2 takes the value given there.
TEST_F(RuleFileTest, LoadIgnoresUnknownKeysAndKeepsBoxesOfAbsentKeys) {
    const std::string file = ScratchFile("partial.ini");
    WriteBytes(file, Gbk("[编辑框]\r\n编辑框99=x\r\n编辑框2=two\r\n编辑框_帐号1=account\r\n"));
    model_.SetText("编辑框1", "one");
    LoadRuleFile(model_, file);
    EXPECT_EQ(model_.Text("编辑框1"), "one");
    EXPECT_EQ(model_.Text("编辑框2"), "two");
    EXPECT_EQ(model_.Text("编辑框_帐号1"), "");  // a combo box, never part of a rule file
}

TEST_F(RuleFileTest, MissingFileLoadsNothing) {
    model_.SetText("编辑框1", "one");
    LoadRuleFile(model_, ScratchFile("nothing-here.ini"));
    LoadRuleFile(model_, ScratchFile("no-folder/nothing.ini"));
    EXPECT_EQ(model_.Text("编辑框1"), "one");
}

TEST_F(RuleFileTest, PasswordIsProtectedInTheFileAndRestoredOnLoad) {
    const std::string file = ScratchFile("password.ini");
    model_.SetText("编辑框_密码", "s3cret\"pw");
    EXPECT_TRUE(SaveRuleFile(model_, file));
    const std::string stored = ReadKey(file, "编辑框_密码");
    EXPECT_TRUE(settings::IsProtectedValue(stored));
    EXPECT_EQ(ReadBytes(file).find("s3cret"), std::string::npos);

    form::MemoryControlModel fresh;
    LoadRuleFile(fresh, file);
    EXPECT_EQ(fresh.Text("编辑框_密码"), "s3cret\"pw");
}

TEST_F(RuleFileTest, PasswordsOutsideCp936ComeBackAsTyped) {
    for (const std::string typed : {"pässwörd", "密码🔑", "a&b=c d"}) {
        const std::string file = ScratchFile("unicode-password.ini");
        model_.SetTextUtf8("编辑框_密码", typed);
        EXPECT_TRUE(SaveRuleFile(model_, file));
        EXPECT_TRUE(settings::IsProtectedValue(ReadKey(file, "编辑框_密码"))) << typed;

        form::MemoryControlModel fresh;
        LoadRuleFile(fresh, file);
        EXPECT_EQ(fresh.TextUtf8("编辑框_密码"), typed);
    }
}

TEST_F(RuleFileTest, EmptyPasswordStaysEmptyValue) {
    const std::string file = ScratchFile("nopassword.ini");
    EXPECT_TRUE(SaveRuleFile(model_, file));
    EXPECT_NE(ReadBytes(file).find(Gbk("编辑框_密码=") + "\r\n"), std::string::npos);
}

// A value without the protected prefix is the password itself, and its markers are decoded as in
// other boxes: plain#引号pw becomes plain"pw.
TEST_F(RuleFileTest, PlainPasswordValueLoadsAsIs) {
    const std::string file = ScratchFile("plain.ini");
    WriteBytes(file, Gbk("[编辑框]\r\n编辑框_密码=plain#引号pw\r\n"));
    LoadRuleFile(model_, file);
    EXPECT_EQ(model_.Text("编辑框_密码"), "plain\"pw");
}

// The prefix marks the value as protected, but AAAA is too short to be turned back. The load must
// skip this box alone, neither emptying it nor showing the raw value, and still set 编辑框1.
TEST_F(RuleFileTest, PasswordThatCannotBeTurnedBackLeavesTheBoxUnchanged) {
    const std::string file = ScratchFile("damaged.ini");
    WriteBytes(file, Gbk("[编辑框]\r\n编辑框_密码=") + std::string(settings::kProtectedPrefix) + "AAAA\r\n" +
                         Gbk("编辑框1=still loads\r\n"));
    model_.SetText("编辑框_密码", "typed");
    LoadRuleFile(model_, file);
    EXPECT_EQ(model_.Text("编辑框_密码"), "typed");
    EXPECT_EQ(model_.Text("编辑框1"), "still loads");
}

TEST_F(RuleFileTest, TheDefaultRuleFileLiesInTheDataFolderAndAnEmptyPathNamesNoFile) {
    ASSERT_FALSE(std::filesystem::exists(root_ / "run" / "data"));
    model_.SetText("编辑框1", "default");
    EXPECT_TRUE(SaveRuleFile(model_, DefaultFile()));
    EXPECT_EQ(ReadKey(DefaultRuleFile().string(), "编辑框1"), "default");

    form::MemoryControlModel fresh;
    LoadRuleFile(fresh, DefaultFile());
    EXPECT_EQ(fresh.Text("编辑框1"), "default");

    // In program text the empty path is no file: nothing is written or read.
    model_.SetText("编辑框1", "other");
    EXPECT_FALSE(SaveRuleFile(model_, ""));
    form::MemoryControlModel untouched;
    LoadRuleFile(untouched, "");
    EXPECT_EQ(untouched.Text("编辑框1"), form::MemoryControlModel().Text("编辑框1"));
    EXPECT_EQ(ReadKey(DefaultRuleFile().string(), "编辑框1"), "default");
}

TEST_F(RuleFileTest, DefaultRuleFilePathAndEnsureFolder) {
    EXPECT_EQ(DefaultRuleFilePath(folders_.data), (root_ / "run" / "data" / "setsoft.ini").string());
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "run" / "data"));

    const std::filesystem::path nested = root_ / "files" / "a" / "b" / "c";
    EXPECT_TRUE(EnsureFolder(nested.string()));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(EnsureFolder(nested.string() + "/"));
}

TEST_F(RuleFileTest, SaveIntoAFolderThatCannotBeMadeFailsAndChangesNothing) {
    WriteBytes(root_ / "files" / "plainfile", "x");
    model_.SetText("编辑框1", "lost");
    EXPECT_FALSE(SaveRuleFile(model_, ScratchFile("plainfile/rule.ini")));
    EXPECT_EQ(ReadBytes(root_ / "files" / "plainfile"), "x");
}

TEST(ListsTest, NamesOnlyTheBoxesGiven) {
    constexpr form::ControlName kBoxes[] = {"编辑框1", "编辑框_密码"};
    EXPECT_TRUE(Lists(kBoxes, "编辑框1"));
    EXPECT_TRUE(Lists(kBoxes, "编辑框_密码"));
    EXPECT_FALSE(Lists(kBoxes, "编辑框10"));
    EXPECT_FALSE(Lists({}, "编辑框1"));
}

}  // namespace
}  // namespace rules
