// Control names: a name written in the code is checked against the control table by the compiler
// (ControlNameBuild.cpp shows an unknown one does not build), a name found at run time is looked up,
// and the memory model refuses what the form does not have.
#include <gtest/gtest.h>

#include "form/ControlName.h"
#include "form/ControlTable.h"
#include "form/MemoryControlModel.h"

namespace form {
namespace {

inline constexpr std::string_view kNamedBox = "编辑框9";

TEST(ControlName, LiteralsAndNamedConstantsAreCheckedWhenTheCodeCompiles) {
    constexpr ControlName literal = "编辑框9";
    constexpr ControlName constant = kNamedBox;
    static_assert(literal == constant);
    static_assert(IsControlName("超级列表框1") && IsControlName(kMenuLoadConfig) &&
                  IsControlName(kTabControlName));
    static_assert(!IsControlName("编辑框99") && !IsControlName("") && !IsControlName("编辑框"));
    EXPECT_EQ(literal.View(), "编辑框9");
}

TEST(ControlName, NamesFoundAtRunTimeAreLookedUp) {
    for (const ControlSpec& spec : AllControls()) {
        ASSERT_TRUE(ControlName::Find(spec.name).has_value()) << spec.name;
        EXPECT_EQ(ControlName::Find(spec.name)->View(), spec.name);
    }
    for (std::string_view unknown : {"编辑框99", "", "按钮", "编辑框9 ", "no such control"}) {
        EXPECT_FALSE(ControlName::Find(unknown).has_value()) << unknown;
    }
}

TEST(ControlName, TheMemoryModelRefusesMenuItemsAndDialogsTheFormDoesNotHave) {
    MemoryControlModel model;
    int loads = 0;
    model.Connect(kMenuLoadConfig, ControlEvent::MenuItemPicked, [&loads] { ++loads; });
    model.SetMenuPick("读取此配置");
    model.ShowConfigMenu();
    EXPECT_EQ(loads, 1);
    // A menu text that names no control raises nothing, rather than a control made up for it.
    model.SetMenuPick("读取此配置 ");
    model.ShowConfigMenu();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(model.ShowFileDialog({.dialogName = "通用对话框9", .save = true}));
}

}  // namespace
}  // namespace form
