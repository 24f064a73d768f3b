/*
 * Checks how ListSection reads one section of an ini file into two parallel lists, keys and
 * values, and returns how many entries it added. The tests use only the directories of the fixture
 * and never start the window, so the reader is exercised without the combo box or the store. They
 * cover splitting, absent input and the size limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountsFixture.h"
#include "accounts/IniFile.h"
#include "settings/SettingsFile.h"

namespace accounts_test {
namespace {

using Strings = std::vector<std::string>;

class IniFileTest : public AccountsFixture {};

TEST_F(IniFileTest, SplitsEachEntryAtItsFirstEquals) {
    const std::string file = Cp(FixturePath("list-section.ini").string());
    accounts::IniFile ini;
    Strings keys{"kept key"};
    Strings values{"kept value"};

    // The count covers added entries only: 6 here, while each list ends up with 7.
    EXPECT_EQ(ini.ListSection(file, Cp("飞车"), keys, values), 6);

    // The lists are appended to, not replaced; a bare line has no key and is all value.
    EXPECT_EQ(keys, (Strings{"kept key", "plain", Cp("QQ账号"), "", "", "quoted", "spaced"}));
    // Later equals signs stay in the value, as in "a=b=c", and quotes are kept together with the
    // spaces inside them.
    EXPECT_EQ(values,
              (Strings{"kept value", "value", "a=b=c", "bare line", "no key", "\"  kept  \"", "trimmed"}));
}

// Each case starts with one entry in both lists, so a reader that cleared them would fail as
// surely as one that added something.
TEST_F(IniFileTest, AbsentFileOrSectionListsNothing) {
    const std::string fixture = Cp(FixturePath("list-section.ini").string());
    const struct {
        std::string file;
        std::string section;
    } cases[] = {
        {ConfigFile(), Cp("飞车")},  // no config.ini in the run directory
        {fixture, Cp("不存在")},
        {fixture, ""},
    };
    accounts::IniFile ini;
    for (const auto& c : cases) {
        Strings keys{"k"};
        Strings values{"v"};
        EXPECT_EQ(ini.ListSection(c.file, c.section, keys, values), 0) << Cp(c.section);
        EXPECT_EQ(keys, Strings{"k"});
        EXPECT_EQ(values, Strings{"v"});
    }
}

TEST_F(IniFileTest, LargeSectionIsListedAsFarAsWholeEntriesFit) {
    // 2,000 entries of 20 bytes each ("QQaccount0000=value" and its zero) are 40,000 bytes.
    std::string content = "[s]\r\n";
    for (int i = 0; i < 2000; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "QQaccount%04d=value\r\n", i);
        content += line;
    }
    WriteBytes(ConfigPath(), content);

    accounts::IniFile ini;
    Strings keys;
    Strings values;
    int count = ini.ListSection(ConfigFile(), "s", keys, values);

    // 1638 entries take 32,760 bytes, and the 5 bytes left of 32,765 cannot hold another.
    // Numbering starts at 0000, so the last key listed is 1637, with its value uncut.
    EXPECT_EQ(count, 32765 / 20);
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(values.size(), keys.size());
    EXPECT_EQ(keys.back(), "QQaccount1637");
    EXPECT_EQ(values.back(), "value");
}

}  // namespace
}  // namespace accounts_test
