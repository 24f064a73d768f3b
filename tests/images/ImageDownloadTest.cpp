/*
 * Downloads pictures from a local site and checks which answers count as an image. FetchImage
 * returns the bytes with their kind and a file name, or nothing at all when the address is not
 * allowed, the site refuses, or the bytes are no accepted image or too many. The referer option
 * has two uses: it is sent to the site, and it decides whether an address on the local machine may
 * be fetched. The last test sends the request through a proxy.
 */
#include <gtest/gtest.h>

#include "images/ImageDownload.h"
#include "images/ImageKind.h"
#include "support/ImageSourceSite.h"
#include "support/ScriptedServer.h"

namespace {

class ImageDownloadTest : public ::testing::Test {
protected:
    // Must come first, since the article's address is made from the site's.
    testsupport::ImageSourceSite site;
    const std::string article = site.Url("/news/1.html");
    const std::string png = testsupport::TestImage("red.png");
};

TEST_F(ImageDownloadTest, SendsTheArticleAsRefererAndGetsTheImage) {
    // The site gives this image only to a Referer under /news/, where the article lies.
    site.SetImage("/img/red.png", png, {.referer = site.Url("/news/")});
    const auto image = images::FetchImage(site.Url("/img/red.png"), {.referer = article});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes, png);
    EXPECT_EQ(image->kind, images::ImageKind::Png);
    // The name is 32 characters followed by an extension that fits the kind.
    EXPECT_EQ(image->fileName.substr(32), ".png");
    EXPECT_EQ(site.Requests().at(0).Header("Referer"), article);
}

TEST_F(ImageDownloadTest, ARefusedHotlinkIsNoImageEvenWhenItsBodyIsOne) {
    site.SetImage("/img/red.png", png, {.referer = site.Url("/news/")});
    // The image and the site's rule are those of the test above; only the Referer, now outside
    // /news/, makes the difference.
    EXPECT_FALSE(images::FetchImage(site.Url("/img/red.png"), {.referer = site.Url("/elsewhere.html")}));
}

// The bytes decide: HTML sent as image/jpeg is refused, and a PNG named real.txt and sent as
// text/plain is taken and gets the extension .png. SVG is not among the accepted kinds, even with
// its proper type.
TEST_F(ImageDownloadTest, TakesOnlyImageBytesWhateverTheNameAndTypeSay) {
    site.SetImage("/img/fake.jpg", "<html><body>not found</body></html>", {.contentType = "image/jpeg"});
    site.SetImage("/img/a.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
                  {.contentType = "image/svg+xml"});
    site.SetImage("/img/real.txt", png, {.contentType = "text/plain"});
    EXPECT_FALSE(images::FetchImage(site.Url("/img/fake.jpg"), {.referer = article}));
    EXPECT_FALSE(images::FetchImage(site.Url("/img/a.svg"), {.referer = article}));
    EXPECT_FALSE(images::FetchImage(site.Url("/img/missing.png"), {.referer = article}));
    const auto real = images::FetchImage(site.Url("/img/real.txt"), {.referer = article});
    ASSERT_TRUE(real);
    EXPECT_EQ(real->fileName.substr(32), ".png");
}

TEST_F(ImageDownloadTest, FiveMegabytesAtMost) {
    std::string atLimit = png;
    // Zeros after the PNG data do not stop it from being recognised, so the two files differ only
    // in size: exactly the limit passes and one byte more does not.
    atLimit.resize(images::kImageByteLimit, '\0');
    site.SetImage("/img/limit.png", atLimit);
    site.SetImage("/img/huge.png", atLimit + "x");
    EXPECT_TRUE(images::FetchImage(site.Url("/img/limit.png"), {.referer = article}));
    EXPECT_FALSE(images::FetchImage(site.Url("/img/huge.png"), {.referer = article}));
}

// A page from the internet cannot have the program fetch, and so publish, a picture from the user's
// own machine; the request is not even sent.
TEST_F(ImageDownloadTest, AnArticleFromTheInternetTakesNoImageFromALocalServer) {
    site.SetImage("/img/red.png", png);
    EXPECT_FALSE(images::FetchImage(site.Url("/img/red.png"), {.referer = "https://news.example.cn/a.html"}));
    // Without a referer nothing shows that the article is local, so the local address is refused
    // as well.
    EXPECT_FALSE(images::FetchImage(site.Url("/img/red.png"), {}));
    // Counted before the next fetch, which does reach the site.
    EXPECT_EQ(site.RequestCount("/img/red.png"), 0);
    // The same address is allowed for an article on the same local site, so the refusals above
    // came from the referer and not from the image.
    EXPECT_TRUE(images::FetchImage(site.Url("/img/red.png"), {.referer = article}));
}

TEST_F(ImageDownloadTest, SendsTheChosenUserAgent) {
    site.SetImage("/img/red.png", png);
    ASSERT_TRUE(images::FetchImage(site.Url("/img/red.png"),
                                   {.referer = article, .extraHeaders = "User-Agent: Quill/1.0"}));
    EXPECT_EQ(site.Requests().at(0).Header("User-Agent"), "Quill/1.0");
}

}  // namespace

namespace {

// Through the source site's proxy: the image's own host is only known to the proxy, and a proxy on
// this machine is no local server the article reaches for. An image address that names a local
// server is still refused before anything is sent.
TEST(ImageDownloadProxyTest, TheProxyCarriesTheRequestAndLocalAddressesStayRefused) {
    const std::string png = testsupport::TestImage("red.png");
    testsupport::ScriptedServer proxy;
    proxy.Handle([png](const testsupport::RawRequest&) {
        return testsupport::Respond("200 OK", png, "Content-Type: image/png\r\n");
    });
    // Names under .invalid never resolve, so this can succeed only if the host is left to the
    // proxy and not looked up here.
    const auto image = images::FetchImage("http://img.quillmere.invalid/red.png",
                                          {.referer = "http://news.quillmere.invalid/a.html",
                                           .extraHeaders = "Cookie: sid=1",
                                           .proxy = proxy.BaseUrl()});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes, png);
    ASSERT_EQ(proxy.RequestCount(), 1u);
    const auto sent = proxy.Requests().at(0);
    // A request to a proxy carries the full address as its target, not just the path. The cookie
    // and the referer travel with it unchanged.
    EXPECT_EQ(sent.target, "http://img.quillmere.invalid/red.png");
    EXPECT_EQ(sent.Header("Cookie"), "sid=1");
    EXPECT_EQ(sent.Header("Referer"), "http://news.quillmere.invalid/a.html");

    EXPECT_FALSE(
        images::FetchImage("http://127.0.0.1:9/red.png",
                           {.referer = "http://news.quillmere.invalid/a.html", .proxy = proxy.BaseUrl()}));
    // Still the one request from before: the local address was turned down before the proxy was
    // contacted.
    EXPECT_EQ(proxy.RequestCount(), 1u);
}

}  // namespace
