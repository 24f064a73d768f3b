#pragma once
// The seam through which tests answer file dialogs and message boxes before they click, instead of
// a person. With no answer installed the real dialogs are shown.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form/ControlKind.h"
#include "form/ControlModel.h"

namespace form {

struct DialogAnswers {
    // Given the request and the dialog's current file name: the chosen path, or nullopt for cancel.
    std::function<std::optional<std::string>(const FileDialogRequest&, std::string_view currentFileName)>
        fileDialog{};
    // Sees each message box instead of the user.
    std::function<void(std::string_view text, MessageIcon icon)> message{};
};

void SetDialogAnswers(DialogAnswers answers);
DialogAnswers CurrentDialogAnswers();

}  // namespace form
