/*
 * Uploads pictures to a fake blog in two ways, as an attachment filed under an article and into a
 * media library, and checks the address that comes back. A Generation joins one way of uploading
 * with what differs in its results, and the parameterised tests run once for each. The session
 * starts with the blog's address but no cookies, so a test has to log in before an upload can
 * succeed. What the blog stored is read from the uploads object, which works on the same fake
 * blog.
 */
#include <gtest/gtest.h>

#include <functional>

#include "http/ObjectFetch.h"
#include "images/BlogUploads.h"
#include "images/ImageFileName.h"
#include "support/FakeEmlogUploads.h"
#include "support/ImageSourceSite.h"

namespace {

// Builds the image as a finished download would be. The name is computed from the bytes, so they
// must be set first; the kind is taken from the caller and has to fit the fixture.
images::FetchedImage Image(std::string_view fixture, images::ImageKind kind) {
    images::FetchedImage image{.bytes = testsupport::TestImage(fixture), .kind = kind};
    image.fileName = images::ImageFileName(image.bytes, kind);
    return image;
}

using Upload = std::function<std::optional<std::string>(blog::BlogSession&, const images::FetchedImage&)>;

// An upload function and the two points in which the generations differ, so that the tests need no
// branch on the version.
struct Generation {
    std::string_view name;
    Upload upload;
    bool takesWebp;
    bool filedUnderArticle;
};

// The article id is fixed at 12; the expected file name and article id in the tests rely on it.
const Generation kClassic{
    "6.x attachments",
    [](blog::BlogSession& s, const images::FetchedImage& i) { return images::UploadAttachment(s, "12", i); },
    false, true};
// The library takes no article id, so the stored file keeps the image's own name.
const Generation kPro{
    "pro media library",
    [](blog::BlogSession& s, const images::FetchedImage& i) { return images::UploadMedia(s, i); }, true,
    false};

class BlogUploadsTest : public ::testing::TestWithParam<Generation> {
protected:
    void LogIn() { session.SetCookieText(blog.SessionCookie() + "; " + blog.AuthCookie()); }

    // The order matters: uploads is built on blog, so blog has to come first.
    testsupport::FakeEmlog blog;
    testsupport::FakeEmlogUploads uploads{blog};
    blog::BlogSession session;

    void SetUp() override { session.SetSiteAddress(blog.SiteAddress()); }
};

TEST_P(BlogUploadsTest, TheBlogServesTheUploadedBytesAtTheAddressItGives) {
    LogIn();
    const images::FetchedImage png = Image("red.png", images::ImageKind::Png);
    const std::optional<std::string> address = GetParam().upload(session, png);
    ASSERT_TRUE(address);
    const auto files = uploads.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(*address, files[0].address);
    // 6.x names the stored file after the upload's name and the second: the article's id keeps the
    // same bytes of two articles in two files.
    EXPECT_EQ(files[0].uploadedName,
              GetParam().filedUnderArticle ? png.fileName.substr(0, 32) + "-12.png" : png.fileName);
    EXPECT_EQ(files[0].articleId, GetParam().filedUnderArticle ? "12" : "");
    // Fetched without the session, as a reader of the blog would load it.
    const http::Response served = http::ObjectFetch(*address);
    EXPECT_EQ(served.body, png.bytes);
    EXPECT_EQ(served.status, 200);
}

TEST_P(BlogUploadsTest, RefusalsGiveNoAddress) {
    const images::FetchedImage gif = Image("blue.gif", images::ImageKind::Gif);
    EXPECT_FALSE(GetParam().upload(session, gif)) << "without a login";
    LogIn();
    // Refusal is switched on after the login, so this failure cannot come from missing cookies.
    uploads.RefuseUploads(true);
    EXPECT_FALSE(GetParam().upload(session, gif)) << "refused";
    uploads.RefuseUploads(false);
    EXPECT_EQ(GetParam().upload(session, Image("yellow.webp", images::ImageKind::Webp)).has_value(),
              GetParam().takesWebp);
    // The same picture goes through at the end: the earlier refusals leave nothing behind in the
    // session.
    EXPECT_TRUE(GetParam().upload(session, gif));
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, BlogUploadsTest, ::testing::Values(kClassic, kPro));

TEST(UploadAttachment, TakesTheLastOfItsNameFromTheLibrary) {
    testsupport::FakeEmlog blog;
    testsupport::FakeEmlogUploads uploads{blog};
    blog::BlogSession session;
    session.SetSiteAddress(blog.SiteAddress());
    session.SetCookieText(blog.AuthCookie());
    const images::FetchedImage png = Image("red.png", images::ImageKind::Png);
    // Another picture comes first and the red one is then sent twice under one article, so the
    // library holds three files, two of them from the same bytes. The address returned must be
    // that of the newest.
    ASSERT_TRUE(images::UploadAttachment(session, "7", Image("green.jpg", images::ImageKind::Jpeg)));
    ASSERT_TRUE(images::UploadAttachment(session, "7", png));
    const std::optional<std::string> again = images::UploadAttachment(session, "7", png);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, uploads.Files().back().address);
    EXPECT_EQ(uploads.Files().size(), 3u);
}

}  // namespace
