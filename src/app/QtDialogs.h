#pragma once
// The program's real dialogs, shown to the person at the window: the file dialogs open in the
// program's data folder, message boxes and questions are the program's own message box. Called on
// the window thread.

#include <filesystem>

#include "form/Dialogs.h"

namespace app {

class QtDialogs final : public form::Dialogs {
public:
    explicit QtDialogs(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

    std::optional<std::string> ChooseFile(const form::FileDialogRequest& request,
                                          std::string_view currentFileName) override;
    void ShowMessage(std::string_view text, form::MessageIcon icon) override;
    int AskChoice(std::string_view text, const std::vector<std::string>& choices, int defaultChoice) override;

private:
    std::filesystem::path dataFolder_;
};

}  // namespace app
