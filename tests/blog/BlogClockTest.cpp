#include <gtest/gtest.h>

#include <optional>

#include "blog/BlogClock.h"
#include "support/WallTime.h"

namespace {

using blog::BlogClock;
using namespace std::chrono_literals;

// A moment given as its UTC wall time.
BlogClock::TimePoint Utc(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    return std::chrono::sys_days{std::chrono::year{year} / month / day} + std::chrono::hours{hour} +
           std::chrono::minutes{minute} + std::chrono::seconds{second};
}

TEST(BlogClock, DatesLaterMomentsInTheBlogsZoneWhateverTheLocalOne) {
    // The computer's zone is neither blog's: the local clock must play no part.
    const testsupport::LocalZone local("XYZ+3");
    struct Case {
        const char* label;
        const char* blogTime;  // as the write page showed it
        BlogClock::TimePoint readAt;
        std::chrono::milliseconds later;
        const char* expected;
    };
    const Case cases[] = {
        {"Asia/Shanghai, at the read", "2026-12-31 20:00:00", Utc(2026, 12, 31, 12, 0, 0), 0ms,
         "2026-12-31 20:00:00"},
        {"over midnight and the year", "2026-12-31 20:00:00", Utc(2026, 12, 31, 12, 0, 0), 4h + 30min + 5s,
         "2027-01-01 00:30:05"},
        {"a zone behind UTC, back over a leap day", "2024-03-01 00:10:00", Utc(2024, 3, 1, 5, 10, 0), -20min,
         "2024-02-29 23:50:00"},
        // The page was written before it arrived: never dated after the blog's own clock.
        {"read late in its second", "2026-06-01 08:00:00", Utc(2026, 6, 1, 0, 0, 0) + 900ms, 0ms,
         "2026-06-01 08:00:00"},
        {"a blog clock a little off", "2026-06-01 08:00:07", Utc(2026, 6, 1, 0, 0, 0), 1min,
         "2026-06-01 08:01:07"},
    };
    for (const Case& c : cases) {
        const BlogClock clock = BlogClock::FromBlogTime(c.blogTime, c.readAt);
        EXPECT_EQ(clock.TimeAt(c.readAt + c.later), c.expected) << c.label;
        EXPECT_EQ(clock.MomentOf(c.expected), std::chrono::floor<std::chrono::seconds>(c.readAt + c.later))
            << c.label;
    }
}

TEST(BlogClock, WithoutATimeOfTheBlogsItIsTheLocalClock) {
    const testsupport::LocalZone local("XYZ-3");  // three hours ahead of UTC
    const BlogClock::TimePoint noon = Utc(2026, 5, 20, 12, 0, 0);
    for (const char* given : {"", "2026-13-01 00:00:00", "2026-05-20 12:00", "not a time"}) {
        const BlogClock clock = BlogClock::FromBlogTime(given, noon);
        EXPECT_EQ(clock.TimeAt(noon), "2026-05-20 15:00:00") << given;
        EXPECT_EQ(clock.MomentOf("2026-05-20 15:00:00"), noon) << given;
    }
    EXPECT_EQ(BlogClock().TimeAt(noon), "2026-05-20 15:00:00");
}

TEST(BlogClock, AMomentOfNoTimeIsNone) {
    const BlogClock clock = BlogClock::FromBlogTime("2026-12-31 20:00:00", Utc(2026, 12, 31, 12, 0, 0));
    for (const char* text : {"", "2026-02-30 00:00:00", "2026-12-31T20:00:00", "2026-12-31 24:00:00"})
        EXPECT_EQ(clock.MomentOf(text), std::nullopt) << text;
}

}  // namespace
