/*
 * Formats and reads times through UTC calls, so TZ has no effect on them; LocalZone changes TZ for
 * the whole process and then restores it.
 */
#include "support/WallTime.h"

#include <cstdlib>
#include <ctime>

namespace testsupport {

std::string WallTimeNow(std::chrono::seconds offsetFromUtc) {
    // The shift comes before the split into fields: 28800 seconds turn 20:00:00 UTC into 04:00:00
    // of the next day.
    const std::time_t at = std::time(nullptr) + static_cast<std::time_t>(offsetFromUtc.count());
    std::tm wall{};
    gmtime_r(&at, &wall);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &wall);
    return text;
}

long long SecondsBetween(const std::string& from, const std::string& to) {
    const auto seconds = [](const std::string& time) {
        std::tm fields{};
        if (strptime(time.c_str(), "%Y-%m-%d %H:%M:%S", &fields) == nullptr) return std::time_t{0};
        return timegm(&fields);
    };
    return static_cast<long long>(seconds(to) - seconds(from));
}

LocalZone::LocalZone(const char* zone) {
    // Copied because setenv may invalidate getenv's pointer; old_ stays empty when TZ was unset.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
}

LocalZone::~LocalZone() {
    if (old_)
        setenv("TZ", old_->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace testsupport
