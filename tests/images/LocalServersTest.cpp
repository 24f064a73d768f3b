/*
 * Checks which addresses count as the user's own machine or network, first as bare IP addresses
 * and then as the host inside a URL.
 */
#include <gtest/gtest.h>

#include "images/LocalServers.h"

namespace {

TEST(IsLocalServer, KnowsTheUsersOwnMachineAndNetworks) {
    for (const char* local : {"127.0.0.1", "127.9.9.9", "10.1.2.3", "172.16.0.1", "172.31.255.255",
                              "192.168.1.1", "169.254.169.254", "100.64.0.1", "0.0.0.0", "::1",
                              "::", "fd00::1", "fe80::1", "::ffff:192.168.0.1", "", "not an address"})
        EXPECT_TRUE(images::IsLocalServer(local)) << local;
    for (const char* remote : {"8.8.8.8", "172.32.0.1", "172.15.255.255", "100.128.0.1", "192.169.0.1",
                               "2001:db8::1", "2400:cb00::1", "::ffff:8.8.8.8"})
        EXPECT_FALSE(images::IsLocalServer(remote)) << remote;
}

TEST(HasLocalHost, ReadsTheHostOfAnAddress) {
    for (const char* local : {"http://127.0.0.1:8080/a.html", "http://LOCALHOST/a", "https://user@10.0.0.2/x",
                              "http://[::1]:81/", "http://app.localhost/", "http://192.168.0.9"})
        EXPECT_TRUE(images::HasLocalHost(local)) << local;
    for (const char* remote : {"https://news.example.cn/2026/a.html", "http://8.8.8.8/",
                               "http://[2001:db8::1]/", "http://127.0.0.1.example.com/", "", "127.0.0.1"})
        EXPECT_FALSE(images::HasLocalHost(remote)) << remote;
}

}  // namespace
