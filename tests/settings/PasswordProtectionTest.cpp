/*
 * Turns passwords into protected values and back, and checks that a value which cannot be turned
 * back gives no password instead of a wrong one. One pair of functions takes program text in
 * cp936, the other UTF-8, and the prefix of a value tells a reader which kind it holds. The key is
 * a file under the user's home, made when first needed, so a test that switches the home or writes
 * that file changes what later calls can read. Failure shows as nullopt when reading and as an
 * empty string when protecting.
 */
#include <sys/stat.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TempHome.h"
#include "settings/PasswordProtection.h"
#include "settings/SettingsFile.h"
#include "text/Cp936.h"

namespace settings {
namespace {

using namespace std::string_literals;

class PasswordProtectionTest : public testing::TempHomeTest {
protected:
    std::filesystem::path KeyFile() const {
        return root_ / "home" / ".config" / "Quillmere" / "password.key";
    }
};

// The s suffix matters for the last password: it keeps both bytes of "\0x", where a plain literal
// would end at the zero byte and test an empty password.
TEST_F(PasswordProtectionTest, RoundTrips) {
    // 密码 in cp936, then characters that matter to settings files and form bodies.
    for (const std::string& password : {"secret"s, "\xC3\xDC\xC2\xEB"s, "a\"b'c=d;e&f+g%h #x"s, " padded "s,
                                        std::string(5000, 'p'), "\0x"s}) {
        std::string protectedValue = ProtectPassword(password);
        ASSERT_TRUE(IsProtectedValue(protectedValue));
        EXPECT_EQ(UnprotectPassword(protectedValue), password);
    }
}

// A password kept as UTF-8 comes back exactly, also what cp936 lacks; a value written in program text
// (every earlier version's form, and a plain value) reads back as the same characters in UTF-8.
TEST_F(PasswordProtectionTest, Utf8ValuesRoundTripAndProgramTextValuesReadAsBefore) {
    for (const std::string& password :
         {"secret"s, "密码123"s, "pässwörd"s, "key\xF0\x9F\x94\x91"s, "a&b=c"s}) {
        const std::string value = ProtectPasswordUtf8(password);
        EXPECT_TRUE(value.starts_with(kProtectedUtf8Prefix)) << value;
        EXPECT_EQ(value.find(password), std::string::npos);
        EXPECT_EQ(UnprotectPasswordUtf8(value), password);
        // Where cp936 lacks a character, the result is what Utf8ToCp936 makes of it, so only the
        // Utf8 reader returns such a password exactly.
        EXPECT_EQ(UnprotectPassword(value), text::Utf8ToCp936(password));  // for program-text readers
    }
    const std::string programText = text::Utf8ToCp936("密码123");
    EXPECT_EQ(UnprotectPasswordUtf8(ProtectPassword(programText)), "密码123");
    // With no prefix the bytes are taken as cp936 program text and converted.
    EXPECT_EQ(UnprotectPasswordUtf8(programText), "密码123");
    EXPECT_EQ(UnprotectPasswordUtf8(ProtectPasswordUtf8("")), "");
}

TEST_F(PasswordProtectionTest, ProtectedFormIsOneQuietLine) {
    std::string first = ProtectPassword("hunter2");
    std::string second = ProtectPassword("hunter2");
    EXPECT_TRUE(first.starts_with(kProtectedPrefix));
    EXPECT_NE(first, second);  // a fresh nonce each time
    EXPECT_EQ(first.find("hunter2"), std::string::npos);
    // Past the prefix only the URL-safe base64 alphabet may appear, without = padding, so the
    // value holds no quote, blank or line end that a settings file could alter.
    for (char c : first.substr(kProtectedPrefix.size())) {
        bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
        EXPECT_TRUE(allowed) << "character code " << int(static_cast<unsigned char>(c));
    }
}

TEST_F(PasswordProtectionTest, SurvivesASettingsFile) {
    std::string file = FilePath("config.ini");
    ASSERT_TRUE(WriteValue(file, "s", "QQuser", ProtectPassword("p\"w")));
    EXPECT_EQ(UnprotectPassword(ReadValue(file, "s", "QQuser")), "p\"w");
}

// None of these values is recognised as protected, so each comes back unchanged, quotes included.
TEST_F(PasswordProtectionTest, PlainValuesAreThePassword) {
    for (const std::string& plain : {"secret"s, ""s, "\"quoted\""s, "QMP1"s, "qmp1:abc"s}) {
        EXPECT_EQ(UnprotectPassword(plain), plain);
    }
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));  // nothing to turn back, so no key is made
}

