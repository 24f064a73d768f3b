/*
 * Publishes articles whose pictures are copied to the blog, against a blog in memory and a local
 * image site. The pictures are fetched first; if one has to be uploaded, the article is saved as
 * it stands to get its id, the uploads follow under that id, and a second save puts in the new
 * addresses. With nothing to upload there is a single plain publish. The order shows in
 * RecordingBlog's calls, and the text of each save in its contents. The address pairs live as long
 * as the test, so a second article can profit from the first.
 */
#include <gtest/gtest.h>

#include "images/ImageFileName.h"
#include "images/ImageLocalisation.h"
#include "support/ImageSourceSite.h"

namespace {

// A blog in memory that records what it was asked, in order.
struct RecordingBlog {
    // One entry per call, with the article id where there is one, such as "update 42" or "upload
    // 42 .png".
    std::vector<std::string> calls;
    std::vector<std::string> contents;  // of every save
    // The refusals are read when a step runs, and the refused call is still recorded.
    bool refusePublish = false;
    bool refuseUploads = false;
    bool refuseUpdate = false;
    bool blogWideCopies = false;  // pro's media library; 6.x attachments belong to their article
    std::string datedAt;          // the date the blog says it gave an article sent without one
    std::vector<std::string> updateTimes;

    // The steps point back to this object, so it must outlive them. blogWideCopies is copied when
    // Steps is called and has to be set before that; the other settings can still change
    // afterwards.
    images::ArticleSteps Steps() {
        return {
            .publish =
                [this](const blog::PublishFields& fields) {
                    calls.push_back("publish");
                    contents.push_back(fields.content);
                    return blog::PublishOutcome{.saved = !refusePublish, .reason = refusePublish ? "no" : ""};
                },
            .publishForId =
                [this](const blog::PublishFields& fields) {
                    calls.push_back("publishForId");
                    contents.push_back(fields.content);
                    // A refused article has no id, so nothing can be uploaded under it.
                    if (refusePublish) return blog::NamedPublish{.outcome = {.saved = false, .reason = "no"}};
                    return blog::NamedPublish{.outcome = {.saved = true, .postDate = datedAt},
                                              .articleId = "42"};
                },
            .update =
                [this](std::string_view id, const blog::PublishFields& fields) {
                    calls.push_back("update " + std::string(id));
                    contents.push_back(fields.content);
                    updateTimes.push_back(fields.time);
                    return !refuseUpdate;
                },
            .upload = [this](std::string_view id,
                             const images::FetchedImage& image) -> std::optional<std::string> {
                // Only the extension is recorded: the 32 characters before it are cut off to keep
                // the expected lists readable.
                calls.push_back("upload " + std::string(id) + " " + image.fileName.substr(32));
                if (refuseUploads) return std::nullopt;
                // The address is made from the file name, so a test can work out where a picture
                // must have ended up.
                return "http://blog/u/" + image.fileName;
            },
            .blogWideCopies = blogWideCopies,
        };
    }
};

class ImageLocalisationTest : public ::testing::Test {
protected:
    // Two usable pictures and two useless ones. red-again.png has the same bytes as
    // needs-referer.png at another address, fake.jpg is HTML under an image type, and huge.png is
    // one byte over the limit.
    void SetUp() override {
        site.SetImage("/img/needs-referer.png", png, {.referer = site.Url("/news/")});
        site.SetImage("/img/red-again.png", png);
        site.SetImage("/img/fake.jpg", "<html>gone</html>", {.contentType = "image/jpeg"});
        std::string huge = png;
        huge.resize(images::kImageByteLimit + 1, '\0');
        site.SetImage("/img/huge.png", huge);
        site.SetImage("/img/lazy.jpg", jpg, {.contentType = "image/jpeg"});
    }

    images::LocalisedPublish Publish(const std::string& content) {
        return images::PublishWithLocalImages(
            {.title = "t", .content = content},
            {.articleAddress = site.Url("/news/1.html"), .blogAddress = "http://blog", .pairs = &pairs},
            blog.Steps());
    }

    std::string Img(std::string_view path) const { return "<img src=\"" + site.Url(path) + "\">"; }
    // Rebuilds the address RecordingBlog gives for these bytes: 33 characters are the 32 of the
    // name and the dot, and the extension follows. The bytes must be a known image, because the
    // detected kind is used without a check.
    std::string Local(const std::string& bytes, std::string_view extension) const {
        return "http://blog/u/" +
               images::ImageFileName(bytes, *images::DetectImageKind(bytes)).substr(0, 33) +
               std::string(extension);
    }

