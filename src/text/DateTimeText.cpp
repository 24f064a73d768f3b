#include "text/DateTimeText.h"

#include <ctime>

namespace text {
namespace {

// Pads single digits only: 7 gives "07", while 12 stays as it is.
std::string TwoDigits(int value) {
    std::string digits = std::to_string(value);
    if (digits.size() == 1) digits.insert(digits.begin(), '0');
    return digits;
}

// The year is not padded; 2024, 3 and 9 with "-" give "2024-03-09".
std::string DatePart(const DateTime& value, std::string_view separator) {
    std::string date = std::to_string(value.year);
    date.append(separator).append(TwoDigits(value.month));
    date.append(separator).append(TwoDigits(value.day));
    return date;
}

std::string TimePart(const DateTime& value, std::string_view separator) {
    std::string time = TwoDigits(value.hour);
    time.append(separator).append(TwoDigits(value.minute));
    time.append(separator).append(TwoDigits(value.second));
    return time;
}

}  // namespace

DateTime LocalTimeAt(std::time_t moment) {
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) return DateTime{};
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string DateTimeText(const DateTime& value, std::string_view dateSeparator,
                         std::string_view timeSeparator, int layout) {
    switch (layout) {
        case 1:
            return TimePart(value, timeSeparator);
        case 2:
            return DatePart(value, dateSeparator);
        case 3:
            return DatePart(value, dateSeparator) + " " + TimePart(value, timeSeparator);
        // Unlike layout 3, nothing stands between the parts: "2024-03-0907:05:01".
        case 4:
            return DatePart(value, dateSeparator) + TimePart(value, timeSeparator);
        // An unknown layout yields empty text rather than an error.
        default:
            return std::string();
    }
}

}  // namespace text
