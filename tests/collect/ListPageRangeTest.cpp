/*
 * Checks how ExpandListAddress turns one list address with a numeric range in braces into page
 * addresses. Each test covers one outcome: a range that expands in order, text without a usable
 * range that comes back unchanged as the single page, and a range that is refused with a reason
 * and no addresses. The refusal is cp936 text, so it is converted before it is compared with a
 * UTF-8 literal.
 */
#include <gtest/gtest.h>

#include "collect/ListPageRange.h"
#include "text/Cp936.h"

namespace collect {
namespace {

TEST(ListPageRangeTest, ARangeNamesEachPageInOrder) {
    struct Case {
        const char* address;
        std::vector<std::string> pages;
    };
    // The first number always opens the list and the step runs towards the second: {10-1/4} gives
    // 10, 6, 2 and stops, as the next would fall below 1. A leading zero sets the width, so
    // {08-11} keeps 08 and 09.
    const Case cases[] = {
        {"http://e.com/list_{1-3}.html",
         {"http://e.com/list_1.html", "http://e.com/list_2.html", "http://e.com/list_3.html"}},
        {"http://e.com/p{5-3}", {"http://e.com/p5", "http://e.com/p4", "http://e.com/p3"}},
        {"http://e.com/?p={2-10/4}", {"http://e.com/?p=2", "http://e.com/?p=6", "http://e.com/?p=10"}},
        {"http://e.com/?p={10-1/4}", {"http://e.com/?p=10", "http://e.com/?p=6", "http://e.com/?p=2"}},
        {"http://e.com/{7-7}.html", {"http://e.com/7.html"}},
        {"http://e.com/{08-11}",
         {"http://e.com/08", "http://e.com/09", "http://e.com/10", "http://e.com/11"}},
        // Braces that hold no range are part of the address; only the first range counts.
        {"http://e.com/{a-b}/{1-2}/{3-4}", {"http://e.com/{a-b}/1/{3-4}", "http://e.com/{a-b}/2/{3-4}"}},
    };
    for (const Case& c : cases) {
        const ListPages pages = ExpandListAddress(c.address);
        EXPECT_TRUE(pages.ranged) << c.address;
        EXPECT_EQ(pages.refusal, "") << c.address;
        EXPECT_EQ(pages.addresses, c.pages) << c.address;
    }
}

TEST(ListPageRangeTest, AnAddressWithoutARangeIsItsOwnPage) {
    // A number too long to read, as in {1-99999999999}, makes the braces plain text, not a
    // refusal.
    for (const char* address : {"http://e.com/list.html", "", "http://e.com/{x}", "http://e.com/{1-}", "{-3}",
                                "http://e.com/{1-2", "http://e.com/{1-99999999999}"}) {
        const ListPages pages = ExpandListAddress(address);
        EXPECT_FALSE(pages.ranged) << address;
        EXPECT_EQ(pages.addresses, std::vector<std::string>{address});
    }
}

TEST(ListPageRangeTest, MoreThanAThousandPagesOrAStepOfZeroAreRefused) {
    EXPECT_EQ(ExpandListAddress("http://e.com/{1-1000}").addresses.size(), 1000u);
    // The limit counts pages, not the last number: 1, 3, ... 1999 is exactly 1000.
    EXPECT_EQ(ExpandListAddress("http://e.com/{1-2000/2}").addresses.size(), 1000u);
    for (const char* address : {"http://e.com/{1-1001}", "http://e.com/{1001-1}",
                                "http://e.com/{0-999999999}", "http://e.com/{1-5/0}"}) {
        const ListPages pages = ExpandListAddress(address);
        EXPECT_TRUE(pages.addresses.empty()) << address;
        EXPECT_NE(pages.refusal, "") << address;
    }
    EXPECT_EQ(text::Cp936ToUtf8(ExpandListAddress("http://e.com/{1-1001}").refusal),
              "列表页范围共有 1001 页，超过了 1000 页的上限，没有获取。");
}

}  // namespace
}  // namespace collect
