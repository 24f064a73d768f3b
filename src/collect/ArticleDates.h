#pragma once
// The dates of a spread batch: the first article at the start (or now), each next one some minutes
// after the one before. The blog keeps its dates in its own time; so does this schedule.

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "blog/BlogSession.h"
#include "collect/PublishOptions.h"
#include "text/Clock.h"
#include "text/DateTimeText.h"

namespace collect {

// Now on the blog's clock, as the session took it at login (localClock's time before any login).
// Through the API before the blog's clock is known: nullopt, as the local clock may stand hours
// from the blog's; an article sent without a date is dated by the blog itself.
std::optional<text::DateTime> BlogNow(const blog::BlogSession& session, const text::Clock& localClock);

// `minutes` added to a date, over days, months and years as the calendar has them.
text::DateTime AddMinutes(const text::DateTime& date, long long minutes);

class DateSchedule {
public:
    // `now` is asked for the first date when the options give no start, until it knows one.
    DateSchedule(const PublishOptions& options, std::function<std::optional<text::DateTime>()> now);

    // The date of the next article ("YYYY-MM-DD HH:MM:SS"), or empty when the options spread no
    // dates (the article keeps the write page's time) or the first date is left to the blog (`now`
    // knew none).
    std::string Current();
    // The article of Current() was saved: the next one goes the spread's minutes later. `savedDate`
    // is the date the blog gave an article sent without one, which the spread then counts from.
    void Advance(std::mt19937& random, std::string_view savedDate = {});

private:
    std::optional<SpreadMinutes> spread_;
    std::string start_;
    std::function<std::optional<text::DateTime>()> now_;
    std::optional<text::DateTime> current_;
};

}  // namespace collect
