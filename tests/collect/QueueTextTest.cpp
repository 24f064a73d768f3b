/*
 * Checks two text helpers of the publish queue: SplitQueueText, which cuts the queue into
 * addresses at CR LF, and ReplaceEveryOccurrence, which swaps one text for another in a single
 * pass over double-byte text. Both tests run tables of inputs, and neither needs a window or a
 * site.
 */
#include <gtest/gtest.h>

#include "collect/ArticleCutting.h"
#include "collect/PublishQueue.h"

namespace collect {
namespace {

TEST(QueueTextTest, SplitsAtEveryCrLf) {
    struct Case {
        const char* queue;
        std::vector<std::string> addresses;
    };
    // A closing CR LF ends the last entry and opens no further one, while an empty line before it
    // counts as an entry. A lone CR or LF belongs to the address: "a\r\r\nb" splits at the second
    // CR, leaving "a\r".
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"\r\n", {""}},
        {"\r\na\r\n", {"", "a"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\nb\rc\r\n", {"a\nb\rc"}},
        {"a\r\r\nb", {"a\r", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitQueueText(c.queue), c.addresses) << testing::PrintToString(c.queue);
}

TEST(QueueTextTest, ImageAddressReplacementIsOnePassOverWholeCharacters) {
    struct Case {
        const char* label;
        std::string text, old, replacement, expected;
    };
    // The search goes on behind the inserted text; otherwise "/a" replaced by "/a/a" would match
    // again without end.
    const Case cases[] = {
        {"every occurrence", "<img src=\"/i.png\"> /i.png", "/i.png", "http://h/i.png",
         "<img src=\"http://h/i.png\"> http://h/i.png"},
        {"inserted text is not searched again", "/a /a", "/a", "/a/a", "/a/a /a/a"},
        {"empty old changes nothing", "text", "", "x", "text"},
        {"case-sensitive", "/I.PNG /i.png", "/i.png", "X", "/I.PNG X"},
        // "\xB0\xA1\xB0\xA1" is two characters; "\xA1\xB0" spans their boundary and is no character.
        {"never from a second byte", "\xB0\xA1\xB0\xA1", "\xA1\xB0", "X", "\xB0\xA1\xB0\xA1"},
        {"whole Chinese characters", "\xB0\xA1/p.png\xB0\xA1", "/p.png", "//h/p.png",
         "\xB0\xA1//h/p.png\xB0\xA1"},
        {"at both ends", "ab-ab", "ab", "c", "c-c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceEveryOccurrence(c.text, c.old, c.replacement), c.expected) << c.label;
}

}  // namespace
}  // namespace collect
