#include "blog/BlogClock.h"

#include <ctime>

#include "blog/PublishChecks.h"

namespace blog {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

// A wall-clock time read as if it were UTC: the seconds since the epoch of that calendar time.
seconds WallSeconds(const text::DateTime& time) {
    const std::chrono::year_month_day date{std::chrono::year{time.year},
                                           std::chrono::month{static_cast<unsigned>(time.month)},
                                           std::chrono::day{static_cast<unsigned>(time.day)}};
    return std::chrono::duration_cast<seconds>(std::chrono::sys_days{date}.time_since_epoch()) +
           std::chrono::hours{time.hour} + std::chrono::minutes{time.minute} + seconds{time.second};
}

text::DateTime WallTimeOf(seconds sinceEpoch) {
    const std::chrono::sys_seconds wall{sinceEpoch};
    const auto day = std::chrono::floor<std::chrono::days>(wall);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{wall - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

seconds SinceEpoch(system_clock::time_point moment) {
    return std::chrono::floor<seconds>(moment.time_since_epoch());
}

}  // namespace

BlogClock BlogClock::FromBlogTime(std::string_view blogTime, TimePoint readAt) {
    BlogClock clock;
    // The page was written a moment before it arrived, so the offset comes out a little short: an
    // article is dated a second early rather than in the blog's future (pro hides future articles).
    if (const std::optional<text::DateTime> wall = ReadPublishTime(blogTime))
        clock.offset_ = WallSeconds(*wall) - SinceEpoch(readAt);
    return clock;
}

std::string BlogClock::TimeAt(TimePoint moment) const {
    const text::DateTime wall = offset_ ? WallTimeOf(SinceEpoch(moment) + *offset_)
                                        : text::LocalTimeAt(system_clock::to_time_t(moment));
    return text::DateTimeText(wall, "-", ":", 3);
}

std::optional<BlogClock::TimePoint> BlogClock::MomentOf(std::string_view blogTime) const {
    const std::optional<text::DateTime> wall = ReadPublishTime(blogTime);
    if (!wall) return std::nullopt;
    if (offset_) return TimePoint{WallSeconds(*wall) - *offset_};
    // mktime reads the fields as local time, daylight saving included.
    std::tm local{};
    local.tm_year = wall->year - 1900;
    local.tm_mon = wall->month - 1;
    local.tm_mday = wall->day;
    local.tm_hour = wall->hour;
    local.tm_min = wall->minute;
    local.tm_sec = wall->second;
    local.tm_isdst = -1;
    const std::time_t at = std::mktime(&local);
    if (at == static_cast<std::time_t>(-1)) return std::nullopt;
    return system_clock::from_time_t(at);
}

}  // namespace blog
