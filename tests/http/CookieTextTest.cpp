/*
 * Checks the two steps that keep cookies as plain text. CollectSetCookies takes the name and value
 * pairs out of response header lines and appends them to a string, and MergeCookieText combines
 * such a string with the older cookies. Pairs are joined by "; " throughout, and bytes outside
 * ASCII must pass through unchanged.
 */
#include <gtest/gtest.h>

#include "http/CookieText.h"

namespace {

struct CollectCase {
    std::vector<std::string> lines;
    std::string expected;
};

TEST(CollectSetCookies, TakesThePairOfEverySetCookieLine) {
    // Only the part before the first ";" is kept, trimmed of ordinary and full-width spaces (A1 A1
    // in code page 936). When nothing is left, as in "; path=/", no pair is added.
    const CollectCase cases[] = {
        {{"Set-Cookie: sid=abc; path=/"}, "sid=abc"},
        {{"Set-Cookie: sid=abc"}, "sid=abc"},
        {{"set-cookie: sid=abc"}, ""},  // the name is compared exactly
        {{"Set-Cookie:sid=abc"}, ""},   // no ": ", so no header name
        {{"Set-Cookie: a=1; HttpOnly", "Set-Cookie: b=2; path=/; secure"}, "a=1; b=2"},
        {{"HTTP/1.1 200 OK", "Set-Cookie: a=1", "Content-Type: text/html", "Set-Cookie: b=2", ""},
         "a=1; b=2"},
        {{"Set-Cookie: \xA1\xA1 a=1 \xA1\xA1; path=/"}, "a=1"},
        {{"Set-Cookie: x=1 Set-Cookie:"}, "x=1"},
        {{"Set-Cookie: ; path=/"}, ""},
    };
    for (const CollectCase& c : cases) {
        std::string cookies;
        http::CollectSetCookies(c.lines, cookies);
        EXPECT_EQ(cookies, c.expected) << "first line: " << c.lines.front();
    }
}

TEST(CollectSetCookies, AppendsToWhatIsThereAndRemovesOneTrailingSeparator) {
    // The text already ends in a separator, so the new pair follows it directly.
    std::string cookies = "old=0; ";
    http::CollectSetCookies({"Set-Cookie: a=1"}, cookies);
    EXPECT_EQ(cookies, "old=0; a=1");

    std::string untouched = "old=0; ";
    // The trailing separator goes even when no line holds a cookie.
    http::CollectSetCookies({"X: y"}, untouched);
    EXPECT_EQ(untouched, "old=0");
}

struct MergeCase {
    const char* oldText;
    const char* newText;
    const char* expected;
};

TEST(MergeCookieText, PutsNewPairsFirstAndDropsDeletedAndRepeatedPairs) {
    // For "a=1; c=3" with "a=2; b=5", the new pairs come first, the old a is dropped because its
    // name is already there, and c=3 follows. Among repeats the first one wins, and the value
    // "deleted" removes a name from the result.
    const MergeCase cases[] = {
        {"a=1; b=2", "b=deleted", "a=1"},
        {"", "a=1; a=1", "a=1"},
        {"a=1;", "", "a=1"},
        {"x=1; x=2", "", "x=1"},
        {"a=1; c=3", "a=2; b=5", "a=2; b=5; c=3"},
        {"a=1; b=2", "", "a=1; b=2"},
        {"", "", ""},
        {"a=1", "a=deleted", ""},
        {"a=1; b=2", "b=3; b=3", "b=3; a=1"},
        {"  a=1  ", "", "a=1"},
        {"\xA1\xA1"
         "a=1; b=2\xA1\xA1",
         "c=3", "c=3; a=1; b=2"},
        {"flag; a=1", "flag", "flag; a=1"},  // a pair without "=" is all name
        {"a=1; ; b=2", "", "a=1; ; b=2"},    // an empty pair is carried like any other
        {"a=1; b=deleted", "", "a=1"},
        {"s=\xD6\xD0\xCE\xC4", "t=1", "t=1; s=\xD6\xD0\xCE\xC4"},
    };
    for (const MergeCase& c : cases) {
        // MergeCookieText also writes its result back into the first argument, so it needs a
        // variable of its own for each case.
        std::string old = c.oldText;
        std::string merged = http::MergeCookieText(old, c.newText);
        EXPECT_EQ(merged, c.expected) << "old: " << c.oldText << " new: " << c.newText;
        EXPECT_EQ(old, merged) << "the old variable holds the merged text";
    }
}

}  // namespace
