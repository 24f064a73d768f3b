/*
 * Connects the window, the control model and the subsystems through one shared state object.
 * InstallHandlers registers the rule, account, blog and collecting handlers, while the other
 * functions load, prepare or release single parts of the state. Many callbacks hold the model and
 * the state by reference, so both must stay alive and in place for as long as a handler can run.
 * Blog handlers, collecting and editor uploads all work on the same blog session.
 */
#include "app/ProcessState.h"

#include <QApplication>
#include <QQuickWidget>
#include <QWebEngineView>

#include "accounts/AccountHandlers.h"
#include "app/CollectPageCommands.h"
#include "app/WindowNames.h"
#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/PublishArticle.h"
#include "collect/CollectHandlers.h"
#include "editor/EditorContent.h"
#include "editor/EditorPage.h"
#include "editor/EditorUploads.h"
#include "images/EditorImageUpload.h"
#include "rules/ConfigListCommands.h"
#include "rules/RuleHandlers.h"
#include "skin/SkinEngineImage.h"
#include "skin/TabIcons.h"

namespace app {

// The account store takes its path from the member, since the parameter has been moved from by
// then. Members are initialised in declaration order, so folders has to be declared before
// accounts.
ProcessState::ProcessState(form::ProgramFolders programFolders)
    : folders(std::move(programFolders)), accounts(folders.data) {
    collectFeatures.dataFolder = folders.data;
}

// Fills the engine object that ApplyWindowSkin passes to the skin loader.
void LoadSkinEngine(ProcessState& state) {
    state.skinEngine.LoadFromBytes(skin::SkinEngineImage());
}

// Empties the session's write form, address and cookie text, and replaces the account store with a
// new one on the same data folder. The folders themselves are kept.
void ReleaseProcessState(ProcessState& state) {
    state.blogSession.SetWriteForm({});
    state.blogSession.SetSiteAddress({});
    state.blogSession.SetCookieText({});
    state.accounts = accounts::AccountStore(state.folders.data);
}

// The returned factory makes the view a child of the given parent, which therefore deletes it.
// MainWindow calls it while building the page that holds the browser.
BrowserFactory MakeEditorBrowser() {
    return [](QWidget* parent) -> QWidget* {
        auto* view = new QWebEngineView(parent);
        // The view draws its pages through a quick widget it makes for its first page; a window shown
        // before then is made anew for that way of drawing, and is blank until the new one is painted.
        // A hidden quick widget of its own has the window made for it from the start.
        (new QQuickWidget(view))->hide();
        return view;
    };
}

void InstallHandlers(form::ControlModel& model, ProcessState& state) {
    state.collectFeatures.session = &state.blogSession;
    InstallCollectPageCommands(model);
    // The sections are passed as pointers to fields inside state.
    rules::InstallRuleHandlers(
        model, {.dataFolder = state.folders.data},
        {&state.collectFeatures.processingSection, &state.collectFeatures.publishSection,
         &state.collectFeatures.renderingSection});
    accounts::InstallAccountHandlers(model, state.accounts);
    blog::InstallBlogHandlers(model, state.blogSession,
                              {.afterLogin =
                                   [&model, &state](const blog::LoginOutcome& login) {
                                       // The login result is passed on rather than tested here, so
                                       // RememberAccount is called after a failed login as well.
                                       accounts::RememberAccount(model, state.accounts, login.loggedIn,
                                                                 login.password);
                                   },
                               .readEditorContent = [] { return editor::ReadEditorContent(); }});
    // The options are built when the callback is called, not at installation, so changes made to
    // the collecting features in between are taken up.
    collect::InstallCollectHandlers(model, state.blogSession,
                                    [&state] { return BatchRunOptionsFor(state.collectFeatures); });
}

void SetTabIcons(MainWindow& window, ProcessState& state) {
    skin::SetTabIcons(*window.Tabs(), state.tabImages);
}

void PrepareEditor(MainWindow& window, ProcessState& state) {
    // The cast gives null when the window was built without a browser factory, as the control is
    // then a plain placeholder widget. The editor is left alone in that case.
    auto* view = qobject_cast<QWebEngineView*>(window.Control(kEditorBrowser));
    if (!view) return;
    form::ControlModel& model = window.Model();
    // An upload reads the title and the editor text at the moment it runs, and its answer carries
    // an address and a reason back to the editor.
    editor::InstallEditorUploads(
        *view, {.upload =
                    [&model, &state](std::string bytes) {
                        // On 6.x the first upload saves the write page's article as a draft.
                        blog::PublishFields fields = blog::WritePageFields(model, model.Text(blog::kTitleBox),
                                                                           editor::ReadEditorContent());
                        fields.time = blog::PublishTime(fields.time, state.blogSession);
                        images::EditorUpload uploaded =
                            images::UploadEditorImage(state.blogSession, fields, std::move(bytes));
                        return editor::UploadAnswer{std::move(uploaded.address), std::move(uploaded.reason)};
                    },
                .showMessage =
                    [&model](const std::string& message) {
                        model.ShowMessage(message, form::MessageIcon::Information);
                    }});
    editor::PrepareEditorPage(*view, state.folders.data.string(), state.folders.run.string());
}

// Takes the text as it is at the call. No listener is connected here, so later edits of the box
// are not followed.
void CopySiteAddress(form::ControlModel& model, ProcessState& state) {
    state.blogSession.SetSiteAddress(model.Text(blog::kSiteAddressBox));
}

void LoadRememberedAccounts(form::ControlModel& model, ProcessState& state) {
    accounts::LoadAccounts(model, state.accounts);
}

// The rules:: prefix matters: without it the name would find this function and call itself without
// end.
void LoadConfigurationNames(form::ControlModel& model) {
    rules::LoadConfigurationNames(model);
}

// The second argument's type selects the overload that takes the collecting features, so this is
// not a recursive call.
void InstallCollectFeatures(MainWindow& window, ProcessState& state) {
    InstallCollectFeatures(window, state.collectFeatures);
}

void ApplyWindowSkin(QApplication& application, ProcessState& state) {
    state.skinLoader.ApplySkin(application, state.skinEngine);
}

}  // namespace app
