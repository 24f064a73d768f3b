/*
 * Checks the configuration list from both ends: the byte format of its file, and the handlers that
 * keep the list control and that file in step. The format tests call WriteListFile, ReadListFile
 * and ListFileDamage directly, while the handler tests raise the events of a press, a click or a
 * menu pick and then compare the rows shown with the bytes on disk. Expected bytes are put
 * together by hand or taken from kept fixtures, so the writer is not measured against itself. The
 * model and the list file live through a whole test, so the order of writes, inserted rows and
 * events decides what each check proves.
 */
#include <string>
#include <vector>

#include "RulesTestEnvironment.h"
#include "rules/ConfigListCommands.h"
#include "rules/ConfigListFile.h"
#include "rules/ListViewReader.h"
#include "rules/RuleHandlers.h"
#include "settings/SettingsFile.h"
#include "support/FailingFiles.h"
#include "text/EventHook.h"

namespace rules {
namespace {

using form::ControlEvent;
using testing::Gbk;
using testing::ReadBytes;
using testing::WriteBytes;

// Control names are passed as they stand in the source, while cell texts holding Chinese go
// through Gbk first, because the file stores those bytes as they are.
constexpr std::string_view kList = "超级列表框2";

class ConfigListTest : public testing::RulesTest {
protected:
    void TearDown() override {
        // The hook is global, and a test may install one that captures its own locals. Clearing it
        // here, before the base class tears down, keeps a later test from calling into a stack
        // frame that is gone, even if the test ended early.
        text::InstallEventHook({});
        RulesTest::TearDown();
    }

    void AddRows(form::ControlModel& model, const std::vector<std::string>& names) {
        // InsertRow with -1 appends and returns the new row's index, so the names end up in the
        // order given.
        for (const std::string& name : names) model.SetCellText(kList, model.InsertRow(kList, -1), 0, name);
    }

    std::vector<std::string> Rows(form::ControlModel& model, form::ControlName list = kList, int column = 0) {
        std::vector<std::string> rows;
        for (int row = 0; row < model.RowCount(list); ++row)
            rows.push_back(model.CellText(list, row, column));
        return rows;
    }

