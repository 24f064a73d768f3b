#pragma once
// Dialogs answered as a test scripts them instead of by a person: a test builds its control model
// or window with an AnsweredDialogs and sets the answers before it clicks. An answer not set
// cancels the file dialog, sees the message unseen, or takes the question's default.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/Dialogs.h"

namespace test_support {

struct DialogAnswers {
    // Given the request and the dialog's current file name: the chosen path, or nullopt for cancel.
    std::function<std::optional<std::string>(const form::FileDialogRequest&,
                                             std::string_view currentFileName)>
        fileDialog{};
    // Sees each message box instead of the user.
    std::function<void(std::string_view text, form::MessageIcon icon)> message{};
    // Answers each question with the index of a choice.
    std::function<int(std::string_view text, const std::vector<std::string>& choices, int defaultChoice)>
        choice{};
};

class AnsweredDialogs final : public form::Dialogs {
public:
    AnsweredDialogs() = default;
    explicit AnsweredDialogs(DialogAnswers answers) : answers_(std::move(answers)) {}

    // The code under test may ask from a worker thread while the test sets new answers.
    void Set(DialogAnswers answers) {
        std::lock_guard lock(mutex_);
        answers_ = std::move(answers);
    }

    std::optional<std::string> ChooseFile(const form::FileDialogRequest& request,
                                          std::string_view currentFileName) override {
        const DialogAnswers answers = Current();
        return answers.fileDialog ? answers.fileDialog(request, currentFileName) : std::nullopt;
    }
    void ShowMessage(std::string_view text, form::MessageIcon icon) override {
        if (const DialogAnswers answers = Current(); answers.message) answers.message(text, icon);
    }
    int AskChoice(std::string_view text, const std::vector<std::string>& choices,
                  int defaultChoice) override {
        const DialogAnswers answers = Current();
        return answers.choice ? answers.choice(text, choices, defaultChoice) : defaultChoice;
    }

private:
    DialogAnswers Current() {
        std::lock_guard lock(mutex_);
        return answers_;
    }

    std::mutex mutex_;
    DialogAnswers answers_;  // guarded by mutex_
};

}  // namespace test_support
