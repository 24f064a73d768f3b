#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "settings/SecretWipe.h"

namespace settings {
namespace {

// Every byte the buffer held, the tail beyond a shortened length included, reads zero afterwards.
TEST(SecretWipeTest, TheWholeBufferIsZeroedInPlace) {
    for (const std::string& password : {std::string("short"), std::string(300, 'p')}) {
        SCOPED_TRACE(password.size());
        std::string secret = password + "-and-a-tail-cut-off";
        secret.resize(password.size());
        const char* buffer = secret.data();
        const size_t capacity = secret.capacity();
        WipeSecret(secret);
        EXPECT_TRUE(secret.empty());
        ASSERT_EQ(secret.data(), buffer);  // the same memory, not a fresh buffer
        EXPECT_TRUE(std::all_of(buffer, buffer + capacity, [](char c) { return c == 0; }));
    }
}

}  // namespace
}  // namespace settings
