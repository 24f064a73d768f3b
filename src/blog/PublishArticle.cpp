#include "blog/PublishArticle.h"

#include "blog/BlogNames.h"
#include "blog/PostArticle.h"
#include "http/ObjectFetch.h"
#include "http/RequestMethod.h"
#include "text/Cp936.h"

namespace blog {

std::string CategoryNumber(form::ControlModel& model) {
    const int index = model.ComboIndex(kCategoryCombo);
    if (index <= 0) return std::string(kNoCategory);
    std::string value = model.ComboItemData(kCategoryCombo, index);
    return value.empty() ? std::string(kNoCategory) : value;
}

PublishFields WritePageFields(form::ControlModel& model, std::string title, std::string content) {
    PublishFields fields{.title = std::move(title), .content = std::move(content)};
    fields.tags = model.Text(kTagsBox);
    fields.category = CategoryNumber(model);
    fields.time = model.Text(kTimeBox);
    return fields;
}

int PublishArticle(BlogSession& session, const FilledBody& body) {
    std::string cookies = session.CookieText();
    std::string received;
    int status = 0;
    http::ObjectFetchOptions options;
    options.method = http::kMethodPost;
    options.postText = body.body;
    options.cookieText = &cookies;
    options.newCookies = &received;
    options.extraHeaders = body.ContentTypeHeader();
    options.statusCode = &status;
    options.noRedirect = true;
    options.mergeCookies = false;
    http::ObjectFetch(session.SiteAddress() + "/" + "admin/save_log.php?action=add", options);
    session.MergeCookies(received);
    return status;
}

void OnPublishClicked(form::ControlModel& model, BlogSession& session,
                      const std::function<std::string()>& readEditorContent) {
    std::string title = model.Text(kTitleBox);
    std::string content = readEditorContent ? readEditorContent() : std::string();
    const PublishOutcome outcome =
        PostArticle(session, WritePageFields(model, std::move(title), std::move(content)));
    if (outcome.saved)
        model.ShowMessage(text::Utf8ToCp936(kPublishSucceeded), form::MessageIcon::None);
    else
        model.ShowMessage(text::Utf8ToCp936(kPublishFailed), form::MessageIcon::Error);
}

}  // namespace blog
