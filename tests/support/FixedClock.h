#pragma once
// A clock for the code under test that always says the same local time, so that what it dates can be
// checked to the second.

#include "text/Clock.h"

namespace test_support {

class FixedClock final : public text::Clock {
public:
    explicit FixedClock(text::DateTime now) : now_(now) {}
    text::DateTime LocalNow() const override { return now_; }

private:
    text::DateTime now_;
};

}  // namespace test_support
