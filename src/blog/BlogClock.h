#pragma once
// The blog's own wall-clock time. emlog reads a post date in the blog's time zone, which need not be
// this computer's (6.x dates an article from a UTC clock 8 hours early on a blog in Asia/Shanghai). The
// write page shows the blog's current time; how far that stands from this computer's clock dates every
// later article in the blog's time at its own moment, whatever either zone is (and however the two
// clocks disagree).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace blog {

class BlogClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // A blog that gave no time of its own: the computer's local time.
    BlogClock() = default;

    // From the blog's time as its write page wrote it ("YYYY-MM-DD HH:MM:SS") and the moment the page
    // was read here. A text that is no such time gives the local clock.
    static BlogClock FromBlogTime(std::string_view blogTime, TimePoint readAt);

    // The blog's wall-clock time at `moment`, "YYYY-MM-DD HH:MM:SS".
    std::string TimeAt(TimePoint moment) const;
    std::string Now() const { return TimeAt(std::chrono::system_clock::now()); }

    // The moment a time written in the blog's time names; nullopt when the text is no such time.
    std::optional<TimePoint> MomentOf(std::string_view blogTime) const;

    // Whether the blog gave its time; false: this is the local clock.
    bool KnowsBlogTime() const { return offset_.has_value(); }

private:
    std::optional<std::chrono::seconds> offset_;  // the blog's wall clock minus UTC; none: local time
};

}  // namespace blog
