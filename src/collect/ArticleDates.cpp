#include "collect/ArticleDates.h"

#include <chrono>

#include "blog/PublishChecks.h"

namespace collect {
namespace {

text::DateTime ParsedStart(const std::string& start) {
    // ParseStartTime checked the shape: "YYYY-MM-DD HH:MM".
    const auto number = [&start](size_t at, size_t length) { return std::stoi(start.substr(at, length)); };
    return {number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), 0};
}

}  // namespace

std::optional<text::DateTime> BlogNow(const blog::BlogSession& session, const text::Clock& localClock) {
    if (!session.ApiKey().empty() && !session.Clock().KnowsBlogTime()) return std::nullopt;
    return blog::ReadPublishTime(session.BlogTimeNow()).value_or(localClock.LocalNow());
}

text::DateTime AddMinutes(const text::DateTime& date, long long minutes) {
    using namespace std::chrono;
    const sys_days day{year{date.year} / month{static_cast<unsigned>(date.month)} /
                       std::chrono::day{static_cast<unsigned>(date.day)}};
    const sys_seconds moment =
        day + hours{date.hour} + std::chrono::minutes{date.minute + minutes} + seconds{date.second};
    const sys_days newDay = floor<days>(moment);
    const year_month_day ymd{newDay};
    const hh_mm_ss clock{moment - newDay};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

DateSchedule::DateSchedule(const PublishOptions& options, std::function<std::optional<text::DateTime>()> now)
    : spread_(options.spread), start_(ParseStartTime(options.start).value_or("")), now_(std::move(now)) {}

std::string DateSchedule::Current() {
    if (!spread_) return {};
    if (!current_) current_ = start_.empty() ? now_() : ParsedStart(start_);
    return current_ ? text::DateTimeText(*current_, "-", ":", 3) : std::string();
}

void DateSchedule::Advance(std::mt19937& random, std::string_view savedDate) {
    if (!spread_) return;
    // Without a date of its own the article took the blog's; unread, the next one goes without too.
    if (!current_) current_ = blog::ReadPublishTime(savedDate);
    if (!current_) return;
    const int gap = spread_->most > spread_->least
                        ? std::uniform_int_distribution<int>(spread_->least, spread_->most)(random)
                        : spread_->least;
    current_ = AddMinutes(*current_, gap);
}

}  // namespace collect
