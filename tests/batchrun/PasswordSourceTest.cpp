#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "batchrun/PasswordSource.h"
#include "support/TemporaryHome.h"

namespace batchrun {
namespace {

class PasswordSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home_.Create("quillmere-password")); }
    // Sets the mode after writing, so the umask has no say in it. Every call in a test reuses the
    // same path.
    std::filesystem::path Write(std::string_view bytes, mode_t mode) {
        const std::filesystem::path path = home_.Root() / "password";
        test_support::WriteBytes(path, bytes);
        ::chmod(path.c_str(), mode);
        return path;
    }
    test_support::TemporaryHome home_;
};

TEST_F(PasswordSourceTest, TheFirstLineOfAPrivateFileIsThePassword) {
    // Only the line end is removed, be it \n or \r\n; the blank inside "pa ss" belongs to the
    // password.
    const std::vector<std::pair<std::string, std::string>> cases{{"s3cret\n", "s3cret"},
                                                                 {"s3cret", "s3cret"},
                                                                 {"pa ss\r\nsecond line\n", "pa ss"},
                                                                 {"密码&=+%\n", "密码&=+%"}};
    for (const auto& [bytes, password] : cases) {
        const PasswordRead read = ReadPasswordFile(Write(bytes, 0600).string());
        ASSERT_TRUE(read.password) << read.error;
        EXPECT_EQ(*read.password, password);
    }
    // Read-only for the owner is accepted too. This stays last because Write could fail to reopen
    // a 0400 file.
    EXPECT_TRUE(ReadPasswordFile(Write("x", 0400).string()).password);
}

// What follows the first line in the file (a second password, a note) is not left in memory behind it.
TEST_F(PasswordSourceTest, WhatFollowsThePasswordIsWipedFromItsBuffer) {
    const std::string password(40, 'p');
    const std::string rest = "\r\nanother secret on the second line\n";
    const PasswordRead read = ReadPasswordFile(Write(password + rest, 0600).string());
    ASSERT_TRUE(read.password) << read.error;
    EXPECT_EQ(*read.password, password);
    ASSERT_GE(read.password->capacity(), password.size() + rest.size());
    const char* tail = read.password->data() + password.size();
    EXPECT_TRUE(std::all_of(tail, tail + rest.size(), [](char c) { return c == 0; }));
}

TEST_F(PasswordSourceTest, AFileOthersMayReadOrThatIsNoPlainFileIsRefusedWithoutShowingThePassword) {
    // Each mode gives the group or others some right; in 0602 it is writing alone, and that is
    // enough for a refusal.
    for (const mode_t mode : {0644, 0640, 0604, 0660, 0602}) {
        const PasswordRead read = ReadPasswordFile(Write("s3cret\n", mode).string());
        EXPECT_FALSE(read.password) << std::oct << mode;
        EXPECT_NE(read.error.find("0600"), std::string::npos) << read.error;
        EXPECT_EQ(read.error.find("s3cret"), std::string::npos);
    }
    const std::filesystem::path target = Write("s3cret\n", 0600);
    const std::filesystem::path link = home_.Root() / "link";
    // The target itself would be accepted, so the refusal is due to the link.
    std::filesystem::create_symlink(target, link);
    EXPECT_FALSE(ReadPasswordFile(link.string()).password);
    EXPECT_FALSE(ReadPasswordFile(home_.Root().string()).password);
    EXPECT_FALSE(ReadPasswordFile((home_.Root() / "missing").string()).password);
    // A first line of 5000 bytes is refused outright, not shortened.
    EXPECT_FALSE(ReadPasswordFile(Write(std::string(5000, 'x'), 0600).string()).password);
}

TEST_F(PasswordSourceTest, StandardInputGivesItsFirstLine) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    std::fputs("from stdin\r\nnext\n", stream);
    std::rewind(stream);
    const PasswordRead read = ReadPasswordLine(stream);
    std::fclose(stream);
    ASSERT_TRUE(read.password);
    EXPECT_EQ(*read.password, "from stdin");
}

}  // namespace
}  // namespace batchrun
