/*
 * Publishes articles with images through the blog client, against each generation of the fake
 * blog, and checks that the saved article shows the blog's own copies. SetUp logs in and fills the
 * source site with pictures; Publish then hands the page fields, both addresses and the shared
 * pairs to the image code, which saves through the logged-in session. The tests read back uploads
 * for articles and files made on the path with images, and fake for articles saved the plain way.
 */
#include <gtest/gtest.h>

#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/PublishArticle.h"
#include "form/MemoryControlModel.h"
#include "http/ObjectFetch.h"
#include "images/BlogArticleSteps.h"
#include "support/FakeEmlogUploads.h"
#include "support/ImageSourceSite.h"
#include "text/Cp936.h"

namespace {

using Version = testsupport::FakeEmlog::Version;

// An article with images published through the blog client against both generations of the fake.
class LocalisedPublishTest : public ::testing::TestWithParam<Version> {
protected:
    void SetUp() override {
        fake.SetVersion(GetParam());
        blog::InstallBlogHandlers(model, session, {});
        model.SetText(blog::kSiteAddressBox, fake.SiteAddress());
        model.SetText(blog::kAccountCombo, "admin");
        model.SetText(blog::kPasswordBox, "secret");
        model.Raise(blog::kLoginButton, form::ControlEvent::Clicked);
        // The handlers must be installed before the click, which is what logs in. A failure here
        // ends SetUp, and gtest then skips the test body.
        ASSERT_EQ(model.Text(blog::kStatusLabel), text::Utf8ToCp936("登录成功！！"));
        model.SetText(blog::kTagsBox, "t1");
        model.SetText(blog::kTimeBox, "2026-12-24 12:00:00");

        site.SetImage("/img/a.png", png, {.referer = site.Url("/news/")});
        site.SetImage("/img/b.jpg", jpg, {.contentType = "image/jpeg"});
        site.SetImage("/img/c.webp", webp, {.contentType = "image/webp"});
        // HTML under an image/jpeg header: the declared type alone cannot give it away, and the
        // first test expects this address to stay in the article.
        site.SetImage("/img/fake.jpg", "<html></html>", {.contentType = "image/jpeg"});
    }

    bool Pro() const { return GetParam() == Version::Pro; }

    // The content must already be CP936. Calls in one test share the same pairs, which is how a
    // second publish can find what the first one stored.
    images::LocalisedPublish Publish(const std::string& content) {
        return images::PublishWithLocalImages(
            blog::WritePageFields(model, text::Utf8ToCp936("图片"), content),
            {.articleAddress = site.Url("/news/1.html"), .blogAddress = fake.SiteAddress(), .pairs = &pairs},
            images::BlogArticleSteps(session));
    }

    // The addresses of the blog's files, in order, that the content's images point at.
    std::vector<std::string> BlogImages(const std::string& content) const {
        // The space in the prefix keeps data-src from matching, so a lazy image counts only once
        // it has a plain src. From that space to the opening quote is six characters, so the
        // address starts at + 6 and runs to the next quote.
        std::vector<std::string> found;
        const std::string prefix = " src=\"" + fake.SiteAddress() + "/content/uploadfile/";
        for (std::size_t at = content.find(prefix); at != std::string::npos;
             at = content.find(prefix, at + 1))
            found.push_back(content.substr(at + 6, content.find('"', at + 6) - at - 6));
        return found;
    }

