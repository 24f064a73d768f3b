#pragma once
// Where the program learns the local time: the code that stamps a record, a lock or a test page with
// it is given a clock, so that a test can give one that says a time it knows. The program's clock
// is SystemClock().

#include "text/DateTimeText.h"

namespace text {

class Clock {
public:
    virtual ~Clock() = default;
    // The local wall-clock time now.
    virtual DateTime LocalNow() const = 0;
};

// The system's clock in the local time zone; it holds no state.
const Clock& SystemClock();

}  // namespace text