    testsupport::ImageSourceSite site;
    const std::string png = testsupport::TestImage("red.png");
    const std::string jpg = testsupport::TestImage("green.jpg");
    images::MemoryImagePairs pairs;
    RecordingBlog blog;
};

TEST_F(ImageLocalisationTest, UploadsTheRealImagesOnceAndLeavesTheRestAsTheyWere) {
    const std::string content =
        "<p>一</p>" + Img("/img/needs-referer.png") + Img("/img/fake.jpg") + Img("/img/huge.png") +
        "<img src=\"data:image/gif;base64,R0lGOD\" data-src=\"" + site.Url("/img/lazy.jpg") + "\">" +
        Img("/img/needs-referer.png") + Img("/img/red-again.png");
    const images::LocalisedPublish result = Publish(content);

    EXPECT_TRUE(result.outcome.saved);
    // Six tags but five addresses, since needs-referer.png stands there twice. The two that stay
    // remote are fake.jpg and huge.png.
    EXPECT_EQ(result.images, 5);
    EXPECT_EQ(result.remote, 2);
    // The same bytes at two addresses, and one address twice, are one upload.
    EXPECT_EQ(blog.calls,
              (std::vector<std::string>{"publishForId", "upload 42 .png", "upload 42 .jpg", "update 42"}));
    // The first save still has the source's addresses, because the copies do not exist yet.
    EXPECT_EQ(blog.contents.front(), content);
    const std::string red = Local(png, "png");
    const std::string green = Local(jpg, "jpg");
    EXPECT_EQ(blog.contents.back(), "<p>一</p><img src=\"" + red + "\">" + Img("/img/fake.jpg") +
                                        Img("/img/huge.png") + "<img src=\"" + green + "\" data-src=\"" +
                                        green + "\"><img src=\"" + red + "\"><img src=\"" + red + "\">");
    // Two tags with one address cost one download.
    EXPECT_EQ(site.RequestCount("/img/needs-referer.png"), 1);
}

// Saved again without a date, the article would be dated anew at that moment.
TEST_F(ImageLocalisationTest, AnArticleTheBlogDatedItselfKeepsThatDateWhenSavedAgain) {
    blog.datedAt = "2030-06-01 12:00:07";
    // The first round sends no date, so the second save must carry the date the blog reported; the
    // second round has its own date, which wins over the blog's.
    for (const std::string time : {"", "2027-01-01 08:00:00"}) {
        blog.updateTimes.clear();
        // Copies belong to their article here, so the second round uploads again and therefore
        // reaches the update whose time is checked.
        images::PublishWithLocalImages({.title = "t", .content = Img("/img/red-again.png"), .time = time},
                                       {.articleAddress = site.Url("/news/1.html"), .pairs = &pairs},
                                       blog.Steps());
        EXPECT_EQ(blog.updateTimes, std::vector<std::string>{time.empty() ? blog.datedAt : time});
    }
}

TEST_F(ImageLocalisationTest, OnABlogWideLibraryALaterArticlePointsAtTheCopyWithoutFetching) {
    // Set before the first Publish, so that its upload is remembered for later articles.
    blog.blogWideCopies = true;
    Publish(Img("/img/needs-referer.png"));
    blog.calls.clear();
    const images::LocalisedPublish later = Publish("<p>二</p>" + Img("/img/needs-referer.png"));
    EXPECT_EQ(later.remote, 0);
    // The known address is put in before the article is saved, so one plain publish is enough and
    // no id is needed.
    EXPECT_EQ(blog.calls, std::vector<std::string>{"publish"});
    EXPECT_EQ(blog.contents.back(), "<p>二</p><img src=\"" + Local(png, "png") + "\">");
    EXPECT_EQ(site.RequestCount("/img/needs-referer.png"), 1);
    // A pair holds for one blog only: another blog does not have the copy.
    EXPECT_EQ(pairs.Find("http://other-blog", site.Url("/img/needs-referer.png")), std::nullopt);
}

TEST_F(ImageLocalisationTest, OnABlogWideLibraryTheSameBytesElsewhereAreFoundByTheirHash) {
    blog.blogWideCopies = true;
    Publish(Img("/img/needs-referer.png"));
    blog.calls.clear();
    // Another address with the same bytes: fetched once to learn that, never uploaded again.
    const images::LocalisedPublish later = Publish(Img("/img/red-again.png"));
    EXPECT_EQ(later.remote, 0);
    // The download showed bytes the library already has, so the existing copy is used and there is
    // no upload or second save.
    EXPECT_EQ(blog.calls, std::vector<std::string>{"publish"});
    EXPECT_EQ(blog.contents.back(), "<img src=\"" + Local(png, "png") + "\">");
    // By now red-again.png has a pair of its own, so this third article does not fetch it again
    // and the count stays at one.
    Publish(Img("/img/red-again.png"));
    EXPECT_EQ(site.RequestCount("/img/red-again.png"), 1);
}

// An attachment is deleted with its article: a copy the first article owns must not serve the next.
TEST_F(ImageLocalisationTest, WhereCopiesBelongToTheirArticleEachArticleUploadsItsOwn) {
    Publish(Img("/img/needs-referer.png"));
    blog.calls.clear();
    const images::LocalisedPublish later =
        Publish("<p>二</p>" + Img("/img/needs-referer.png") + Img("/img/red-again.png"));
    EXPECT_EQ(later.remote, 0);
    // Both addresses have the same bytes, so this article makes one upload of its own for the two
    // of them.
    EXPECT_EQ(blog.calls, (std::vector<std::string>{"publishForId", "upload 42 .png", "update 42"}));
    // One download for each article: the first one's result is not used for the second.
    EXPECT_EQ(site.RequestCount("/img/needs-referer.png"), 2);
    EXPECT_EQ(pairs.Find("http://blog", site.Url("/img/needs-referer.png")), std::nullopt);
}

TEST_F(ImageLocalisationTest, RelativeImagesAreResolvedAgainstTheArticleAndCounted) {
    site.SetImage("/news/pic.png", png);
    const std::string host = site.Url("/").substr(site.Url("/").find("//"));
    const std::string content = "<img src=\"pic.png\"><img src=\"/img/lazy.jpg\"><img src=\"" + host +
                                "img/red-again.png\"><img src=\"missing.png\"><img src=\"" +
                                site.Url("/img/fake.jpg") + "\">";
    const images::LocalisedPublish result = Publish(content);
    EXPECT_TRUE(result.outcome.saved);
    // All five addresses differ once they are made absolute. missing.png and fake.jpg stay remote;
    // pic.png and red-again.png are the same bytes and share one upload.
    EXPECT_EQ(result.images, 5);
    EXPECT_EQ(result.remote, 2);
    EXPECT_EQ(blog.calls,
              (std::vector<std::string>{"publishForId", "upload 42 .png", "upload 42 .jpg", "update 42"}));
    // What stays remote is still found from the blog's page: a relative address made absolute.
    EXPECT_EQ(blog.contents.back(), "<img src=\"" + Local(png, "png") + "\"><img src=\"" + Local(jpg, "jpg") +
                                        "\"><img src=\"" + Local(png, "png") + "\"><img src=\"" +
                                        site.Url("/news/missing.png") + "\">" + Img("/img/fake.jpg"));
    EXPECT_EQ(site.RequestCount("/news/pic.png"), 1);
}

// Nothing can be uploaded, so there is just the plain publish, but its content is already changed:
// "missing.png" would otherwise be looked for on the blog instead of under /news/.
TEST_F(ImageLocalisationTest, RelativeImagesThatAllFailStillPointAtTheirSource) {
    const images::LocalisedPublish result = Publish("<p>x</p><img src=\"missing.png\">");
    EXPECT_EQ(result.remote, 1);
    EXPECT_EQ(blog.calls, std::vector<std::string>{"publish"});
    EXPECT_EQ(blog.contents.back(), "<p>x</p>" + Img("/news/missing.png"));
}

TEST_F(ImageLocalisationTest, WithNothingToUploadTheArticleIsPublishedAsBefore) {
    // The first text has no images, so both counts are 0; in the second both images fail and both
    // counts are 2. The addresses are absolute already, so the content goes out unchanged.
    for (const std::string& content :
         {std::string("<p>no images</p>"), Img("/img/fake.jpg") + Img("/img/missing.png")}) {
        blog.calls.clear();
        const images::LocalisedPublish result = Publish(content);
        EXPECT_TRUE(result.outcome.saved);
        EXPECT_EQ(result.remote, result.images);
        EXPECT_EQ(blog.calls, std::vector<std::string>{"publish"});
        EXPECT_EQ(blog.contents.back(), content);
    }
}

// The image could be fetched, so the article is sent with the call that returns an id. Its refusal
// ends the work there, and the blog's reason is passed on.
TEST_F(ImageLocalisationTest, ARefusedArticleUploadsNothing) {
    blog.refusePublish = true;
    const images::LocalisedPublish result = Publish(Img("/img/red-again.png"));
    EXPECT_FALSE(result.outcome.saved);
    EXPECT_EQ(result.outcome.reason, "no");
    EXPECT_EQ(blog.calls, std::vector<std::string>{"publishForId"});
}

TEST_F(ImageLocalisationTest, RefusedUploadsLeaveThePublishedArticleAsItWas) {
    blog.refuseUploads = true;
    const images::LocalisedPublish result = Publish(Img("/img/red-again.png") + Img("/img/lazy.jpg"));
    EXPECT_TRUE(result.outcome.saved);
    EXPECT_EQ(result.remote, 2);
    // The second upload is tried although the first was refused. With no new address to put in
    // there is no update, and the article keeps the text of its first save.
    EXPECT_EQ(blog.calls, (std::vector<std::string>{"publishForId", "upload 42 .png", "upload 42 .jpg"}));
    EXPECT_EQ(pairs.Find("http://blog", site.Url("/img/red-again.png")), std::nullopt);
}

// The upload worked, but the text on the blog still names the source, so the image counts as
// remote. The outcome stays saved because the first save went through. The copy is in the library
// all the same, and its pair lets a later article use it.
TEST_F(ImageLocalisationTest, ARefusedSecondSaveCountsEveryImageRemoteButKeepsThePairs) {
    blog.refuseUpdate = true;
    blog.blogWideCopies = true;
    const images::LocalisedPublish result = Publish(Img("/img/red-again.png"));
    EXPECT_TRUE(result.outcome.saved);
    EXPECT_EQ(result.remote, 1);
    EXPECT_EQ(pairs.Find("http://blog", site.Url("/img/red-again.png")), Local(png, "png"));
}

}  // namespace
