// A batch with 图片本地化 on, against both generations of the fake blog: the published articles show
// the blog's own copies of their images, the log says how many stayed remote, and an image already
// on the blog is not fetched or uploaded again in a later run.
#include <gtest/gtest.h>

#include "CollectWindowFixture.h"
#include "support/FakeEmlogUploads.h"
#include "support/ImageSourceSite.h"
#include "support/TemporaryHome.h"

namespace collecttest {
namespace {

using Version = testsupport::FakeEmlog::Version;

// Prepares a logged-in blog, a typed article rule and an image site stocked for different
// outcomes, so a test only has to compose an article and publish it. The parameter picks the blog
// generation.
class ImageBatchTest : public CollectWindowTest, public ::testing::WithParamInterface<Version> {
protected:
    void SetUp() override {
        CollectWindowTest::SetUp();
        ASSERT_TRUE(home_.Create("quillmere-image-batch"));
        // The history file sits in the temporary home: successive runs within a test share it, and
        // no other test sees it.
        runOptions_.historyFile = home_.Root() / "data" / "history.sqlite";
        // The version is set before LogIn, so that the login already meets the chosen generation.
        blog_.SetVersion(GetParam());
        LogIn();
        TypeArticleRule();

        const std::string png = testsupport::TestImage("red.png");
        images_.SetImage("/img/needs-referer.png", png, {.referer = site_.BaseUrl()});
        // The same bytes under a second address, to tell images counted by address from files
        // counted by content.
        images_.SetImage("/img/red-again.png", png);
        // The declared type says JPEG but the body is HTML, and the image is expected to stay
        // remote.
        images_.SetImage("/img/fake.jpg", "<html>moved</html>", {.contentType = "image/jpeg"});
        std::string huge = png;
        // One byte over 5 MiB, 5242881 in all. The data still begins as a real PNG, so it is the
        // size that sets this image apart.
        huge.resize(5 * 1024 * 1024 + 1, '\0');
        images_.SetImage("/img/huge.png", huge);
        images_.SetImage("/img/lazy.jpg", testsupport::TestImage("green.jpg"), {.contentType = "image/jpeg"});
    }

    // An article page of the source site whose content holds the given images.
    std::string Article(std::string_view path, std::string_view title, const std::string& images) {
        // The heading and the content div have to fit the markers that TypeArticleRule types, or
        // the title and text would not be found.
        site_.SetPage(std::string(path),
                      "<html><head><meta charset=\"utf-8\"></head><body><h1 class=\"title\">" +
                          std::string(title) + "</h1><div id=\"content\"><p>正文</p>" + images +
                          "</div></body></html>");
        return SiteUrl(path);
    }
    std::string Img(std::string_view path) const { return "<img src=\"" + images_.Url(path) + "\">"; }
    // An index past the end gives an empty string, so a missing article fails an expectation
    // instead of reading out of bounds.
    std::string Published(std::size_t index) const {
        return index < uploads_.Articles().size() ? uploads_.Articles()[index].Field("content")
                                                  : std::string();
    }
    // The log has its newest entry on top, so the first line belongs to the article published
    // last.
    std::string NewestArticleLine() {
        const std::string log = ArticleLog();
        return log.substr(0, log.find("\r\n"));
    }

    test_support::TemporaryHome home_;
    // The blog is a member of the base class, so it is constructed before this object and
    // destroyed after it.
    testsupport::FakeEmlogUploads uploads_{blog_};
    testsupport::ImageSourceSite images_;
};

TEST_P(ImageBatchTest, ArticlesShowTheBlogsCopiesAndTheLogCountsWhatStayedRemote) {
    runOptions_.settings.localiseImages = true;
    const std::string first =
        Article("/p/1.html", "图文一",
                Img("/img/needs-referer.png") + Img("/img/fake.jpg") + Img("/img/huge.png") +
                    "<img src=\"data:image/gif;base64,R0lGOD\" data-src=\"" + images_.Url("/img/lazy.jpg") +
                    "\">" + Img("/img/needs-referer.png") + Img("/img/red-again.png"));
    Type("编辑框6", first + "\r\n");
    PublishAndWait();
    EXPECT_EQ(NewestArticleLine(), "成功：" + first + "（2/5 张图片未能本地化）");
    const auto files = uploads_.Files();
    ASSERT_EQ(files.size(), 2u);  // the same bytes twice are one file
    const std::string content = Published(0);
    EXPECT_NE(content.find("<img src=\"" + files[0].address + "\">" + Img("/img/fake.jpg")),
              std::string::npos)
        << content;
    EXPECT_NE(content.find("src=\"" + files[1].address + "\" data-src=\"" + files[1].address + "\""),
              std::string::npos)
        << content;
    EXPECT_EQ(files[0].bytes, testsupport::TestImage("red.png"));
    EXPECT_EQ(files[1].bytes, testsupport::TestImage("green.jpg"));

    // A later run: on pro the image is in the blog's media library already; a 6.x attachment goes
    // with its article, so the later article files a copy of its own.
    const std::string second = Article("/p/2.html", "图文二", Img("/img/needs-referer.png"));
    Type("编辑框6", second + "\r\n");
    PublishAndWait();
    EXPECT_EQ(NewestArticleLine(), "成功：" + second);
    const bool pro = GetParam() == testsupport::FakeEmlog::Version::Pro;
    ASSERT_EQ(uploads_.Files().size(), pro ? 2u : 3u);
    EXPECT_EQ(images_.RequestCount("/img/needs-referer.png"), pro ? 1 : 2);
    const std::string later = pro ? files[0].address : uploads_.Files()[2].address;
    const std::string shown = pro ? blog_.SavedArticles().at(0).Field("content") : Published(1);
    EXPECT_NE(shown.find("<img src=\"" + later + "\">"), std::string::npos) << shown;
    if (!pro) {
        EXPECT_NE(later, files[0].address);
    }
}

TEST_P(ImageBatchTest, OffByDefaultTheImagesStayAsTheyWere) {
    ASSERT_FALSE(runOptions_.settings.localiseImages);
    const std::string article = Article("/p/3.html", "图文三", Img("/img/red-again.png"));
    Type("编辑框6", article + "\r\n");
    PublishAndWait();
    EXPECT_EQ(NewestArticleLine(), "成功：" + article);
    EXPECT_TRUE(uploads_.Files().empty());
    // With the option off, the image is not even requested.
    EXPECT_EQ(images_.RequestCount("/img/red-again.png"), 0);
    ASSERT_EQ(blog_.SavedArticles().size(), 1u);
    EXPECT_NE(blog_.SavedArticles()[0].Field("content").find(Img("/img/red-again.png")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, ImageBatchTest, ::testing::Values(Version::Emlog6, Version::Pro),
                         [](const auto& instance) {
                             return instance.param == Version::Pro ? "Pro" : "Emlog6";
                         });

}  // namespace
}  // namespace collecttest
