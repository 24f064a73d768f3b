/*
 * Pins the text DateTimeText writes for a DateTime and checks that SystemClock reads a believable
 * local time. A parameterized test compares a table of values, separators and layout numbers with
 * exact strings, while two plain tests cover the default arguments and the clock.
 */
#include <gtest/gtest.h>

#include "text/Clock.h"
#include "text/DateTimeText.h"

namespace text {
namespace {

struct LayoutCase {
    const char* name;
    DateTime value;
    const char* dateSeparator;
    const char* timeSeparator;
    int layout;
    const char* expected;
};

class DateTimeTextCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DateTimeTextCases, WritesLayout) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(DateTimeText(c.value, c.dateSeparator, c.timeSeparator, c.layout), c.expected);
}

constexpr DateTime kMay5{2020, 5, 5, 8, 3, 7};
constexpr DateTime kYearEnd{2020, 12, 31, 23, 59, 59};

// Layout 1 is the time, 2 the date, 3 both with a space between and 4 both with nothing between; 0
// and 5 lie outside that range and give an empty string. Two-digit padding applies to month, day
// and time but the year is written as it is, so 999 stays "999-01-01".
INSTANTIATE_TEST_SUITE_P(
    Layouts, DateTimeTextCases,
    ::testing::Values(LayoutCase{"DateAndTimePadded", kMay5, "-", ":", 3, "2020-05-05 08:03:07"},
                      LayoutCase{"YearEnd", kYearEnd, "-", ":", 3, "2020-12-31 23:59:59"},
                      LayoutCase{"TimeOnly", kMay5, "-", ":", 1, "08:03:07"},
                      LayoutCase{"DateOnly", kMay5, "-", ":", 2, "2020-05-05"},
                      LayoutCase{"Joined", kMay5, "-", ":", 4, "2020-05-0508:03:07"},
                      LayoutCase{"OtherSeparators", kYearEnd, "/", ".", 3, "2020/12/31 23.59.59"},
                      LayoutCase{"Midnight", DateTime{999, 1, 1, 0, 0, 0}, "-", ":", 3, "999-01-01 00:00:00"},
                      LayoutCase{"LayoutZero", kMay5, "-", ":", 0, ""},
                      LayoutCase{"LayoutFive", kMay5, "-", ":", 5, ""}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(DateTimeText, DefaultsAreTimeWithColons) {
    EXPECT_EQ(DateTimeText(kYearEnd), "23:59:59");
}

TEST(SystemClock, SaysAPlausibleLocalTime) {
    const DateTime now = SystemClock().LocalNow();
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_LE(now.hour, 23);
    EXPECT_LE(now.minute, 59);
    // 60 is allowed because C calendar time can report a leap second.
    EXPECT_LE(now.second, 60);
}

}  // namespace
}  // namespace text
