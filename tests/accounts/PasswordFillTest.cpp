#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AccountsFixture.h"
#include "text/EventHook.h"

namespace accounts_test {
namespace {

constexpr const char* kUnchanged = "before";

class PasswordFillTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        InstallConfigFixture();
        StartWindow();
    }
    void TearDown() override {
        text::InstallEventHook({});
        AccountsFixture::TearDown();
    }
};

TEST_F(PasswordFillTest, PickedItemFillsItsEntrysPassword) {
    const struct {
        int item;
        const char* password;  // UTF-8
    } cases[] = {
        {0, "plainpass"},   // a plain value is the password itself
        {1, "张三的密码"},  // a protected value is turned back
        {2, "nokey"},      {3, "friendpw"}, {4, "upper"},  {5, "lower"},
        {6, "first"},      {7, "trailpw"},  {8, "second"},  // the second "dup" is its own entry
        {9, kUnchanged},                                    // sealed with another user's key
    };
    for (const auto& c : cases) {
        SetPassword(kUnchanged);
        PickItem(c.item);
        EXPECT_EQ(Password(), c.password) << "item " << c.item;
    }
}

TEST_F(PasswordFillTest, ItemNumberOutsideTheListsLeavesThePasswordAlone) {
    model_->AddComboItem(kAccountBox, "stray", "11");
    model_->AddComboItem(kAccountBox, "junk", "1x");
    for (int item : {10, 11}) {
        SetPassword(kUnchanged);
        PickItem(item);
        EXPECT_EQ(Password(), kUnchanged) << "item " << item;
    }
}

TEST_F(PasswordFillTest, TypedNameFillsFromTheFirstExactKey) {
    const struct {
        const char* typed;     // UTF-8
        const char* password;  // UTF-8
    } cases[] = {
        {"10001", "plainpass"},
        {"张三", "张三的密码"},
        {"Case", "upper"},
        {"case", "lower"},
        {"CASE", kUnchanged},  // keys compare with letter case
        {"dup", "first"},
        {"myfriend", kUnchanged},  // the name as listed lacks the inner QQ of its key
        {"myQQfriend", "friendpw"},
        {"丵Qx", "trailpw"},
        {"bob", kUnchanged},     // its key has no QQ, so no typed name reaches it
        {"10001 ", kUnchanged},  // no trimming
        {"20002", kUnchanged},   // another section
        {"foreign", kUnchanged},
        {"", ""},  // an empty name empties the password box
    };
    for (const auto& c : cases) {
        SetPassword(kUnchanged);
        TypeAccount(c.typed);
        EXPECT_EQ(Password(), c.password) << "typed " << c.typed;
    }
}

TEST_F(PasswordFillTest, WindowEventsAreServedBeforeEachComparison) {
    int served = 0;
    text::InstallEventHook([&] { ++served; });
    TypeAccount("case");
    EXPECT_EQ(served, static_cast<int>(store_->Keys().size()));
    EXPECT_EQ(Password(), "lower");
}

TEST_F(PasswordFillTest, EditHandledWhileServingEventsIsNotOverwrittenByTheOlderLookup) {
    const struct {
        const char* name;
        std::function<void()> userAction;
        const char* password;
    } cases[] = {
        {"typed further", [this] { TypeAccount("case"); }, "lower"},
        {"picked an item", [this] { PickItem(0); }, "plainpass"},
        {"emptied the box", [this] { TypeAccount(""); }, ""},
    };
    for (const auto& c : cases) {
        bool acted = false;
        text::InstallEventHook([&] {
            if (acted) return;
            acted = true;
            c.userAction();
        });
        SetPassword(kUnchanged);
        TypeAccount("Case");  // alone it would fill "upper"
        EXPECT_TRUE(acted) << c.name;
        EXPECT_EQ(Password(), c.password) << c.name;
    }
}

}  // namespace
}  // namespace accounts_test
