#include "http/FetchOptions.h"

namespace http {

long long PhaseMilliseconds(int timeoutSeconds) {
    const int seconds = timeoutSeconds >= 1 ? timeoutSeconds : kDefaultTimeoutSeconds;
    return static_cast<long long>(seconds) * 1000;
}

}  // namespace http
