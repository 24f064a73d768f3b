/*
 * Answers every dialog request at once without showing anything, through one stateless object that
 * all callers of NobodyToAsk() share.
 */
#include "form/Dialogs.h"

namespace form {
namespace {

class Nobody final : public Dialogs {
public:
    std::optional<std::string> ChooseFile(const FileDialogRequest&, std::string_view) override {
        return std::nullopt;
    }
    void ShowMessage(std::string_view, MessageIcon) override {}
    int AskChoice(std::string_view, const std::vector<std::string>&, int defaultChoice) override {
        return defaultChoice;
    }
};

}  // namespace

Dialogs& NobodyToAsk() {
    // Static, so the reference stays valid after the return.
    static Nobody nobody;
    return nobody;
}

}  // namespace form
