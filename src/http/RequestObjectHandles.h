#pragma once

#include "http/CurlHandles.h"
#include "http/RequestObject.h"

namespace http {

// The multi handle holds the connection cache, so both live as long as the object.
struct RequestObject::Handles {
    CurlEasyPtr easy;
    CurlMultiPtr multi;
};

}  // namespace http
