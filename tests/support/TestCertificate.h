#pragma once

#include <openssl/ssl.h>

namespace testsupport {

// A server context with a fresh self-signed certificate for 127.0.0.1 (EC P-256, valid for a day),
// made in memory: no client trusts it. nullptr when OpenSSL fails.
SSL_CTX* MakeUntrustedServerContext();

}  // namespace testsupport
