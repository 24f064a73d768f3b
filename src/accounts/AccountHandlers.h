#pragma once
// The remembered accounts as the main window uses them. All of it runs on the window thread.

#include <string>

#include "accounts/AccountStore.h"
#include "form/ControlModel.h"

namespace accounts {

// Connects 选择框1 (Clicked) and 编辑框_帐号1 (ItemPicked, TextEdited) to the store. The store must
// outlive the model's handlers.
void InstallAccountHandlers(form::ControlModel& model, AccountStore& store);

// At window creation: fills the store's lists from config.ini and the account combo box from them.
void LoadAccounts(form::ControlModel& model, AccountStore& store);

// The last step of the login command, whatever the login's outcome: with 选择框1 on, a login the
// blog let in stores the account with the password (UTF-8) that logged in.
void RememberAccount(form::ControlModel& model, AccountStore& store, bool loggedIn,
                     const std::string& passwordUtf8);

}  // namespace accounts
