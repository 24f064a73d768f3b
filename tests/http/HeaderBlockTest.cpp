/*
 * Checks the text helpers for header blocks: putting header names into their usual capitals,
 * splitting text at a separator, and trimming blanks. The text may be in code page 936, where a
 * character can take two bytes, so several cases make sure that no byte is judged apart from its
 * character.
 */
#include <gtest/gtest.h>

#include "http/HeaderBlock.h"
#include "http/TextPieces.h"

namespace {

struct NormalizeCase {
    const char* input;
    const char* expected;
};

TEST(NormalizeHeaderBlock, CapitalisesNamesAndDropsLinesWithoutColon) {
    // Only the name before the colon is changed, so "x-a: value-x" keeps its value. Lines without
    // a colon are dropped, empty ones included, and the result has no line end after its last
    // line. Repeated names are all kept, in order.
    const NormalizeCase cases[] = {
        {"content-type: text/html\r\nx-my-header: a", "Content-Type: text/html\r\nX-My-Header: a"},
        {"Accept: a\r\n", "Accept: a"},
        {"nocolon\r\nA: b", "A: b"},
        {"\r\n\r\n", ""},
        {"", ""},
        {"ab\r\n\r\ncd: e\r\n", "Cd: e"},
        {"x-a: value-x\r\n", "X-A: value-x"},
        {"a-b-c:x", "A-B-C:x"},
        // A Chinese character in the name is left alone; the letter after its "-" is not.
        {"\xD6\xD0-abc: v", "\xD6\xD0-Abc: v"},
        {"user-agent: x\r\nuser-agent: y", "User-Agent: x\r\nUser-Agent: y"},
    };
    for (const NormalizeCase& c : cases) {
        EXPECT_EQ(http::NormalizeHeaderBlock(c.input), c.expected) << "input: " << c.input;
    }
}

TEST(SplitPieces, KeepsInnerEmptyPiecesAndDropsAnEmptyLastOne) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(http::SplitPieces("", "; "), Pieces{});
    EXPECT_EQ(http::SplitPieces("a", "; "), Pieces{"a"});
    EXPECT_EQ(http::SplitPieces("a; ", "; "), Pieces{"a"});
    EXPECT_EQ(http::SplitPieces("; a", "; "), (Pieces{"", "a"}));
    EXPECT_EQ(http::SplitPieces("a; ; b", "; "), (Pieces{"a", "", "b"}));
    // The text splits into "a", "" and "". Only the last empty piece is dropped, so one remains.
    EXPECT_EQ(http::SplitPieces("a\r\n\r\n", "\r\n"), (Pieces{"a", ""}));
}

TEST(TrimBlanks, RemovesSpacesAndFullWidthSpacesOnCharacterBoundariesOnly) {
    EXPECT_EQ(http::TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(http::TrimBlanks("\xA1\xA1 a \xA1\xA1"), "a");
    // Tabs and line ends are not blanks here and stay.
    EXPECT_EQ(http::TrimBlanks("\ta\r\n"), "\ta\r\n");
    EXPECT_EQ(http::TrimBlanks(" \xA1\xA1 "), "");
    // B0 A1 is one character; the A1 A1 formed with its trail byte is not a full-width space.
    EXPECT_EQ(http::TrimBlanks("x\xB0\xA1\xA1"), "x\xB0\xA1\xA1");
    // Read from the front, the bytes after x are B0 A1 and then A1 A1. The second pair is a real
    // full-width space and goes, while the first stays whole.
    EXPECT_EQ(http::TrimBlanks("x\xB0\xA1\xA1\xA1"), "x\xB0\xA1");
}

}  // namespace
