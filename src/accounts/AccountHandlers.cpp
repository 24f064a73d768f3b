/*
 * Ties the login page's controls to the account store: three control events call into the store,
 * which works on the same model. Loading and remembering are plain calls, not events.
 */
#include "accounts/AccountHandlers.h"

#include "accounts/AccountNames.h"

namespace accounts {

void InstallAccountHandlers(form::ControlModel& model, AccountStore& store) {
    model.Connect(kRememberBox, form::ControlEvent::Clicked,
                  [&model, &store] { store.ToggleRemember(model); });
    model.Connect(kAccountBox, form::ControlEvent::ItemPicked,
                  [&model, &store] { store.FillFromPickedItem(model); });
    model.Connect(kAccountBox, form::ControlEvent::TextEdited,
                  [&model, &store] { store.FillFromTypedName(model); });
}

void LoadAccounts(form::ControlModel& model, AccountStore& store) {
    store.Load(model);
}

void RememberAccount(form::ControlModel& model, AccountStore& store, bool loggedIn,
                     const std::string& passwordUtf8) {
    // A failed login ends here, so a mistyped password never replaces a stored one.
    if (loggedIn) store.Remember(model, passwordUtf8);
}

}  // namespace accounts
