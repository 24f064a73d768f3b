// The in-memory form asks the dialogs it was built with: nobody there cancels and takes defaults, and
// two forms side by side each hear only their own answers.
#include <gtest/gtest.h>

#include "form/MemoryControlModel.h"
#include "support/DialogAnswers.h"

namespace form {
namespace {

constexpr FileDialogRequest kOpen{.dialogName = "通用对话框2", .save = false};

TEST(Dialogs, WithNobodyToAskTheFileDialogIsCancelledAndQuestionsTakeTheirDefault) {
    MemoryControlModel model;
    model.SetDialogFileName("通用对话框2", "kept.txt");
    EXPECT_FALSE(model.ShowFileDialog(kOpen));
    EXPECT_EQ(model.DialogFileName("通用对话框2"), "kept.txt");
    EXPECT_EQ(model.AskChoice("?", {"a", "b", "c"}, 2), 2);
    model.ShowMessage("unseen", MessageIcon::Error);  // nothing to see it, nothing breaks
}

TEST(Dialogs, EachModelAsksItsOwnDialogs) {
    std::vector<std::string> firstSaw, secondSaw;
    test_support::AnsweredDialogs first({
        .fileDialog = [](const FileDialogRequest&, std::string_view current) -> std::optional<std::string> {
            return "/chosen/" + std::string(current);
        },
        .message = [&firstSaw](std::string_view text, MessageIcon) { firstSaw.emplace_back(text); },
        .choice = [](std::string_view, const std::vector<std::string>&, int) { return 1; },
    });
    test_support::AnsweredDialogs second(
        {.message = [&secondSaw](std::string_view text, MessageIcon) { secondSaw.emplace_back(text); }});
    MemoryControlModel one(first), two(second);

    one.SetDialogFileName("通用对话框2", "rule.txt");
    ASSERT_TRUE(one.ShowFileDialog(kOpen));
    EXPECT_EQ(one.DialogFileName("通用对话框2"), "/chosen/rule.txt");
    EXPECT_FALSE(two.ShowFileDialog(kOpen));  // no file answer set: cancelled
    EXPECT_EQ(one.AskChoice("?", {"a", "b"}, 0), 1);
    EXPECT_EQ(two.AskChoice("?", {"a", "b"}, 0), 0);
    one.ShowMessage("to one", MessageIcon::Information);
    two.ShowMessage("to two", MessageIcon::Information);
    EXPECT_EQ(firstSaw, std::vector<std::string>{"to one"});
    EXPECT_EQ(secondSaw, std::vector<std::string>{"to two"});
}

}  // namespace
}  // namespace form
