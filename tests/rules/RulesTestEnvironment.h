#pragma once
// Every rules test runs with a fresh temporary HOME, run directory and current directory, and with
// dialogs of its own that answer as the test says.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "form/DataDirectory.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"
#include "rules/RuleFiles.h"
#include "support/DialogAnswers.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace rules::testing {

// Program text of a UTF-8 literal.
inline std::string Gbk(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

using test_support::ReadBytes;
using test_support::WriteBytes;

// A file below tests/data/rules.
inline std::string Fixture(const std::string& name) {
    return ReadBytes(std::filesystem::path(QUILLMERE_RULES_TEST_DATA) / name);
}

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedCurrent_ = std::filesystem::current_path();
        ASSERT_TRUE(home_.Create("quillmere-rules"));
        root_ = home_.Root();
        for (const char* folder : {"run", "current", "files"})
            std::filesystem::create_directories(root_ / folder);
        folders_ = form::FoldersOfProgramIn(root_ / "run");
        std::filesystem::current_path(root_ / "current");
    }

    void TearDown() override { std::filesystem::current_path(savedCurrent_); }

    std::filesystem::path ConfigurationFolder() const {
        return root_ / "home" / ".local" / "share" / "Quillmere" / "configurations";
    }
    std::filesystem::path DefaultRuleFile() const { return root_ / "run" / "data" / "setsoft.ini"; }
    // Where the rule commands of a program in root_/run keep their files.
    RuleFiles Files() const { return {.dataFolder = folders_.data}; }
    // The default rule file, as the commands name it for an empty configuration name.
    settings::FileSystemPath DefaultFile() const { return {DefaultRuleFilePath(folders_.data)}; }
    std::filesystem::path ListFile() const { return root_ / "current" / "baocun.ebb"; }
    // An ASCII path of a scratch file, usable as program text.
    std::string ScratchFile(const std::string& name) const { return (root_ / "files" / name).string(); }

    // 保存配置 pressed as the window presses it, with `name` in 编辑框10.
    void SaveConfigurationAs(const std::string& name) {
        model_.SetText("编辑框10", name);
        model_.Raise("按钮12", form::ControlEvent::LeftButtonDown);
        model_.Raise("按钮12", form::ControlEvent::Clicked);
    }
    // 读取此配置 picked on a new row of 超级列表框2 that holds `name`.
    void LoadConfigurationNamed(const std::string& name) {
        const int row = model_.InsertRow("超级列表框2", -1);
        model_.SetCellText("超级列表框2", row, 0, name);
        model_.SetSelectedRow("超级列表框2", row);
        model_.Raise("读取此配置", form::ControlEvent::MenuItemPicked);
    }

    // The dialog answers every file dialog with this path, or cancels with nullopt; records requests.
    void AnswerDialogs(std::optional<std::string> chosen) {
        dialogsShown_.clear();
        test_support::DialogAnswers answers;
        answers.fileDialog = [this, chosen](const form::FileDialogRequest& request,
                                            std::string_view currentFileName) {
            dialogsShown_.push_back(
                {std::string(request.dialogName), request.save, std::string(currentFileName)});
            return chosen;
        };
        answers.message = [this](std::string_view text, form::MessageIcon icon) {
            messagesShown_.push_back({std::string(text), icon});
        };
        dialogs_.Set(std::move(answers));
    }

    struct ShownDialog {
        std::string name;
        bool save;
        std::string proposedFileName;
    };

    std::filesystem::path root_;
    form::ProgramFolders folders_;
    std::vector<ShownDialog> dialogsShown_;
    struct ShownMessage {
        std::string text;
        form::MessageIcon icon;
    };
    std::vector<ShownMessage> messagesShown_;
    test_support::AnsweredDialogs dialogs_;
    form::MemoryControlModel model_{dialogs_};

private:
    test_support::TemporaryHome home_;
    std::filesystem::path savedCurrent_;
};

}  // namespace rules::testing
