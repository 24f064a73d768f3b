#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace text {

struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The local wall-clock time at a moment; all zero when the moment cannot be shown.
DateTime LocalTimeAt(std::time_t moment);

// Layouts: 1 time, 2 date, 3 date space time, 4 date and time joined; anything else gives "".
std::string DateTimeText(const DateTime& value, std::string_view dateSeparator = "-",
                         std::string_view timeSeparator = ":", int layout = 1);

}  // namespace text
