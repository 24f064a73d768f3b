#pragma once
// Post dates as the blogs write them, "YYYY-MM-DD HH:MM:SS", for tests that check when an article
// was dated.

#include <chrono>
#include <optional>
#include <string>

namespace testsupport {

// The wall-clock time of a zone this far from UTC, now.
std::string WallTimeNow(std::chrono::seconds offsetFromUtc);

// Seconds from one such time to another; a text that is none counts as the epoch.
long long SecondsBetween(const std::string& from, const std::string& to);

// The process's time zone (TZ) set for as long as the object lives, then put back: this computer's
// clock in a zone a blog's is not.
class LocalZone {
public:
    explicit LocalZone(const char* zone);
    ~LocalZone();
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace testsupport
