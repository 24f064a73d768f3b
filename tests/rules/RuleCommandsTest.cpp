/*
 * Drives the commands that export, import, save, load and clear a rule, through the events the
 * form would raise. Each test fills the boxes, queues a dialog answer where the command opens one,
 * raises the event, and then looks at the boxes, the recorded dialogs and messages, and the files
 * written. Two groups of boxes shape most expectations: the eight rule boxes, which are exported
 * and cleared, and the session boxes, which a saved configuration leaves empty and a load does not
 * touch. Answers have to be queued before the event, since the dialog opens while the handler
 * runs.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RulesTestEnvironment.h"
#include "form/ControlTable.h"
#include "rules/RuleCommands.h"
#include "rules/RuleFile.h"
#include "rules/RuleHandlers.h"
#include "settings/SettingsFile.h"
#include "text/EventHook.h"

namespace rules {
namespace {

using form::ControlEvent;
using testing::Gbk;
using testing::ReadBytes;
using testing::WriteBytes;

class RuleCommandsTest : public testing::RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        InstallRuleHandlers(model_, Files());
    }

    // Returns the keys in file order, so comparing the result checks order as well as presence.
    // Each entry is cut at its first "=", so a value that contains one does no harm.
    std::vector<std::string> KeysOf(const std::string& file) {
        std::vector<std::string> keys;
        for (const std::string& entry : settings::ListSectionEntries(file, Gbk("编辑框")))
            keys.push_back(entry.substr(0, entry.find('=')));
        return keys;
    }

    // Every edit box gets a text of its own, so a load shows which keys a file holds.
    void FillEveryEditBox(const std::string& prefix) {
        // With the prefix "t" the box 编辑框1 gets "t编辑框1" in GBK. No two boxes share a text, so a
        // value that lands in the wrong box is noticed.
        for (form::ControlName box : form::EditBoxNames()) model_.SetText(box, prefix + Gbk(box));
    }

    // The path of a configuration's rule file, as program text.
    std::string Configuration(std::string_view utf8Name) const {
        return Gbk((ConfigurationFolder() / utf8Name).string());
    }
};

TEST_F(RuleCommandsTest, ExportWritesExactlyTheEightRuleBoxes) {
    FillEveryEditBox("t");
    model_.SetText("编辑框10", Gbk("配置"));
    const std::string chosen = ScratchFile("exported.txt");
    AnswerDialogs(chosen);
    model_.Raise("按钮2", ControlEvent::Clicked);

    ASSERT_EQ(dialogsShown_.size(), 1u);
    EXPECT_EQ(dialogsShown_[0].name, "通用对话框1");
    EXPECT_TRUE(dialogsShown_[0].save);
    // The name proposed is the text of 编辑框10 with ".txt" added.
    EXPECT_EQ(dialogsShown_[0].proposedFileName, Gbk("配置.txt"));
    EXPECT_EQ(model_.Text("编辑框19"), chosen);

    // The order is that of the export, not that of the box numbers, and is part of what is
    // compared.
    std::vector<std::string> expected;
    for (const char* box :
         {"编辑框9", "编辑框8", "编辑框12", "编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框10"})
        expected.push_back(Gbk(box));
    EXPECT_EQ(KeysOf(chosen), expected);
}

TEST_F(RuleCommandsTest, CancelledExportWritesNothing) {
    model_.SetText("编辑框10", "name");
    model_.SetText("编辑框19", "earlier");
    AnswerDialogs(std::nullopt);
    model_.Raise("按钮2", ControlEvent::Clicked);
    EXPECT_EQ(model_.Text("编辑框19"), "earlier");
    // The proposal is set before the dialog opens and so remains after a cancel, while the path
    // box keeps its earlier text.
    EXPECT_EQ(model_.DialogFileName("通用对话框1"), "name.txt");
    // The folder of the configurations, the current directory and the default rule file are the
    // places where a cancelled export could have left something.
    EXPECT_FALSE(std::filesystem::exists(ConfigurationFolder() / "name.txt"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "current" / "name.txt"));
    EXPECT_FALSE(std::filesystem::exists(DefaultRuleFile()));
}

TEST_F(RuleCommandsTest, SaveConfigurationWritesAll28BoxesUnderTheBareName) {
    FillEveryEditBox("s");
    model_.SetText("编辑框10", Gbk("我的配置"));
    // This box is not among EditBoxNames, so its text must not appear in the file.
    model_.SetText("编辑框_帐号1", "account");
    model_.Raise("按钮12", ControlEvent::Clicked);

    const std::string file = Configuration("我的配置");
    std::vector<std::string> expected;
    for (form::ControlName box : form::EditBoxNames()) expected.push_back(Gbk(box));
    // The session boxes have their keys here too; it is their values that are left empty, as the
    // last check shows.
    EXPECT_EQ(KeysOf(file), expected);
    EXPECT_EQ(settings::ReadValue(file, Gbk("编辑框"), Gbk("编辑框17")), "s" + Gbk("编辑框17"));
    EXPECT_EQ(settings::ReadValue(file, Gbk("编辑框"), Gbk("编辑框_帐号1")), "");
    // The password, the write page's time and the queue belong to a session, not to a rule.
    for (const char* box : {"编辑框_密码", "编辑框_时间", "编辑框6"})
        EXPECT_EQ(settings::ReadValue(file, Gbk("编辑框"), Gbk(box)), "") << box;
}

TEST_F(RuleCommandsTest, SavedConfigurationImportsBackWithoutTheSessionBoxes) {
    FillEveryEditBox("c");
    model_.SetText("编辑框10", "cfg");
    model_.SetText("编辑框_密码", "pw 1");
    model_.Raise("按钮12", ControlEvent::Clicked);

    // A second form sharing the dialogs but starting with empty boxes, so each text it ends up
    // with was imported.
    form::MemoryControlModel other(dialogs_);
    InstallRuleHandlers(other, Files());
    AnswerDialogs(Configuration("cfg"));
    other.Raise("按钮4", ControlEvent::Clicked);
    for (form::ControlName box : form::EditBoxNames()) {
        // The session boxes were filled in the first form; they must arrive empty while every
        // other box matches.
        const bool session = Lists(kSessionBoxList, box);
        EXPECT_EQ(other.Text(box), session ? "" : model_.Text(box)) << box;
    }
}

// A configuration saved before the session boxes were left out still holds them; loading it keeps
// the window's own, and the next save empties them in the file.
TEST_F(RuleCommandsTest, OldConfigurationLeavesTheSessionBoxesAloneAndLosesThemAtItsNextSave) {
    const std::string file = Configuration("old");
    std::filesystem::create_directories(ConfigurationFolder());
    // Written by hand, because a save through the handlers would leave the session values empty.
    WriteBytes(file, Gbk("[编辑框]\r\n编辑框1=rule one\r\n编辑框7=http://blog.example\r\n"
                         "编辑框_密码=old password\r\n编辑框_时间=2020-01-01 08:00:00\r\n"
                         "编辑框6=http://old.example/1.html><br><\r\n"));
    // These texts differ from the ones in the file, and the empty queue box differs from its
    // stored list, so a load that touched any of the three would be seen.
    model_.SetText("编辑框_密码", "typed");
    model_.SetText("编辑框_时间", "2026-12-31 20:00:00");
    model_.SetText("编辑框6", "");
    const int row = model_.InsertRow("超级列表框2", -1);
    model_.SetCellText("超级列表框2", row, 0, "old");
    model_.SetSelectedRow("超级列表框2", row);
    model_.Raise("读取此配置", ControlEvent::MenuItemPicked);

    EXPECT_EQ(model_.Text("编辑框1"), "rule one");
    EXPECT_EQ(model_.Text("编辑框7"), "http://blog.example");
    EXPECT_EQ(model_.Text("编辑框_密码"), "typed");
    EXPECT_EQ(model_.Text("编辑框_时间"), "2026-12-31 20:00:00");
    EXPECT_EQ(model_.Text("编辑框6"), "");

    // Saving under the same name rewrites the loaded file, which is how the old password and the
    // other session values leave it.
    model_.SetText("编辑框10", "old");
    model_.Raise("按钮12", ControlEvent::Clicked);
    for (const char* box : {"编辑框_密码", "编辑框_时间", "编辑框6"})
        EXPECT_EQ(settings::ReadValue(file, Gbk("编辑框"), Gbk(box)), "") << box;
    EXPECT_EQ(settings::ReadValue(file, Gbk("编辑框"), Gbk("编辑框7")), "http://blog.example");
}

// An empty name does not count as a bad one: it stands for the default rule file.
TEST_F(RuleCommandsTest, SaveConfigurationWithEmptyNameWritesTheDefaultRuleFile) {
    model_.SetText("编辑框10", "");
    model_.SetText("编辑框1", "to default");
    model_.Raise("按钮12", ControlEvent::Clicked);
    EXPECT_EQ(settings::ReadValue(DefaultRuleFile().string(), Gbk("编辑框"), Gbk("编辑框1")), "to default");
}

// A save the user asked for that cannot be written says so, naming the file, and leaves what was
// there before; one that can be written says nothing.
TEST_F(RuleCommandsTest, EverySaveThatCannotBeWrittenSaysSo) {
    // One way to save: what to press, which file it writes, and the part of its name that the
    // error message has to contain.
    struct Case {
        const char* what;
        std::filesystem::path target;  // a folder put there cannot be replaced by a file
        std::function<void()> press;
        std::string named;
    };
    // The lambdas capture by reference, so the path has to live as long as the table of cases.
    const std::string exported = ScratchFile("exported.txt");
    const Case cases[] = {
        {"export", exported,
         [&] {
             AnswerDialogs(exported);
             model_.Raise("按钮2", ControlEvent::Clicked);
         },
         exported},
        {"configuration", ConfigurationFolder() / "blocked",
         [&] {
             model_.SetText("编辑框10", "blocked");
             model_.Raise("按钮12", ControlEvent::Clicked);
         },
         "blocked"},
        {"default rule file", DefaultRuleFile(),
         [&] {
             model_.SetText("编辑框10", "");
             model_.Raise("按钮12", ControlEvent::Clicked);
         },
         "data/setsoft.ini"},
        {"configuration list", ListFile(),
         [&] {
             // The list file is written by the press, not by the click, so this case raises only
             // LeftButtonDown.
             model_.SetText("编辑框10", "listed");
             model_.Raise("按钮12", ControlEvent::LeftButtonDown);
         },
         "baocun.ebb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops any answer left from the case before; the export case queues its own inside press.
        AnswerDialogs(std::nullopt);
        messagesShown_.clear();
        model_.SetText("编辑框1", "rule");
        // The first press runs with nothing in the way. It proves that the case really writes its
        // target and that a save that works shows no message.
        c.press();
        EXPECT_TRUE(std::filesystem::is_regular_file(c.target));
        EXPECT_TRUE(messagesShown_.empty()) << messagesShown_.front().text;

        std::filesystem::remove(c.target);
        // The inner folder keeps the target from being empty, so it cannot be removed by a plain
        // delete either. Its survival is checked at the end as a sign that the failed save
        // destroyed nothing.
        std::filesystem::create_directories(c.target / "in");
        messagesShown_.clear();
        c.press();
        // Exactly one message: a failure reported twice would be an error too.
        ASSERT_EQ(messagesShown_.size(), 1u);
        EXPECT_EQ(messagesShown_[0].icon, form::MessageIcon::Error);
        EXPECT_NE(messagesShown_[0].text.find(c.named), std::string::npos) << messagesShown_[0].text;
        EXPECT_TRUE(std::filesystem::exists(c.target / "in"));
    }
}

// Names that are not plain file names read and write nothing; the only file the press touches is
// the list file in the current directory.
class NotAPlainNameTest : public RuleCommandsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(NotAPlainNameTest, SavesNothingAndLoadsNothing) {
    const std::string name = GetParam();
    // A real rule file outside the configuration folder with a text of its own, so that both
    // writing over it and loading from it would show.
    const std::filesystem::path outside = root_ / "files" / "outside.ini";
    WriteBytes(outside, Gbk("[编辑框]\r\n编辑框1=from outside\r\n"));
    // A folder named "€", where a name whose "/" follows the byte 0x80 would lead.
    std::filesystem::create_directory(root_ / "current" / "\xE2\x82\xAC");

    model_.SetText("编辑框10", name);
    model_.SetText("编辑框1", "secret rule");
    model_.Raise("按钮12", ControlEvent::Clicked);
    EXPECT_EQ(settings::ReadValue(outside.string(), Gbk("编辑框"), Gbk("编辑框1")), "from outside");
    // A refused name does not fall back to the default rule file, as an empty name does.
    EXPECT_FALSE(std::filesystem::exists(DefaultRuleFile()));
    // The refused save may or may not have created the folder; what counts is that it holds no
    // file.
    EXPECT_TRUE(!std::filesystem::exists(ConfigurationFolder()) ||
                std::filesystem::is_empty(ConfigurationFolder()));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_ / "current"))
        EXPECT_TRUE(entry.is_directory()) << "written: " << entry.path();

    // The list row named so loads nothing either.
    int row = model_.InsertRow("超级列表框2", -1);
    model_.SetCellText("超级列表框2", row, 0, name);
    model_.SetSelectedRow("超级列表框2", row);
    model_.Raise("读取此配置", ControlEvent::MenuItemPicked);
    // The box held "secret rule" until now. Empty means that the command cleared the rule boxes
    // and then loaded neither the outside file nor the default one.
    EXPECT_EQ(model_.Text("编辑框1"), "");
}

// The list covers parent paths, both kinds of slash, the two dot names and names made of blanks.
// The last string needs its length 16, three letters, the zero byte and twelve more, or it would
// end at the zero and become the plain name "cfg".
INSTANTIATE_TEST_SUITE_P(Names, NotAPlainNameTest,
                         ::testing::Values("../files/outside.ini", "files/outside.ini",
                                           "..\\files\\outside.ini", "a\\b", ".", "..", "   ", " ..", "\t",
                                           // Neither hides its "/": 0x80 is a character of its own
                                           // (€), and the file system ends a name at a zero byte.
                                           "\x80/outside.ini", std::string("cfg\0/outside.ini", 16)));

// Dots and blanks are not refused as such: "..." and ".hidden" pass, while "." and ".." lead to
// folders and do not.
TEST(PlainConfigurationNameTest, AcceptsOrdinaryNames) {
    for (const std::string& name : {std::string("a"), Gbk("配置"), std::string(" lead"), std::string("a.b"),
                                    std::string("..."), std::string(".hidden"), std::string("trail ")})
        EXPECT_TRUE(IsPlainConfigurationName(name)) << name;
    // Empty is not plain; the save command handles it on its own by choosing the default rule
    // file.
    EXPECT_FALSE(IsPlainConfigurationName(""));
    // 0x81 0x5C is one character whose second byte is "\": still a plain name.
    EXPECT_TRUE(IsPlainConfigurationName("a\x81\x5C"));
}

TEST_F(RuleCommandsTest, NameWithLeadingBlanksIsWrittenButNotFoundAgain) {
    model_.SetText("编辑框10", "  spaced");
    model_.SetText("编辑框1", "rule");
    model_.Raise("按钮12", ControlEvent::LeftButtonDown);
    model_.Raise("按钮12", ControlEvent::Clicked);
    // The file name keeps both blanks, and so does the list row checked below.
    EXPECT_TRUE(std::filesystem::exists(Configuration("  spaced")));

    model_.SetSelectedRow("超级列表框2", 0);
    ASSERT_EQ(model_.CellText("超级列表框2", 0, 0), "  spaced");
    model_.Raise("读取此配置", ControlEvent::MenuItemPicked);
    // The box went from "rule" to empty: the boxes were cleared, but nothing was loaded for this
    // name.
    EXPECT_EQ(model_.Text("编辑框1"), "");
}

TEST_F(RuleCommandsTest, ClearEmptiesTheEightRuleBoxesAndKeepsTheRest) {
    FillEveryEditBox("k");
    model_.SetText("编辑框_帐号1", "account");
    model_.Raise("按钮7", ControlEvent::Clicked);

    const std::vector<form::ControlName> cleared = {"编辑框1", "编辑框2", "编辑框3",  "编辑框4",
                                                    "编辑框8", "编辑框9", "编辑框10", "编辑框12"};
    for (form::ControlName box : cleared) EXPECT_EQ(model_.Text(box), "") << box;
    // The blog's address and password, the write page's time, the prefix and the log among them.
    for (form::ControlName box : form::EditBoxNames()) {
        // The rest of the boxes are checked against the text they were filled with, so clearing
        // one box too many fails as surely as clearing one too few.
        if (std::find(cleared.begin(), cleared.end(), box) == cleared.end()) {
            EXPECT_EQ(model_.Text(box), "k" + Gbk(box)) << box;
        }
    }
    EXPECT_EQ(model_.Text("编辑框_帐号1"), "account");
}

TEST_F(RuleCommandsTest, ImportCancelledBeforeAnyImportLoadsTheDefaultRuleFile) {
    model_.SetText("编辑框1", "default rule");
    EXPECT_TRUE(SaveRuleFile(model_, DefaultFile()));
    // Differs from the text in the default file, so the box tells whether the cancelled import
    // loaded anything.
    model_.SetText("编辑框1", "typed");

    AnswerDialogs(std::nullopt);
    model_.Raise("按钮4", ControlEvent::Clicked);
    ASSERT_EQ(dialogsShown_.size(), 1u);
    EXPECT_EQ(dialogsShown_[0].name, "通用对话框2");
    EXPECT_FALSE(dialogsShown_[0].save);
    EXPECT_EQ(model_.Text("编辑框20"), "");
    // Cancelling does not leave the boxes alone: with no file imported before, the default rule
    // file is loaded over what was typed.
    EXPECT_EQ(model_.Text("编辑框1"), "default rule");
}

TEST_F(RuleCommandsTest, ImportCancelledAfterAnImportLoadsThatFileAgain) {
    const std::string imported = ScratchFile("imported.txt");
    WriteBytes(imported, Gbk("[编辑框]\r\n编辑框1=imported rule\r\n"));
    // The default file exists as well, with another text, so the second cancel shows which of the
    // two files is preferred.
    model_.SetText("编辑框1", "default rule");
    EXPECT_TRUE(SaveRuleFile(model_, DefaultFile()));

    AnswerDialogs(imported);
    model_.Raise("按钮4", ControlEvent::Clicked);
    EXPECT_EQ(model_.Text("编辑框1"), "imported rule");

    model_.SetText("编辑框1", "typed");
    // The path box is emptied, yet the cancelled import finds the file again and fills the box.
    // The last imported path must therefore be remembered apart from the box.
    model_.SetText("编辑框20", "");
    AnswerDialogs(std::nullopt);
    model_.Raise("按钮4", ControlEvent::Clicked);
    ASSERT_EQ(dialogsShown_.size(), 1u);
    EXPECT_EQ(dialogsShown_[0].proposedFileName, imported);  // the dialog offers the last file
    EXPECT_EQ(model_.Text("编辑框20"), imported);
    EXPECT_EQ(model_.Text("编辑框1"), "imported rule");
}

TEST_F(RuleCommandsTest, LoadConfigurationWithNoCurrentRowClearsThenLoadsTheDefault) {
    model_.SetText("编辑框2", "default two");
    model_.SetText("编辑框1", "");
    constexpr form::ControlName kFirstBox[] = {"编辑框1"};
    EXPECT_TRUE(SaveRuleFile(model_, DefaultFile(), kFirstBox));  // the default file has no text for 编辑框1

    model_.SetText("编辑框1", "typed one");
    model_.SetText("编辑框2", "typed two");
    model_.SetText("编辑框6", "queue");
    // No row was selected, so the command takes the default rule file after clearing.
    model_.Raise("读取此配置", ControlEvent::MenuItemPicked);
    EXPECT_EQ(model_.Text("编辑框1"), "");  // cleared, and nothing loaded over it
    EXPECT_EQ(model_.Text("编辑框2"), "default two");
    // The default file was saved while this box was empty. Its text survives because the box is
    // neither one of the eight cleared nor loaded from a rule file.
    EXPECT_EQ(model_.Text("编辑框6"), "queue");
}

TEST_F(RuleCommandsTest, LoadConfigurationLoadsTheCurrentRowAfterClearing) {
    model_.SetText("编辑框1", "one of a");
    model_.SetText("编辑框2", "");
    model_.SetText("编辑框10", "a");
    model_.Raise("按钮12", ControlEvent::LeftButtonDown);
    model_.Raise("按钮12", ControlEvent::Clicked);
    model_.SetText("编辑框10", "b");
    // 编辑框2 is empty in "a" and filled in "b", so loading "a" while the text of "b" is on screen
    // would reveal anything carried over.
    model_.SetText("编辑框2", "two of b");
    model_.Raise("按钮12", ControlEvent::LeftButtonDown);
    model_.Raise("按钮12", ControlEvent::Clicked);
    // Each press added one row, "a" at 0 and "b" at 1; the selection below relies on it.
    ASSERT_EQ(model_.RowCount("超级列表框2"), 2);

    model_.SetSelectedRow("超级列表框2", 0);
    model_.Raise("读取此配置", ControlEvent::MenuItemPicked);
    // The name box is saved with the others, so loading a configuration also brings back its own
    // name.
    EXPECT_EQ(model_.Text("编辑框10"), "a");
    EXPECT_EQ(model_.Text("编辑框1"), "one of a");
    EXPECT_EQ(model_.Text("编辑框2"), "");  // b's text was cleared, and a holds an empty value
}

TEST_F(RuleCommandsTest, LoadConfigurationServesWindowEventsDuringItsPause) {
    int served = 0;
    text::InstallEventHook([&served] { ++served; });
    model_.Raise("读取此配置", ControlEvent::MenuItemPicked);
    // The hook refers to the local counter and has to go before the test returns.
    text::InstallEventHook({});
    // At least one call shows that the load lets the window handle events while it waits; the
    // exact number is left open.
    EXPECT_GT(served, 0);
}

}  // namespace
}  // namespace rules