TEST_F(PasswordProtectionTest, EmptyPasswordStaysEmpty) {
    EXPECT_EQ(ProtectPassword(""), "");
    EXPECT_EQ(UnprotectPassword(""), "");
}

TEST_F(PasswordProtectionTest, DamagedValuesGiveNoPassword) {
    std::string good = ProtectPassword("secret");
    std::string flipped = good;
    // Picks B where the character is already A, so that the value is certain to differ from the
    // good one.
    flipped[kProtectedPrefix.size() + 30] = flipped[kProtectedPrefix.size() + 30] == 'A' ? 'B' : 'A';
    // A value must be exact to be accepted: cut, lengthened or followed by a line end, it gives
    // nullopt, so callers have to strip line ends first.
    for (const std::string& damaged : {flipped, good.substr(0, good.size() - 1), good + "x", good + "!",
                                       good.substr(0, 20), std::string(kProtectedPrefix),
                                       std::string(kProtectedPrefix) + "not base64 at all", good + "\r\n"}) {
        EXPECT_EQ(UnprotectPassword(damaged), std::nullopt) << damaged;
    }
    // The same seal under the other prefix, cut short.
    std::string utf8 = ProtectPasswordUtf8("secret");
    for (const std::string& damaged : {utf8.substr(0, utf8.size() - 1), std::string(kProtectedUtf8Prefix)}) {
        EXPECT_EQ(UnprotectPasswordUtf8(damaged), std::nullopt) << damaged;
    }
}

// The order of the checks matters. The first runs while the other home has no key; protecting
// "theirs" then makes one, and the last check meets a key that exists but does not fit.
TEST_F(PasswordProtectionTest, AnotherUsersValueGivesNoPassword) {
    std::string mine = ProtectPassword("secret");
    UseHome(root_ / "other");
    EXPECT_EQ(UnprotectPassword(mine), std::nullopt);  // the other user has no key yet
    EXPECT_EQ(UnprotectPassword(ProtectPassword("theirs")), "theirs");
    EXPECT_EQ(UnprotectPassword(mine), std::nullopt);  // nor with a key of their own
}

TEST_F(PasswordProtectionTest, KeyFileIsPrivate) {
    // Called only for its side effect of creating the key file.
    ProtectPassword("secret");
    ASSERT_TRUE(std::filesystem::is_regular_file(KeyFile()));
    EXPECT_EQ(Mode(KeyFile()), 0600u);
    EXPECT_EQ(Mode(KeyFile().parent_path()), 0700u);
    EXPECT_EQ(std::filesystem::file_size(KeyFile()), 32u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(KeyFile().parent_path()),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left
}

// Replacing a damaged key would make values sealed with the old one unreadable for good, so the
// file stays as it is. The empty result equals that for an empty password, so a caller must look
// at the password itself to tell failure apart.
TEST_F(PasswordProtectionTest, DamagedKeyFileIsNeitherUsedNorReplaced) {
    std::filesystem::create_directories(KeyFile().parent_path());
    WriteBytes(KeyFile(), "short");
    EXPECT_EQ(ProtectPassword("secret"), "");  // never the password in clear
    EXPECT_EQ(ReadBytes(KeyFile()), "short");
}

// If two threads each made a key, values sealed with the one that did not stay on disk would fail
// to turn back below.
TEST_F(PasswordProtectionTest, ConcurrentFirstUseMakesOneKey) {
    std::vector<std::string> values(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // No lock is needed: values has its full size before the threads start, each thread writes
        // only its own element, and reading waits for the joins. The index is captured by copy
        // because the loop goes on changing it.
        threads.emplace_back([&values, i] { values[i] = ProtectPassword("pw" + std::to_string(i)); });
    }
    for (auto& thread : threads) thread.join();
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(UnprotectPassword(values[i]), "pw" + std::to_string(i));
    }
}

}  // namespace
}  // namespace settings
