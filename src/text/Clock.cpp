/*
 * Reads std::time afresh on each call, behind one shared Clock object.
 */
#include "text/Clock.h"

#include <ctime>

namespace text {
namespace {

class System final : public Clock {
public:
    DateTime LocalNow() const override { return LocalTimeAt(std::time(nullptr)); }
};

}  // namespace

const Clock& SystemClock() {
    // Built on first use, so static initialisers elsewhere can already call this.
    static const System system;
    return system;
}

}  // namespace text
