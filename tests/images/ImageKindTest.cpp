/*
 * Checks that an image's kind is read from its own bytes and that the file name built from those
 * bytes and that kind is repeatable. Sample images from the test support feed both functions. No
 * state is shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "images/ImageFileName.h"
#include "images/ImageKind.h"
#include "support/ImageSourceSite.h"

namespace {

using images::ImageKind;

TEST(DetectImageKind, KnowsTheFourKindsByTheirBytes) {
    EXPECT_EQ(images::DetectImageKind(testsupport::TestImage("red.png")), ImageKind::Png);
    EXPECT_EQ(images::DetectImageKind(testsupport::TestImage("green.jpg")), ImageKind::Jpeg);
    EXPECT_EQ(images::DetectImageKind(testsupport::TestImage("blue.gif")), ImageKind::Gif);
    EXPECT_EQ(images::DetectImageKind(testsupport::TestImage("yellow.webp")), ImageKind::Webp);
}

TEST(DetectImageKind, NothingElseIsAnImage) {
    using namespace std::string_literals;
    const std::string png = testsupport::TestImage("red.png");
    // The s suffix keeps the full length of each literal. The RIFF and BMP samples hold zero
    // bytes, and as plain C strings they would end at the first one and test something shorter.
    for (
        const std::string& bytes : {
            ""s, "<html><body>404</body></html>"s,
            "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>"s,
            "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"s,
            png.substr(0, 8),                 // a PNG signature without its header chunk
            "\xFF\xD8"s,                      // the start of a JPEG, cut
            "GIF8"s,                          // the start of a GIF, cut
            "RIFF\x24\x00\x00\x00WAVEfmt "s,  // RIFF, but sound
            "RIFF\x24\x00\x00\x00WEBPJUNK"s,  // WebP without a WebP chunk
            "BM\x36\x00\x00\x00"s,            // BMP: no blog here takes it
        })
        EXPECT_EQ(images::DetectImageKind(bytes), std::nullopt) << bytes;
}

TEST(ImageFileName, IsAHashOfTheBytesWithTheKindsExtension) {
    const std::string png = testsupport::TestImage("red.png");
    const std::string name = images::ImageFileName(png, ImageKind::Png);
    // 32 hash digits and the four characters of ".png" make 36. A wrong length stops the test
    // here, because begin() + 32 below would run past a shorter name.
    ASSERT_EQ(name.size(), 36u) << name;
    EXPECT_TRUE(std::all_of(name.begin(), name.begin() + 32, [](unsigned char c) {
        return std::isxdigit(c) && !std::isupper(c);
    })) << name;
    EXPECT_EQ(name.substr(32), ".png");
    EXPECT_EQ(images::ImageFileName(png, ImageKind::Png), name);
    // Only the first 32 characters are compared, so the shared extension has no part in the
    // result: one added byte must change the hash itself.
    EXPECT_NE(images::ImageFileName(png + " ", ImageKind::Png).substr(0, 32), name.substr(0, 32));
    EXPECT_EQ(images::ImageFileName(testsupport::TestImage("green.jpg"), ImageKind::Jpeg).substr(32), ".jpg");
    EXPECT_EQ(images::ImageFileName(testsupport::TestImage("yellow.webp"), ImageKind::Webp).substr(32),
              ".webp");
}

}  // namespace
