#include "accounts/AccountHandlers.h"

#include "accounts/AccountNames.h"
#include "text/Cp936.h"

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
    if (loggedIn && !store.Remember(model, passwordUtf8))
        model.ShowMessage(
            text::Utf8ToCp936("登录成功，但账号密码没能记住：config.ini 写不进去或没有用户密钥。"),
            form::MessageIcon::Error);
}

}  // namespace accounts
