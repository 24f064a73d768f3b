#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AccountsFixture.h"

namespace accounts_test {
namespace {

using Items = std::vector<std::pair<std::string, std::string>>;  // shown text, entry number

// Keeps the display order and duplicates, so one comparison covers texts, numbers and sequence.
Items ComboItems(form::ControlModel& model) {
    Items items;
    for (int i = 0; i < model.ComboCount(kAccountBox); ++i) {
        items.emplace_back(model.ComboItemText(kAccountBox, i), model.ComboItemData(kAccountBox, i));
    }
    return items;
}

class LoadAccountsTest : public AccountsFixture {};

TEST_F(LoadAccountsTest, ListsEveryEntryOfTheSectionWithoutQQ) {
    InstallConfigFixture();
    StartWindow();

    // Only section 飞车 counts; "QQ" goes wherever it stands, a key without it is listed as it is, and
    // a "Q" that is the trail byte of 丵 (81 51) stays part of that character.
    const Items expected = {
        {"10001", "1"}, {Cp("张三"), "2"}, {"bob", "3"},      {"myfriend", "4"}, {"Case", "5"},
        {"case", "6"},  {"dup", "7"},      {Cp("丵Qx"), "8"}, {"dup", "9"},      {"foreign", "10"},
    };
    // In 丵Qx the bytes are 81 51 51 78: a bytewise removal of "QQ" would take the middle two and
    // leave 81 78. The two "dup" items stay separate under numbers 7 and 9.
    EXPECT_EQ(ComboItems(*model_), expected);
    ASSERT_EQ(store_->Keys().size(), expected.size());
    EXPECT_EQ(store_->Keys()[0], "QQ10001");
    EXPECT_EQ(store_->Keys()[2], "bob");
    // The store keeps the key unshortened, although both of its QQ pairs are missing from the
    // shown "myfriend".
    EXPECT_EQ(store_->Keys()[3], "QQmyQQfriend");
    EXPECT_EQ(store_->Values()[0], "plainpass");
    EXPECT_EQ(store_->Values().size(), store_->Keys().size());
}

TEST_F(LoadAccountsTest, NoFileSectionOrReadableFileGivesAnEmptyListSilently) {
    int messages = 0;
    dialogs_.Set({.message = [&](std::string_view, form::MessageIcon) { ++messages; }});

    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"no config.ini", [] {}},
        {"no section", [this] { WriteBytes(ConfigPath(), Cp("[其他]\r\nQQ1=x\r\n")); }},
        {"config.ini is a folder", [this] { std::filesystem::create_directory(ConfigPath()); }},
    };
    for (const auto& [name, prepare] : cases) {
        std::filesystem::remove_all(ConfigPath());
        prepare();
        Restart();
        EXPECT_EQ(model_->ComboCount(kAccountBox), 0) << name;
        EXPECT_TRUE(store_->Keys().empty()) << name;
    }
    EXPECT_EQ(messages, 0);
}

}  // namespace
}  // namespace accounts_test
