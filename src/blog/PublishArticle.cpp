#include "blog/PublishArticle.h"

#include "blog/BlogNames.h"
#include "blog/PostArticle.h"
#include "blog/PublishChecks.h"
#include "text/Cp936.h"

namespace blog {

std::string CategoryNumber(form::ControlModel& model) {
    const int index = model.ComboIndex(kCategoryCombo);
    // Zero and negative indexes both end here, so item data is only read for a real choice.
    if (index <= 0) return std::string(kNoCategory);
    std::string value = model.ComboItemData(kCategoryCombo, index);
    return value.empty() ? std::string(kNoCategory) : value;
}

std::string PublishTime(std::string_view timeBoxText, const BlogSession& session) {
    const std::string offered = session.OfferedTime();
    if (offered.empty() || timeBoxText != offered) return std::string(timeBoxText);
    return session.BlogTimeNow();
}

PublishFields WritePageFields(form::ControlModel& model, std::string title, std::string content) {
    PublishFields fields{.title = std::move(title), .content = std::move(content)};
    fields.tags = model.Text(kTagsBox);
    fields.category = CategoryNumber(model);
    fields.time = model.Text(kTimeBox);
    return fields;
}

void OnPublishClicked(form::ControlModel& model, BlogSession& session,
                      const std::function<std::string()>& readEditorContent) {
    // Window events are served while the save waits, so the button could be pressed again.
    if (!session.BeginWritePagePublish()) return;
    model.SetDisabled(kPublishButton, true);
    std::string title = model.Text(kTitleBox);
    std::string content = readEditorContent ? readEditorContent() : std::string();
    PublishFields fields = WritePageFields(model, std::move(title), std::move(content));
    fields.time = PublishTime(fields.time, session);
    // The draft the editor's uploads belong to is the article published now.
    fields.articleId = session.WritePageArticle();
    const PublishOutcome outcome = IsEmptyArticle(fields.title, fields.content)
                                       ? PublishOutcome{false, text::Utf8ToCp936(kEmptyArticle)}
                                       : PostArticle(session, fields);
    session.EndWritePagePublish();
    model.SetDisabled(kPublishButton, false);
    if (outcome.saved) {
        session.SetWritePageArticle({});
        model.ShowMessage(text::Utf8ToCp936(kPublishSucceeded), form::MessageIcon::None);
        return;
    }
    std::string message = text::Utf8ToCp936(kPublishFailed);
    if (!outcome.reason.empty()) message += "\r\n" + outcome.reason;
    model.ShowMessage(message, form::MessageIcon::Error);
}

}  // namespace blog