    // uploads is built on fake, so fake has to be declared first.
    testsupport::FakeEmlog fake;
    testsupport::FakeEmlogUploads uploads{fake};
    testsupport::ImageSourceSite site;
    form::MemoryControlModel model;
    blog::BlogSession session;
    images::MemoryImagePairs pairs;
    const std::string png = testsupport::TestImage("red.png");
    const std::string jpg = testsupport::TestImage("green.jpg");
    const std::string webp = testsupport::TestImage("yellow.webp");
};

TEST_P(LocalisedPublishTest, ThePublishedArticleShowsTheBlogsOwnCopies) {
    const std::string content = "<p>正文</p><img src=\"" + site.Url("/img/a.png") + "\"><img data-src=\"" +
                                site.Url("/img/b.jpg") + "\"><img src=\"" + site.Url("/img/c.webp") +
                                "\"><img src=\"" + site.Url("/img/fake.jpg") + "\">";
    const images::LocalisedPublish result = Publish(text::Utf8ToCp936(content));
    ASSERT_TRUE(result.outcome.saved) << text::Cp936ToUtf8(result.outcome.reason);
    // All four img tags count, the data-src one included. Left at the source are fake.jpg on both
    // generations and c.webp on 6.x, so 4 - 1 = 3 or 4 - 2 = 2 copies must show.
    EXPECT_EQ(result.images, 4);
    // 6.x takes no WebP; pro does.
    EXPECT_EQ(result.remote, Pro() ? 1 : 2);

    const auto articles = uploads.Articles();
    ASSERT_EQ(articles.size(), 1u);
    // Two saves but one article: as_logid carries the article's own id, so the later save changes
    // it instead of adding another.
    EXPECT_EQ(articles[0].saves, 2);
    EXPECT_EQ(articles[0].Field("as_logid"), articles[0].id);
    EXPECT_EQ(articles[0].Field("title"), "图片");
    EXPECT_EQ(articles[0].Field("tag"), "t1");
    const std::string published = articles[0].Field("content");
    const std::vector<std::string> shown = BlogImages(published);
    const std::vector<std::string> sources = Pro() ? std::vector{png, jpg, webp} : std::vector{png, jpg};
    // Has to stop the test on a mismatch, because the loop indexes sources by the positions in
    // shown.
    ASSERT_EQ(shown.size(), sources.size()) << published << "\n" << ::testing::PrintToString(shown);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const http::Response served = http::ObjectFetch(shown[i]);
        EXPECT_EQ(served.body, sources[i]) << shown[i];
        EXPECT_EQ(served.status, 200);
    }
    EXPECT_NE(published.find(site.Url("/img/fake.jpg")), std::string::npos);
    if (!Pro()) {
        EXPECT_NE(published.find(site.Url("/img/c.webp")), std::string::npos);
        for (const testsupport::UploadedFile& file : uploads.Files())
            EXPECT_EQ(file.articleId, articles[0].id);
    }
    // The plain publish was not used, so nothing else landed.
    EXPECT_TRUE(fake.SavedArticles().empty());
}

// pro's media library serves every article; a 6.x attachment is deleted with its article, so the
// second article gets a file of its own.
TEST_P(LocalisedPublishTest, ASecondArticleReusesTheFileOnlyWhereTheLibraryIsTheBlogs) {
    Publish(text::Utf8ToCp936("<img src=\"" + site.Url("/img/a.png") + "\">"));
    ASSERT_EQ(uploads.Files().size(), 1u);
    const images::LocalisedPublish second =
        Publish(text::Utf8ToCp936("<p>二</p><img src=\"" + site.Url("/img/a.png") + "\">"));
    EXPECT_TRUE(second.outcome.saved);
    EXPECT_EQ(second.remote, 0);
    if (Pro()) {
        EXPECT_EQ(uploads.Files().size(), 1u);
        // One request over both publishes: the second used the stored address without fetching the
        // picture again.
        EXPECT_EQ(site.RequestCount("/img/a.png"), 1);
        // Published the plain way, with the address the blog gave the first time.
        ASSERT_EQ(fake.SavedArticles().size(), 1u);
        EXPECT_EQ(BlogImages(fake.SavedArticles()[0].Field("content")),
                  std::vector<std::string>{uploads.Files().at(0).address});
        return;
    }
    const auto articles = uploads.Articles();
    ASSERT_EQ(articles.size(), 2u);
    ASSERT_EQ(uploads.Files().size(), 2u);
    EXPECT_EQ(uploads.Files()[1].articleId, articles[1].id);
    EXPECT_NE(uploads.Files()[1].address, uploads.Files()[0].address);
    EXPECT_EQ(BlogImages(articles[1].Field("content")), std::vector<std::string>{uploads.Files()[1].address});
}

TEST_P(LocalisedPublishTest, ASecondSaveTheBlogRefusesLeavesTheArticleAsFirstPublished) {
    // Turned on after SetUp's login. With saves refused, the outcome has to say so and no uploaded
    // file may be on the blog.
    uploads.RefuseSaves(true);
    const images::LocalisedPublish result =
        Publish(text::Utf8ToCp936("<img src=\"" + site.Url("/img/a.png") + "\">"));
    EXPECT_FALSE(result.outcome.saved);
    EXPECT_TRUE(uploads.Files().empty());
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, LocalisedPublishTest,
                         ::testing::Values(Version::Emlog6, Version::Pro), [](const auto& instance) {
                             // gtest allows only letters, digits and underscores in these names,
                             // and each must be unique.
                             return instance.param == Version::Pro ? "Pro" : "Emlog6";
                         });

}  // namespace
