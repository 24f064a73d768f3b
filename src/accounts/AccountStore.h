#pragma once
// The remembered accounts of the login page: the entries of config.ini as read at window creation,
// and whether 选择框1 asks to remember. Process-wide, created empty at start-up; used on the window
// thread only, so it needs no lock.

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/IniFile.h"
#include "form/ControlModel.h"
#include "settings/FileSystemPath.h"

namespace accounts {

// config.ini in the program's data folder.
settings::FileSystemPath AccountFilePath(const std::filesystem::path& dataFolder);

class AccountStore {
public:
    // The accounts of config.ini in the program's data folder.
    explicit AccountStore(const std::filesystem::path& dataFolder) : file_(AccountFilePath(dataFolder)) {}

    // Reads section "飞车" of config.ini and puts one item per entry into
    // 编辑框_帐号1: the key with every "QQ" removed, carrying the entry's 1-based number as its data.
    // Meant to run once; what is remembered later reaches the lists only at the next start.
    void Load(form::ControlModel& model);

    // A click of 选择框1: toggles the remember flag and shows it. Nothing is captured: the password
    // remembered is the one of the next good login.
    void ToggleRemember(form::ControlModel& model);

    // An item picked from 编辑框_帐号1: its stored password goes into 编辑框_密码, character for
    // character as it was remembered.
    void FillFromPickedItem(form::ControlModel& model);

    // The user typed into 编辑框_帐号1: an empty name empties 编辑框_密码, a name whose key is stored
    // (exactly, letter case included) fills it from the first such entry, any other leaves it alone.
    void FillFromTypedName(form::ControlModel& model);

    // With 选择框1 on, writes "QQ" + the account name with the password (UTF-8, as sent) that logged
    // in, protected, into config.ini. An empty password writes nothing, so it never replaces a stored
    // one. Neither the lists nor the combo box change. False when the password was to be kept and was
    // not (no user key to protect it, or config.ini not writable).
    [[nodiscard]] bool Remember(form::ControlModel& model, const std::string& passwordUtf8) const;

    const std::vector<std::string>& Keys() const { return keys_; }
    const std::vector<std::string>& Values() const { return values_; }
    bool RememberFlag() const { return rememberFlag_; }

private:
    // Puts the password of entry index (0-based) into the password box, unless it cannot be unprotected.
    void FillPassword(form::ControlModel& model, std::size_t index) const;

    settings::FileSystemPath file_;
    IniFile iniFile_;
    std::vector<std::string> keys_;    // "QQ" included, in file order
    std::vector<std::string> values_;  // same order and length as keys_
    bool rememberFlag_ = false;
    // Counts the edits of 编辑框_帐号1 handled so far; a typed-name lookup that served window events
    // sees from it that a newer edit was handled meanwhile.
    unsigned long editsHandled_ = 0;
};

}  // namespace accounts
