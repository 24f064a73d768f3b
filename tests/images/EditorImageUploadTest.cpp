/*
 * Plays the write page without a window: texts and clicks go into a control model, the blog
 * handlers act on them, and pictures are uploaded to a fake blog. Handlers and uploads share one
 * session, which is how a publish learns of the draft that an earlier upload started. Message
 * boxes are collected as UTF-8 text instead of being shown. Each test is instantiated for both
 * blog versions.
 */
#include <gtest/gtest.h>

#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/PublishArticle.h"
#include "form/MemoryControlModel.h"
#include "http/ObjectFetch.h"
#include "images/EditorImageUpload.h"
#include "images/ImageDownload.h"
#include "support/DialogAnswers.h"
#include "support/FakeEmlogUploads.h"
#include "support/ImageSourceSite.h"
#include "text/Cp936.h"

namespace {

using Version = testsupport::FakeEmlog::Version;

// The editor's image dialog uploading to the blog the write page is logged into, on both generations.
class EditorImageUploadTest : public ::testing::TestWithParam<Version> {
protected:
    void SetUp() override {
        fake.SetVersion(GetParam());
        // The handlers must be in place before a test raises a click. The editor's content is read
        // through the callback at the moment of use, so a test can change editorContent
        // afterwards.
        blog::InstallBlogHandlers(model, session, {.readEditorContent = [this] { return editorContent; }});
        dialogs.Set({.message = [this](std::string_view text, form::MessageIcon) {
            messages.push_back(text::Cp936ToUtf8(text));
        }});
        model.SetText(blog::kSiteAddressBox, fake.SiteAddress());
        model.SetText(blog::kAccountCombo, "admin");
    }

    // Goes through the login button like a user. It reports nothing itself; whether the login
    // worked shows in the next upload.
    void LogIn(std::string_view password) {
        model.SetText(blog::kPasswordBox, std::string(password));
        model.Raise(blog::kLoginButton, form::ControlEvent::Clicked);
    }

    // The fields are collected anew for each upload, so a draft made by it gets the title that
    // stands in the box at that moment.
    images::EditorUpload Upload(const std::string& bytes) {
        blog::PublishFields fields = blog::WritePageFields(model, model.Text(blog::kTitleBox), editorContent);
        return images::UploadEditorImage(session, fields, bytes);
    }

    bool Pro() const { return GetParam() == Version::Pro; }

