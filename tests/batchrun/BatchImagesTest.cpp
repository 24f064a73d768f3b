// quillmere-batch honours 图片本地化 of the collector's settings file, as the window's batch does.
#include <gtest/gtest.h>

#include "BatchRunFixture.h"
#include "batchrun/BatchRun.h"
#include "collect/CollectSettings.h"
#include "support/FakeEmlogUploads.h"
#include "support/ImageSourceSite.h"

namespace batchrun_test {
namespace {

TEST_F(BatchRunFixture, WithImageLocalisationTheArticlesShowTheBlogsCopies) {
    testsupport::FakeEmlogUploads uploads(blog_);
    testsupport::ImageSourceSite images;
    images.SetImage("/p.png", testsupport::TestImage("red.png"), {.referer = site_.BaseUrl()});
    // This answer calls itself a JPEG but holds HTML, so it can only be turned down by looking at
    // the bytes. It is the one image of two that stays remote.
    images.SetImage("/gone.jpg", "<html>404</html>", {.contentType = "image/jpeg"});
    ServeSite();
    // Set after ServeSite, so that this version of the page, with one good and one bad image, is
    // the one that stands.
    site_.SetPage("/a1.html",
                  "<html><head><meta charset=\"utf-8\"></head><body><h1 class=\"title\">文章 1</h1>"
                  "<div class=\"body\"><p>图</p><img src=\"" +
                      images.Url("/p.png") + "\"><img src=\"" + images.Url("/gone.jpg") +
                      "\"></div></body></html>");
    // The setting has to be on disk before the run, because the options below say nothing about
    // images and leave the decision to this file.
    ASSERT_TRUE(
        collect::WriteCollectSettings(collect::CollectSettingsFile(folders_.data), {.localiseImages = true}));
    batchrun::BatchOptions options = Options();
    options.limit = 1;

    const RunResult result = Run(options);
    // An image that cannot be copied does not fail its article: the status is still full success,
    // and only the note "1/2" on the article's line tells of it.
    EXPECT_EQ(result.status, batchrun::kExitAllPublished) << result.errors;
    ASSERT_FALSE(result.lines.empty()) << result.errors;
    EXPECT_EQ(result.lines[0], "成功：" + Completed("/a1.html") + "（1/2 张图片未能本地化）");
    const auto files = uploads.Files();
    // Only the good image reaches the blog, with its bytes unchanged, and the article points to
    // the address the upload was given.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].bytes, testsupport::TestImage("red.png"));
    ASSERT_EQ(uploads.Articles().size(), 1u);
    EXPECT_NE(uploads.Articles()[0].Field("content").find("<img src=\"" + files[0].address + "\">"),
              std::string::npos);
}

// --images decides for one run over the settings file, both ways.
TEST_F(BatchRunFixture, TheImagesOptionOverridesTheCollectSettings) {
    testsupport::FakeEmlogUploads uploads(blog_);
    testsupport::ImageSourceSite images;
    images.SetImage("/p.png", testsupport::TestImage("red.png"));
    ServeSite();
    site_.SetPage("/a1.html",
                  "<html><head><meta charset=\"utf-8\"></head><body><h1 class=\"title\">文章 1</h1>"
                  "<div class=\"body\"><img src=\"" +
                      images.Url("/p.png") + "\"></div></body></html>");
    batchrun::BatchOptions options = Options();
    options.limit = 1;
    // The same article is published in all four rounds; with the history on, the later rounds
    // would skip it.
    options.noHistory = true;
    // Goes through all four pairs of setting and option. The telling ones are those that differ:
    // setting off with option on must upload one file, setting on with option off must upload
    // none.
    for (const bool inSettings : {false, true}) {
        ASSERT_TRUE(collect::WriteCollectSettings(collect::CollectSettingsFile(folders_.data),
                                                  {.localiseImages = inSettings}));
        for (const bool local : {false, true}) {
            options.localiseImages = local;
            // Uploads add up over the rounds, so each round is compared with the count just before
            // it.
            const size_t uploaded = uploads.Files().size();
            const RunResult result = Run(options);
            EXPECT_EQ(result.status, batchrun::kExitAllPublished) << result.errors;
            EXPECT_EQ(uploads.Files().size(), uploaded + (local ? 1 : 0)) << inSettings << local;
            // A localised article is saved under its id (its upload belongs to it), a remote one as is.
            ASSERT_FALSE(local ? uploads.Articles().empty() : blog_.SavedArticles().empty());
            const std::string content = local ? uploads.Articles().back().Field("content")
                                              : blog_.SavedArticles().back().Field("content");
            // Both sides are booleans: a localised article must no longer contain the source's
            // image address, and a remote one must still contain it.
            EXPECT_EQ(content.find(images.Url("/p.png")) == std::string::npos, local) << content;
        }
    }
}

}  // namespace
}  // namespace batchrun_test
