#pragma once
// The seam through which tests answer file dialogs and message boxes before they click, instead of
// a person. With no answer installed the real dialogs are shown.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/ControlKind.h"
#include "form/ControlModel.h"

namespace form {

struct DialogAnswers {
    // Given the request and the dialog's current file name: the chosen path, or nullopt for cancel.
    std::function<std::optional<std::string>(const FileDialogRequest&, std::string_view currentFileName)>
        fileDialog{};
    // Sees each message box instead of the user.
    std::function<void(std::string_view text, MessageIcon icon)> message{};
    // Answers each question (AskChoice) with the index of a choice.
    std::function<int(std::string_view text, const std::vector<std::string>& choices, int defaultChoice)>
        choice{};
};

void SetDialogAnswers(DialogAnswers answers);
DialogAnswers CurrentDialogAnswers();

}  // namespace form