    // Declared in the order they depend on each other: uploads works on fake, and model is built
    // with dialogs.
    testsupport::FakeEmlog fake;
    testsupport::FakeEmlogUploads uploads{fake};
    test_support::AnsweredDialogs dialogs;
    form::MemoryControlModel model{dialogs};
    blog::BlogSession session;
    std::string editorContent;
    std::vector<std::string> messages;
    const std::string png = testsupport::TestImage("red.png");
    const std::string jpg = testsupport::TestImage("green.jpg");
};

TEST_P(EditorImageUploadTest, WithoutALoginNothingIsSentAndTheUserIsTold) {
    // No login and a failed login give the same reason, and in neither case may a file or a draft
    // reach the blog.
    EXPECT_EQ(Upload(png).reason, text::Utf8ToCp936(images::kUploadNeedsLogin));
    LogIn("wrong");
    EXPECT_EQ(Upload(png).reason, text::Utf8ToCp936(images::kUploadNeedsLogin));
    EXPECT_TRUE(uploads.Files().empty());
    EXPECT_TRUE(uploads.Articles().empty());
}

TEST_P(EditorImageUploadTest, WhatIsNoImageOrTooLargeIsRefusedBeforeTheBlogHearsOfIt) {
    LogIn("secret");
    std::string huge = png;
    // The extra bytes are appended, so the data still begins as a PNG and its size, one byte over
    // the limit, is what gets it refused.
    huge.resize(images::kImageByteLimit + 1, '\0');
    for (const auto& [bytes, reason] :
         {std::pair{std::string("<html>not a picture</html>"), images::kUploadNotAnImage},
          std::pair{std::string(), images::kUploadNotAnImage}, std::pair{huge, images::kUploadTooLarge}}) {
        const images::EditorUpload refused = Upload(bytes);
        EXPECT_TRUE(refused.address.empty());
        EXPECT_EQ(refused.reason, text::Utf8ToCp936(reason));
    }
    EXPECT_TRUE(uploads.Files().empty());
    // No draft either: on 6.x an upload first saves an article, so the picture has to be checked
    // before that step.
    EXPECT_TRUE(uploads.Articles().empty());
}

// 6.x files an upload under an article: the first one saves the write page as a draft, the next
// goes to the same draft, and 发布文章 publishes that draft rather than a second article. pro's media
// library needs no article.
TEST_P(EditorImageUploadTest, UploadsGoToTheBlogAndThePublishedArticleOwnsThem) {
    LogIn("secret");
    // Set before the first upload, because the draft takes its title from this box.
    model.SetText(blog::kTitleBox, text::Utf8ToCp936("手写"));
    const images::EditorUpload first = Upload(png);
    const images::EditorUpload second = Upload(jpg);
    ASSERT_FALSE(first.address.empty()) << text::Cp936ToUtf8(first.reason);
    ASSERT_FALSE(second.address.empty()) << text::Cp936ToUtf8(second.reason);
    const auto files = uploads.Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].address, first.address);
    EXPECT_EQ(http::ObjectFetch(first.address).body, png);
    EXPECT_EQ(http::ObjectFetch(second.address).body, jpg);

    // Has to happen before the click, which reads the content through the callback.
    editorContent = "<img src=\"" + first.address + "\"><img src=\"" + second.address + "\">";
    model.Raise(blog::kPublishButton, form::ControlEvent::Clicked);
    // One message in all: the two uploads before it showed none.
    EXPECT_EQ(messages, std::vector<std::string>{"发表成功！！"});
    // The drafts saved for uploads are not counted here; they are listed by uploads.Articles().
    ASSERT_EQ(fake.SavedArticles().size(), 1u);
    const testsupport::SavedArticle published = fake.SavedArticles()[0];
    EXPECT_EQ(published.Field("content"), editorContent);
    EXPECT_EQ(published.Field("ishide"), "");
    if (Pro()) {
        EXPECT_TRUE(uploads.Articles().empty());
        EXPECT_EQ(files[0].articleId, "");
        // With no draft to continue, the article goes out with -1 in as_logid.
        EXPECT_EQ(published.Field("as_logid"), "-1");
        return;
    }
    // One draft for two uploads: the second picture used the id kept from the first.
    const auto drafts = uploads.Articles();
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0].Field("ishide"), "y");
    EXPECT_EQ(drafts[0].Field("title"), "手写");
    EXPECT_EQ(files[0].articleId, drafts[0].id);
    EXPECT_EQ(files[1].articleId, drafts[0].id);
    // The draft's id in as_logid is what ties the published article to the files. The draft was
    // saved hidden, with ishide "y", and the publish sends that field empty.
    EXPECT_EQ(published.Field("as_logid"), drafts[0].id);

    // The next article of the write page starts a draft of its own.
    ASSERT_FALSE(Upload(png).address.empty());
    ASSERT_EQ(uploads.Articles().size(), 2u);
    EXPECT_EQ(uploads.Files().back().articleId, uploads.Articles()[1].id);
}

// Even the same account logging in again starts afresh: the second upload saves a second draft
// instead of using the id from the first login.
TEST_P(EditorImageUploadTest, ANewLoginForgetsTheDraftOfTheLastOne) {
    if (Pro()) GTEST_SKIP() << "pro keeps no draft for uploads";
    LogIn("secret");
    ASSERT_FALSE(Upload(png).address.empty());
    LogIn("secret");
    ASSERT_FALSE(Upload(png).address.empty());
    const auto drafts = uploads.Articles();
    ASSERT_EQ(drafts.size(), 2u);
    EXPECT_NE(drafts[0].id, drafts[1].id);
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, EditorImageUploadTest,
                         ::testing::Values(Version::Emlog6, Version::Pro), [](const auto& instance) {
                             // Names the runs Pro and Emlog6 in the test output, where the default
                             // would be their index.
                             return instance.param == Version::Pro ? "Pro" : "Emlog6";
                         });

}  // namespace
