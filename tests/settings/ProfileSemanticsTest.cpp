// One row per case of the settings-file behaviour that files exchanged with Windows programs rely on
// where the basic rules are silent.

#include <optional>
#include <string>

#include "TempHome.h"
#include "settings/SettingsFile.h"

namespace settings {
namespace {

using namespace std::string_literals;

// Selects the function a row exercises: Read calls ReadValue, List calls ListSection and Write
// calls WriteValue. Each row of kCases supplies the bytes of a file, one such request and the
// exact result, so a new case needs only a new row.
enum class Op { Read, List, Write };

// Rows are initialized by position, so reordering these members would shift the values in the
// table. Members an operation does not use are left empty: value for a read, key and value for a
// list.
struct ProfileCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // An empty string is a file of no bytes, which differs from nullopt. A write to either yields
    // just the new header and its entry, as NewSectionInEmptyFile and MissingFileCreated show.
    std::optional<std::string> file;  // nullopt: the file does not exist
    Op op;
    // Given as the caller would pass it, blanks and control characters around it included: space,
    // 01, tab, s, space, tab still finds [s]. ASCII case is ignored, but not in the second byte of
    // a double-byte character, so B0 61 does not find [B0 41].
    std::string section;
    // Matched by the same rules as the section, and the first match wins. With k=1 followed by
    // K=2, reading k gives 1, while writing X to K gives k=X and leaves K=2 alone; the replaced
    // line keeps the file's spelling of the key.
    std::string key;
    // Written exactly as given: " new " is stored with both blanks. A read trims blanks around a
    // value, so they come back only if the value is wrapped in quotes, as in
    // BlanksInsideQuotesKept.
    std::string value;
    // In a list each entry ends with one zero byte and no extra zero closes the block, so these
    // literals need the s suffix to keep their zeros. Blanks around the equals sign go but quotes
    // stay: k = "a" lists as k="a", though a read of k gives a.
    std::string expected;  // read: the value; list: the block; write: the whole file afterwards
};

// clang-format off
const ProfileCase kCases[] = {
    // Lines
    {"LoneLfEndsLine", "[s]\nk1=a\nk2=b"s, Op::Read, "s", "k1", "", "a"},
    {"LoneCrEndsLine", "[s]\rk1=a\rk2=b"s, Op::Read, "s", "k1", "", "a"},
    {"LastLineWithoutLineEnd", "[s]\r\nk1=a\r\nk2=b"s, Op::Read, "s", "k2", "", "b"},
    {"WriteKeepsOtherLineEndsByteForByte", "[s]\r\na=1\nb=2\r;c\r\n\r\n"s, Op::Write, "s", "b", "X",
     "[s]\r\na=1\nb=X\r;c\r\n\r\n"},
    {"WriteAddsLineEndBeforeAppendingToLastLine", "[s]\r\na=1"s, Op::Write, "s", "b", "2", "[s]\r\na=1\r\nb=2\r\n"},
    {"TrimmedBlanksAroundKeyAndValue", "[s]\r\n \t\vk\f\x1A= \t v\x1A \r\n"s, Op::Read, "s", "k", "", "v"},
    // A1 A1 is the full-width space: it is text, not a blank.
    {"FullWidthSpaceNotTrimmed", "[s]\r\nk=\xA1\xA1v\xA1\xA1\r\n"s, Op::Read, "s", "k", "", "\xA1\xA1v\xA1\xA1"},
    {"OtherControlCharactersNotTrimmed", "[s]\r\nk=\x01v\x1F\r\n"s, Op::Read, "s", "k", "", "\x01v\x1F"},
    {"BlanksInsideBracketsTrimmed", "[\t s \x1A]\r\nk=v\r\n"s, Op::Read, "s", "k", "", "v"},
    {"BlankLinesIgnoredOnRead", "[s]\r\n\r\n \t \r\nk=v\r\n\r\n"s, Op::List, "s", "", "", "k=v\0"s},
    {"CommentIsNoEntryForRead", "[s]\r\n;k=v\r\n"s, Op::Read, "s", "k", "", ""},
    {"CommentAfterBlanksIsNoEntryForRead", "[s]\r\n  ;k=v\r\n"s, Op::Read, "s", ";k", "", ""},
    {"CommentNotListedHashIsNotSpecial", "[s]\r\n;a=1\r\n#b=2\r\n"s, Op::List, "s", "", "", "#b=2\0"s},
    {"HashKeyReads", "[s]\r\n#b=2\r\n"s, Op::Read, "s", "#b", "", "2"},
    {"CommentKeptOnWrite", "[s]\r\nk=1\r\n;note\r\n"s, Op::Write, "s", "k", "2", "[s]\r\nk=2\r\n;note\r\n"},
    {"LineWithoutEqualsListedBare", "[s]\r\nname1=a\r\nname3\r\nname4=b\r\n"s, Op::List, "s", "", "",
     "name1=a\0name3\0name4=b\0"s},
    {"LineWithoutEqualsReadsEmpty", "[s]\r\nname3\r\nname3=later\r\n"s, Op::Read, "s", "name3", "", ""},
    {"LineWithoutEqualsTakesValueOnWrite", "[s]\r\nname3\r\nz=1\r\n"s, Op::Write, "s", "name3", "v",
     "[s]\r\nname3=v\r\nz=1\r\n"},
    {"TextBeforeFirstSectionBelongsToNone", "k=v\r\n[s]\r\nx=1\r\n"s, Op::Read, "s", "k", "", ""},
    {"TextBeforeFirstSectionNotListed", "k=v\r\n[s]\r\nx=1\r\n"s, Op::List, "s", "", "", "x=1\0"s},
    {"EmptyKeyListed", "[s]\r\n=val\r\nk=v\r\n"s, Op::List, "s", "", "", "=val\0k=v\0"s},
    {"EmptyKeyNeverRead", "[s]\r\n=val\r\n"s, Op::Read, "s", " ", "", ""},

    // Section headers and names
    {"BlanksInsideHeader", "[ section1 ]\r\nk=v\r\n"s, Op::Read, "section1", "k", "", "v"},
    {"HeaderRestOfLineDropped", "[sec] ;x\r\nk=v\r\n"s, Op::Read, "sec", "k", "", "v"},
    {"HeaderRunsToLastBracket", "[a]b]\r\nk=v\r\n"s, Op::Read, "a]b", "k", "", "v"},
    {"HeaderNotCutAtFirstBracket", "[a]b]\r\nk=v\r\n"s, Op::Read, "a", "k", "", ""},
    {"UnclosedHeaderIsBareEntry", "[s]\r\n[sec\r\nk=v\r\n"s, Op::List, "s", "", "", "[sec\0k=v\0"s},
    {"UnclosedHeaderOpensNoSection", "[sec\r\nk=v\r\n"s, Op::Read, "sec", "k", "", ""},
    {"NamesIgnoreAsciiCase", "[SeC]\r\nKeY=v\r\n"s, Op::Read, "sEc", "kEy", "", "v"},
    // B0 41 and B0 61 are two different double-byte characters, not a letter in two cases.
    {"TrailByteIsNoLetterInSection", "[\xB0\x41]\r\nk=v\r\n"s, Op::Read, "\xB0\x61", "k", "", ""},
    {"TrailByteIsNoLetterInKey", "[s]\r\n\xB0\x41=v\r\n"s, Op::Read, "s", "\xB0\x61", "", ""},
    {"DoubleByteNameMatchesExactly", "[s]\r\nk\xB0\x41=v\r\n"s, Op::Read, "S", "K\xB0\x41", "", "v"},
    // B0 5D is one character whose trail byte is the code of "]": the header closes at the later "]".
    {"TrailByteIsNoClosingBracket", "[\xB0\x5D]\r\nk=v\r\n"s, Op::Read, "\xB0\x5D", "k", "", "v"},
    {"TrailBracketOnlyIsNoHeader", "[s]\r\n[\xB0\x5D\r\n"s, Op::List, "s", "", "", "[\xB0\x5D\0"s},
    {"RequestedNamesTrimmed", "[s]\r\nk=v\r\n"s, Op::Read, " \x01\ts \t", "\x1F k\x1A ", "", "v"},

    // Duplicates
    {"DuplicateSectionReadUsesFirst", "[s]\r\nk=1\r\n[S]\r\nk=2\r\nj=3\r\n"s, Op::Read, "s", "j", "", ""},
    {"DuplicateSectionListUsesFirst", "[s]\r\nk=1\r\n[S]\r\nk=2\r\nj=3\r\n"s, Op::List, "s", "", "", "k=1\0"s},
    {"DuplicateSectionWriteUsesFirst", "[s]\r\nk=1\r\n[S]\r\nk=2\r\nj=3\r\n"s, Op::Write, "s", "j", "4",
     "[s]\r\nk=1\r\nj=4\r\n[S]\r\nk=2\r\nj=3\r\n"},
    {"DuplicateKeyReadGivesFirst", "[s]\r\nk=1\r\nK=2\r\n"s, Op::Read, "s", "k", "", "1"},
    {"DuplicateKeyWriteReplacesFirst", "[s]\r\nk=1\r\nK=2\r\n"s, Op::Write, "s", "K", "X", "[s]\r\nk=X\r\nK=2\r\n"},

    // Values
    {"LoneQuoteKept", "[s]\r\nk=\"abc\r\n"s, Op::Read, "s", "k", "", "\"abc"},
    {"EmptyQuotesGiveEmpty", "[s]\r\nk=\"\"\r\n"s, Op::Read, "s", "k", "", ""},
    {"OnlyOuterPairRemoved", "[s]\r\nk=\"a\"b\"\r\n"s, Op::Read, "s", "k", "", "a\"b"},
    {"BlanksInsideQuotesKept", "[s]\r\nk=\" a \"\r\n"s, Op::Read, "s", "k", "", " a "},
    {"QuotesAfterTrimming", "[s]\r\nk= \"a\" \r\n"s, Op::Read, "s", "k", "", "a"},
    {"SingleQuotePairRemoved", "[s]\r\nk='a'\r\n"s, Op::Read, "s", "k", "", "a"},
    {"MixedQuotesKept", "[s]\r\nk=\"a'\r\n"s, Op::Read, "s", "k", "", "\"a'"},
    {"OneQuoteCharacterKept", "[s]\r\nk=\"\r\n"s, Op::Read, "s", "k", "", "\""},
    {"ListKeepsQuotes", "[s]\r\nk = \"a\" \r\n"s, Op::List, "s", "", "", "k=\"a\"\0"s},
    {"InnerEqualsBelongsToValue", "[s]\r\nk=a=b\r\n"s, Op::Read, "s", "k", "", "a=b"},

    // Writing
    {"ReplaceKeepsFileSpellingAndWritesExactly", "[s]\r\n KeY = old \r\nz=1\r\n"s, Op::Write, "s", "key", " new ",
     "[s]\r\nKeY= new \r\nz=1\r\n"},
    {"NewKeyBeforeBlankLines", "[a]\r\nx=1\r\n;c\r\n\r\n\r\n[b]\r\ny=2\r\n"s, Op::Write, "a", "k", "v",
     "[a]\r\nx=1\r\n;c\r\nk=v\r\n\r\n\r\n[b]\r\ny=2\r\n"},
    {"NewKeyInEmptySection", "[a]\r\n\r\n[b]\r\n"s, Op::Write, "a", "k", "v", "[a]\r\nk=v\r\n\r\n[b]\r\n"},
    {"NewKeyInLastSectionWithoutLineEnd", "[a]"s, Op::Write, "a", "k", "v", "[a]\r\nk=v\r\n"},
    {"NewSectionAtEndWithoutBlankLine", "[a]\r\nx=1\r\n\r\n"s, Op::Write, "b", "k", "v",
     "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
    {"NewSectionAfterLastLineWithoutLineEnd", "[a]\r\nx=1"s, Op::Write, "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
    {"NewSectionInEmptyFile", ""s, Op::Write, "b", "k", "v", "[b]\r\nk=v\r\n"},
    {"MissingFileCreated", std::nullopt, Op::Write, "s", "k", "v", "[s]\r\nk=v\r\n"},
    {"EmptyValueKeepsKey", "[s]\r\nk=old\r\n"s, Op::Write, "s", "k", "", "[s]\r\nk=\r\n"},
    {"RequestedNamesTrimmedOnWrite", std::nullopt, Op::Write, " s ", "\tk ", "v", "[s]\r\nk=v\r\n"},

    // Encodings
    {"NoMarkMeansCp936", "[s]\r\nk=\xD6\xD0\r\n"s, Op::Read, "s", "k", "", "\xD6\xD0"},  // 中
};
// clang-format on

// Names the row in test output instead of dumping its bytes.
void PrintTo(const ProfileCase& row, std::ostream* out) {
    *out << row.name;
}

// Rows with no file count on case.ini being absent at the start, so no row may see what another
// one wrote.
class ProfileSemanticsTest : public testing::TempHomeTest,
                             public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileSemanticsTest, BehavesAsTheProfileFunctions) {
    const ProfileCase& row = GetParam();
    std::string file = FilePath("case.ini");
    // Guards the dereference as well as the case: with nullopt nothing is created, and the
    // operation meets a path without a file.
    if (row.file) WriteBytes(file, *row.file);
    switch (row.op) {
        case Op::Read:
            // An empty result has several causes that this call does not separate: an absent key
            // or section, an entry without an equals sign, or a value of "" whose quotes were
            // removed.
            EXPECT_EQ(ReadValue(file, row.section, row.key), row.expected);
            break;
        case Op::List:
            // Strings compare by length and not up to the first zero, so a lost or additional
            // terminator fails the row.
            EXPECT_EQ(ListSection(file, row.section), row.expected);
            break;
        case Op::Write:
            EXPECT_TRUE(WriteValue(file, row.section, row.key, row.value));
            // Compares the whole file, since reading the value back would miss damage elsewhere.
            // In NewKeyBeforeBlankLines the new k=v must land after the comment ;c and before the
            // two blank lines, and in WriteKeepsOtherLineEndsByteForByte the lone LF and CR must
            // survive.
            EXPECT_EQ(ReadBytes(file), row.expected);
            break;
    }
}

// Without this name function the tests would be numbered by position, and adding a row in the
// middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileSemanticsTest, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace settings
