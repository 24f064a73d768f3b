// The API keys the window remembers: per blog, however its address is written, and only sealed.
#include <gtest/gtest.h>

#include "accounts/ApiKeys.h"
#include "support/TemporaryHome.h"

namespace {

class ApiKeysTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home_.Create("quillmere-api-keys")); }
    std::filesystem::path File() const { return home_.Root() / "data" / "apikeys.ini"; }

    test_support::TemporaryHome home_;
};

TEST_F(ApiKeysTest, AKeyIsKeptSealedForItsBlogAlone) {
    ASSERT_TRUE(
        accounts::RememberApiKey(File(), "http://Blog.Example:80/site/", "78db8be0d654d76fe61473fc81c6a3e9"));
    EXPECT_EQ(test_support::ReadBytes(File()).find("78db8be0"), std::string::npos);
    EXPECT_EQ(accounts::RememberedApiKey(File(), "http://blog.example/site"),
              "78db8be0d654d76fe61473fc81c6a3e9");
    EXPECT_EQ(accounts::RememberedApiKey(File(), "http://other.example/site"), "");

    ASSERT_TRUE(accounts::RememberApiKey(File(), "http://other.example/site", "second"));
    EXPECT_EQ(accounts::RememberedApiKey(File(), "http://blog.example/site"),
              "78db8be0d654d76fe61473fc81c6a3e9");
    ASSERT_TRUE(accounts::RememberApiKey(File(), "http://blog.example/site", ""));
    EXPECT_EQ(accounts::RememberedApiKey(File(), "http://blog.example/site"), "");
    EXPECT_EQ(accounts::RememberedApiKey(File(), "http://other.example/site"), "second");
}

TEST_F(ApiKeysTest, AKeyWrittenInClearOrDamagedIsNone) {
    std::filesystem::create_directories(File().parent_path());
    test_support::WriteBytes(
        File(), "[API\xC3\xDC\xD4\xBF]\r\nblog.example=clear-key\r\nother.example=QMP2:broken\r\n");
    EXPECT_EQ(accounts::RememberedApiKey(File(), "http://blog.example"), "");
    EXPECT_EQ(accounts::RememberedApiKey(File(), "http://other.example"), "");
    EXPECT_EQ(accounts::RememberedApiKey(home_.Root() / "missing.ini", "http://blog.example"), "");
}

}  // namespace
