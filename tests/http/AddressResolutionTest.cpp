/*
 * Resolves references found in a page against that page's address and compares each result with
 * the expected address, or with nullopt where there is none to fetch. References are written in
 * UTF-8, turned into CP936 for the call, and the result is turned back before comparing. A second
 * test changes the base address instead, to show when a base is needed at all.
 */
#include <gtest/gtest.h>

#include "http/AddressResolution.h"
#include "text/Cp936.h"

namespace {

constexpr std::string_view kPage = "https://news.example.cn/2026/1224/a.html?page=2#top";

struct ResolveCase {
    std::string_view reference;  // UTF-8, converted to program text
    std::optional<std::string> resolved;
};

class ResolveAddressTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveAddressTest, ResolvesAsABrowserDoes) {
    const std::optional<std::string> resolved =
        http::ResolveAddress(kPage, text::Utf8ToCp936(GetParam().reference));
    // A refused reference stays nullopt and is not converted, so it cannot be confused with an
    // empty address.
    EXPECT_EQ(resolved ? std::optional(text::Cp936ToUtf8(*resolved)) : std::nullopt, GetParam().resolved)
        << GetParam().reference;
}

// For "../../up/pic.png?v=1" the file name a.html goes first, then 1224 and 2026, which leaves
// /up/pic.png?v=1. Escapes are made from UTF-8 bytes although the input is CP936: 图 becomes
// %E5%9B%BE.
INSTANTIATE_TEST_SUITE_P(
    References, ResolveAddressTest,
    ::testing::Values(
        ResolveCase{"pic.png", "https://news.example.cn/2026/1224/pic.png"},
        ResolveCase{"./img/pic.png", "https://news.example.cn/2026/1224/img/pic.png"},
        ResolveCase{"../../up/pic.png?v=1", "https://news.example.cn/up/pic.png?v=1"},
        ResolveCase{"/img/a.png", "https://news.example.cn/img/a.png"},
        ResolveCase{"//cdn.example.cn/a.png", "https://cdn.example.cn/a.png"},
        ResolveCase{"?v=2", "https://news.example.cn/2026/1224/a.html?v=2"},
        ResolveCase{"图片 一.png", "https://news.example.cn/2026/1224/%E5%9B%BE%E7%89%87%20%E4%B8%80.png"},
        // Absolute ones come back as written, so that what is remembered for them stays the same.
        ResolveCase{"http://a.cn/图.png", "http://a.cn/图.png"},
        ResolveCase{"HTTPS://a.cn/b.png", "HTTPS://a.cn/b.png"}, ResolveCase{"", std::nullopt},
        ResolveCase{"data:image/gif;base64,R0lGOD", std::nullopt},
        ResolveCase{"ftp://a.cn/7.png", std::nullopt}, ResolveCase{"file:///etc/passwd", std::nullopt},
        ResolveCase{"javascript:alert(1)", std::nullopt}));

TEST(ResolveAddress, NeedsAWebPageToResolveAgainst) {
    EXPECT_EQ(http::ResolveAddress("file:///home/a.html", "pic.png"), std::nullopt);
    EXPECT_EQ(http::ResolveAddress("", "/img/a.png"), std::nullopt);
    // A base without a path still gets its slash before the name.
    EXPECT_EQ(http::ResolveAddress("http://h:8080", "a.png"), "http://h:8080/a.png");
    EXPECT_EQ(http::ResolveAddress("", "http://a.cn/b.png"), "http://a.cn/b.png");
}

}  // namespace
