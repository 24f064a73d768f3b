#pragma once
// What the program asks a person: file dialogs, message boxes and questions. A control model is
// given the dialogs it shows when it is built: the window real ones, the in-memory form of
// quillmere-batch NobodyToAsk(), a test the answers it scripted.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/ControlKind.h"

namespace form {

struct FileDialogRequest {
    std::string_view dialogName{};  // "通用对话框1" (save) or "通用对话框2" (open)
    bool save = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Given the request and the dialog's current file name: the chosen path, or nullopt for cancel.
    virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request,
                                                  std::string_view currentFileName) = 0;
    virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
    // The index of the choice taken.
    virtual int AskChoice(std::string_view text, const std::vector<std::string>& choices,
                          int defaultChoice) = 0;
};

// No one is there: every file dialog is cancelled, no message is seen, each question takes its default.
Dialogs& NobodyToAsk();

}  // namespace form