    // One row record: the kind byte 0, eight 0xFF bytes, eight zero bytes, the name, and two zero
    // bytes, the first ending the name and the second ending an empty second text. That is 19
    // bytes around the name, so "ab" gives 21.
    static std::string RowRecord(std::string_view name) {
        // The length 9 is spelled out because the literal begins with a zero byte; without it the
        // string would come out empty.
        return std::string("\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9) + std::string(8, '\0') +
               std::string(name) + std::string(2, '\0');
    }
};

TEST_F(ConfigListTest, OneRowNamedPeizhiGivesThe23ByteFile) {
    AddRows(model_, {Gbk("配置")});
    EXPECT_TRUE(WriteListFile(model_, kList, "baocun.ebb"));
    const std::string written = ReadBytes(ListFile());
    // Nine leading bytes, eight zeros, four bytes for two GBK characters and two closing zeros
    // make 23.
    EXPECT_EQ(written.size(), 23u);
    EXPECT_EQ(written, testing::Fixture("one-row.ebb"));

    // A second model, so the row can only have come from the file.
    form::MemoryControlModel fresh;
    ReadListFile(fresh, kList, "baocun.ebb");
    EXPECT_EQ(Rows(fresh), std::vector<std::string>{Gbk("配置")});
}

TEST_F(ConfigListTest, EmptyListGivesEmptyFileAndEmptyOrMissingFileGivesEmptyList) {
    // The file starts with a record in it, so an empty result shows that writing an empty list
    // replaces the contents and does not skip the write.
    WriteBytes(ListFile(), RowRecord("old"));
    EXPECT_TRUE(WriteListFile(model_, kList, "baocun.ebb"));
    EXPECT_TRUE(std::filesystem::exists(ListFile()));
    EXPECT_EQ(ReadBytes(ListFile()), "");

    // Rows are put in first: a count of 0 then proves that reading clears the list even when there
    // is nothing to load.
    AddRows(model_, {"a", "b"});
    ReadListFile(model_, kList, "baocun.ebb");
    EXPECT_EQ(model_.RowCount(kList), 0);

    AddRows(model_, {"a"});
    std::filesystem::remove(ListFile());
    ReadListFile(model_, kList, "baocun.ebb");
    EXPECT_EQ(model_.RowCount(kList), 0);
}

TEST_F(ConfigListTest, TruncatedFileLoadsTheWholeRecordsBeforeItsEnd) {
    WriteBytes(ListFile(), testing::Fixture("truncated.ebb"));
    ReadListFile(model_, kList, "baocun.ebb");
    // What follows the second whole record is dropped without leaving a partial or blank row.
    EXPECT_EQ(Rows(model_), (std::vector<std::string>{"first", Gbk("第二")}));
}

TEST_F(ConfigListTest, EveryCutOfAFileLoadsOnlyTheRecordsItHoldsWhole) {
    // The records take 21 and 23 bytes, so cuts 0 to 20 must give no row, 21 to 43 the first row,
    // and 44 both.
    const std::string whole = RowRecord("ab") + RowRecord(Gbk("配置"));
    const size_t firstEnd = RowRecord("ab").size();
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        // A buffer of exactly the cut bytes, so a read past its end shows up under the sanitizers.
        WriteBytes(ListFile(), whole.substr(0, cut));
        // The model is not emptied between cuts; the comparison holds only because each read
        // replaces the rows of the one before.
        ReadListFile(model_, kList, "baocun.ebb");
        std::vector<std::string> expected;
        if (cut >= firstEnd) expected.push_back("ab");
        if (cut == whole.size()) expected.push_back(Gbk("配置"));
        EXPECT_EQ(Rows(model_), expected) << "cut at " << cut;
    }
}

// Only a list that ends with a whole record of a known kind is whole; a missing or empty one is fine.
TEST_F(ConfigListTest, DamagedListFilesAreToldApart) {
    const std::string row = RowRecord("ab");
    // Column and row records share one layout and differ in the kind byte, so changing byte 0 is
    // enough to turn one into the other.
    std::string column = RowRecord("c");
    column[0] = '\1';
    std::string unknownKind = RowRecord("x");
    // The record is complete apart from its kind, so nothing but the kind can make the file count
    // as damaged.
    unknownKind[0] = '\7';
    const struct {
        const char* what;
        std::optional<std::string> bytes;  // nullopt: no file
        bool damaged;
    } cases[] = {
        {"no file", std::nullopt, false},
        {"empty", "", false},
        {"rows and columns", row + column + row, false},
        {"cut inside the last record", row + row.substr(0, row.size() - 1), true},
        {"cut inside the header", row.substr(0, 5), true},
        {"a record of no known kind", row + unknownKind, true},
    };
    for (const auto& c : cases) {
        // Removing a file that is not there returns false without throwing, so the first pass
        // needs no special case.
        std::filesystem::remove(ListFile());
        if (c.bytes) WriteBytes(ListFile(), *c.bytes);
        EXPECT_EQ(!ListFileDamage("baocun.ebb").empty(), c.damaged) << c.what;
        if (c.bytes) {
            // Looking for damage must leave the bytes as they were, damaged or not.
            EXPECT_EQ(ReadBytes(ListFile()), *c.bytes) << c.what;
        }
    }
    std::filesystem::remove(ListFile());
    // A folder in the file's place exists but cannot be read as a file, and gets a message of its
    // own, unlike the missing file, which counts as undamaged.
    std::filesystem::create_directory(ListFile());
    EXPECT_EQ(ListFileDamage("baocun.ebb"), "无法读取");
}

// A row with three cells becomes one row record followed by two column records, in column order.
TEST_F(ConfigListTest, FurtherColumnsTravelAsColumnRecords) {
    constexpr std::string_view kArticles = "超级列表框1";
    for (int i = 0; i < 2; ++i) {
        int row = model_.InsertRow(kArticles, -1);
        model_.SetCellText(kArticles, row, 0, std::to_string(i + 1));
        model_.SetCellText(kArticles, row, 1, "title" + std::to_string(i));
        // An empty cell still gets its own 19-byte record.
        model_.SetCellText(kArticles, row, 2, "");
    }
    ASSERT_TRUE(WriteListFile(model_, kArticles, "articles.ebb"));
    const std::string bytes = ReadBytes(root_ / "current" / "articles.ebb");
    // The three records take 20, 25 and 19 bytes, 64 for the row. Two rows must give exactly 128,
    // which leaves no room for a header, a row count or a trailer.
    const std::string expectedFirstRow =
        RowRecord("1") + std::string("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9) + std::string(8, '\0') +
        "title0" + std::string(2, '\0') + std::string("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9) +
        std::string(8, '\0') + std::string(2, '\0');
    EXPECT_EQ(bytes.substr(0, expectedFirstRow.size()), expectedFirstRow);
    EXPECT_EQ(bytes.size(), 2 * expectedFirstRow.size());

    form::MemoryControlModel fresh;
    ReadListFile(fresh, kArticles, "articles.ebb");
    EXPECT_EQ(Rows(fresh, kArticles, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Rows(fresh, kArticles, 1), (std::vector<std::string>{"title0", "title1"}));
}

TEST_F(ConfigListTest, ReadingSkipsTheSecondTextAndColumnRecordsWithoutARow) {
    // This column record comes before any row record, so there is no row it could belong to.
    std::string column = std::string("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9) + std::string(8, '\0') + "c" +
                         std::string(2, '\0');
    std::string withSecondText = RowRecord("row");
    // Inserting one byte before the end puts the text between the two closing zeros, where the
    // second text of the record sits. The reader has to step over it to find "next" at the right
    // offset.
    withSecondText.insert(withSecondText.size() - 1, "second");
    WriteBytes(ListFile(), column + withSecondText + RowRecord("next"));
    ReadListFile(model_, kList, "baocun.ebb");
    EXPECT_EQ(Rows(model_), (std::vector<std::string>{"row", "next"}));
}

TEST_F(ConfigListTest, ReaderAttachesOnlyToListViews) {
    ListViewReader reader(model_);
    // A name the form does not have does not compile.
    const form::ControlName notLists[] = {"编辑框1", "按钮12", "组合框_分类"};
    for (form::ControlName notAList : notLists) {
        EXPECT_FALSE(reader.Attach(notAList)) << notAList;
        EXPECT_EQ(reader.RowCount(), 0);
    }
    EXPECT_TRUE(reader.Attach(kList));
    EXPECT_EQ(reader.ColumnCount(), 1);

    // Not attached, the writer writes an empty file.
    WriteBytes(ListFile(), RowRecord("old"));
    // True here means that the file was written, not that the control was a list; the old record
    // is gone all the same.
    EXPECT_TRUE(WriteListFile(model_, "编辑框1", "baocun.ebb"));
    EXPECT_EQ(ReadBytes(ListFile()), "");
}

TEST_F(ConfigListTest, CellTextsAreCutTo259BytesOfWholeCharacters) {
    const std::string ascii(300, 'n');
    // After "ab" the two-byte characters start at even offsets, so 259 bytes would end on the
    // first byte of a character. The cut falls back to 258, which is "ab" and 128 characters.
    std::string chinese = "ab";
    while (chinese.size() < 300) chinese += Gbk("配");  // 259 would end inside a character
    // The explicit length 9 carries the zero byte into the cell; the reader's text then ends at
    // it, giving "zero".
    AddRows(model_, {ascii, chinese, "short", std::string("zero\0byte", 9)});

    ListViewReader reader(model_);
    ASSERT_TRUE(reader.Attach(kList));
    EXPECT_EQ(reader.RowCount(), 4);
    EXPECT_EQ(reader.CellText(0, 0), ascii.substr(0, 259));
    EXPECT_EQ(reader.CellText(1, 0), chinese.substr(0, 258));
    EXPECT_EQ(reader.CellText(2, 0), "short");
    EXPECT_EQ(reader.CellText(3, 0), "zero");
    EXPECT_EQ(reader.CellImage(0, 0), -1);
    EXPECT_EQ(reader.RowData(0), 0);
}

// The list file is read when the window opens, so saving after a restart keeps the older names.
TEST_F(ConfigListTest, OpeningListsTheSavedNamesAndPressAndClickAddToThem) {
    WriteBytes(ListFile(), RowRecord("from an earlier run"));
    InstallRuleHandlers(model_, Files());
    LoadConfigurationNames(model_);
    EXPECT_EQ(Rows(model_), std::vector<std::string>{"from an earlier run"});

    const std::string longName(300, 'L');
    // A repeated name, an empty one and an overlong one each get a row: the press does not filter
    // names for the list.
    for (const std::string& name : {std::string("a"), std::string("a"), std::string(""), longName}) {
        model_.SetText("编辑框10", name);
        // The press appends the row and writes the list file; the click then saves the rule file
        // and reads the list back. The long name is therefore shown at the 259 bytes that reached
        // the file.
        model_.Raise("按钮12", ControlEvent::LeftButtonDown);
        model_.Raise("按钮12", ControlEvent::Clicked);
    }
    const std::vector<std::string> expected = {"from an earlier run", "a", "a", "", longName.substr(0, 259)};
    EXPECT_EQ(Rows(model_), expected);
    EXPECT_EQ(model_.SelectedRow(kList), -1);
    std::string file;
    for (const std::string& name : expected) file += RowRecord(name);
    EXPECT_EQ(ReadBytes(ListFile()), file);
}

TEST_F(ConfigListTest, OpeningWithoutAListFileShowsAnEmptyListAndWritesNothing) {
    LoadConfigurationNames(model_);
    EXPECT_EQ(model_.RowCount(kList), 0);
    // Opening only reads, so a missing file must not be created on the way.
    EXPECT_FALSE(std::filesystem::exists(ListFile()));
}

// A press whose button is released elsewhere gives no click. The list and its file already hold
// the name then, but the rule file is the click's work.
TEST_F(ConfigListTest, PressWithoutClickAddsTheRowButSavesNoRuleFile) {
    InstallRuleHandlers(model_, Files());
    model_.SetText("编辑框10", "dragged");
    model_.Raise("按钮12", ControlEvent::LeftButtonDown);
    EXPECT_EQ(Rows(model_), std::vector<std::string>{"dragged"});
    EXPECT_EQ(ReadBytes(ListFile()), RowRecord("dragged"));
    EXPECT_FALSE(std::filesystem::exists(ConfigurationFolder() / "dragged"));
}

TEST_F(ConfigListTest, KeyboardClickSavesAndRereadsWithoutAddingARow) {
    InstallRuleHandlers(model_, Files());
    WriteBytes(ListFile(), RowRecord("listed"));
    // Screen and file differ on purpose: the click reads the list from the file, so this unsaved
    // row disappears, and "keyboard" gets a rule file but no row.
    AddRows(model_, {"shown only"});
    model_.SetText("编辑框10", "keyboard");
    model_.Raise("按钮12", ControlEvent::Clicked);
    EXPECT_EQ(Rows(model_), std::vector<std::string>{"listed"});
    EXPECT_EQ(ReadBytes(ListFile()), RowRecord("listed"));
    EXPECT_TRUE(std::filesystem::exists(ConfigurationFolder() / "keyboard"));
}

TEST_F(ConfigListTest, UnwritableListFileKeepsTheOldFileAndTheClickShowsIt) {
    // Replacing the list file fails at its rename step. The handlers are given only a pointer to
    // this object, so it has to outlive the last event raised.
    const test_support::FailingFiles crashBeforeRename(test_support::ReplaceStep::Rename);
    InstallRuleHandlers(model_, {.dataFolder = folders_.data, .listFiles = &crashBeforeRename});
    WriteBytes(ListFile(), RowRecord("old"));
    model_.SetText("编辑框10", "new");
    model_.Raise("按钮12", ControlEvent::LeftButtonDown);
    // The press has added "new" to the rows shown, yet the file keeps its old bytes; the click
    // below brings the screen back in line with the file.
    EXPECT_EQ(ReadBytes(ListFile()), RowRecord("old"));
    model_.Raise("按钮12", ControlEvent::Clicked);
    EXPECT_EQ(Rows(model_), std::vector<std::string>{"old"});
}

TEST_F(ConfigListTest, DeleteRemovesTheCurrentRowAndEveryEmptyRow) {
    InstallRuleHandlers(model_, Files());
    AddRows(model_, {"keep1", "", "gone", "keep2"});
    // Index 2 counts the blank row at 1. If the blank went first and the index were used
    // unchanged, "keep2" would be deleted in place of "gone".
    model_.SetSelectedRow(kList, 2);
    model_.Raise("删除此配置", ControlEvent::MenuItemPicked);
    EXPECT_EQ(Rows(model_), (std::vector<std::string>{"keep1", "keep2"}));
    EXPECT_EQ(ReadBytes(ListFile()), RowRecord("keep1") + RowRecord("keep2"));
}

TEST_F(ConfigListTest, DeleteWithNoRowSelectedStillDropsEmptyRowsAndRewritesTheFile) {
    InstallRuleHandlers(model_, Files());
    WriteBytes(ListFile(), RowRecord("stale"));
    // Blanks at both ends check that the walk neither skips the row after a removal nor stops
    // before the last one.
    AddRows(model_, {"", "x", ""});
    model_.Raise("删除此配置", ControlEvent::MenuItemPicked);
    EXPECT_EQ(Rows(model_), std::vector<std::string>{"x"});
    EXPECT_EQ(ReadBytes(ListFile()), RowRecord("x"));
}

TEST_F(ConfigListTest, DeleteBeforeAnythingWasSavedWritesAnEmptyFile) {
    InstallRuleHandlers(model_, Files());
    // The list shown is empty while the file is not; deleting writes the rows shown, so the stale
    // record goes.
    WriteBytes(ListFile(), RowRecord("stale"));
    model_.Raise("删除此配置", ControlEvent::MenuItemPicked);
    EXPECT_TRUE(std::filesystem::exists(ListFile()));
    EXPECT_EQ(ReadBytes(ListFile()), "");
}

TEST_F(ConfigListTest, RowsChangedDuringTheWalkAreReadAfresh) {
    InstallRuleHandlers(model_, Files());
    AddRows(model_, {"a", "", "b"});
    // While the walk pauses after its first row, another command empties the list.
    int served = 0;
    // The hook runs inside the handler's pauses, and only its first call empties the list. The
    // walk must then ask for the rows again, since indexes or a count taken earlier would point at
    // rows that are gone.
    text::InstallEventHook([this, &served] {
        if (served++ == 0) model_.DeleteAllRows(kList);
    });
    model_.Raise("删除此配置", ControlEvent::MenuItemPicked);
    text::InstallEventHook({});
    EXPECT_GT(served, 0);
    EXPECT_EQ(model_.RowCount(kList), 0);
    EXPECT_EQ(ReadBytes(ListFile()), "");
}

TEST_F(ConfigListTest, RuleFileOfADeletedConfigurationStays) {
    InstallRuleHandlers(model_, Files());
    model_.SetText("编辑框10", "kept file");
    model_.Raise("按钮12", ControlEvent::LeftButtonDown);
    model_.Raise("按钮12", ControlEvent::Clicked);
    // Row 0 is the one the press added.
    model_.SetSelectedRow(kList, 0);
    model_.Raise("删除此配置", ControlEvent::MenuItemPicked);
    EXPECT_EQ(model_.RowCount(kList), 0);
    // Deleting touches the list and its file only, never the rule file of that name.
    EXPECT_TRUE(std::filesystem::exists(ConfigurationFolder() / "kept file"));
}

}  // namespace
}  // namespace rules
