// Icons from icon and cursor files: the directory checks and the choice of image.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "IconTestImages.h"
#include "TestSupport.h"
#include "skin/IconFromIconFile.h"
#include "skin/SkinResources.h"

namespace skin::test {
namespace {

// Each picture has its own colour and size, so a test can tell from the resulting icon which
// directory entry was used.
class IconFromIconFileTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }

    const QByteArray red32_ = PngOf(Solid(32, 32, Qt::red));
    const QByteArray blue16_ = PngOf(Solid(16, 16, Qt::blue));
    const QByteArray green24_ = PngOf(Solid(24, 24, Qt::green));
};

// Writes the value low byte first, as icon directories store it, over bytes that must already
// exist.
void Put32(QByteArray& bytes, int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = char(value >> (8 * i));
    }
}

TEST_F(IconFromIconFileTest, BytesThatAreNoIconFileGiveNoIcon) {
    // One entry puts the directory entry at byte 6 and the image data at 6 + 16 = 22. Within the
    // entry the data size is at 8 and the data offset at 12, which the cases below overwrite.
    const QByteArray good = IconFile({{16, 16, blue16_}});
    // The undamaged file must give an icon, or the refusals below would prove nothing about the
    // damage.
    ASSERT_FALSE(IconFromIconFile(BytesOf(good), 16).isNull());
    const struct {
        const char* what;
        std::function<void(QByteArray&)> damage;
    } cases[] = {
        {"fewer than 6 bytes", [](QByteArray& b) { b.truncate(5); }},
        {"reserved field not 0", [](QByteArray& b) { b[0] = 1; }},
        {"type 0", [](QByteArray& b) { b[2] = 0; }},
        {"type 3", [](QByteArray& b) { b[2] = 3; }},
        {"no entries", [](QByteArray& b) { b[4] = 0; }},
        {"directory past the end",
         [](QByteArray& b) {
             b[4] = 2;
             // A count of 2 needs 6 + 32 = 38 bytes, but 30 are left, so the second entry is cut
             // in half.
             b.truncate(6 + 16 + 8);
         }},
        {"data size 0", [](QByteArray& b) { Put32(b, 6 + 8, 0); }},
        {"data offset 0", [](QByteArray& b) { Put32(b, 6 + 12, 0); }},
        {"data one byte past the end", [](QByteArray& b) { b.chop(1); }},
        {"data that is no image", [](QByteArray& b) { b.replace(22, 8, QByteArray(8, 'x')); }},
        {"a PNG file", [&](QByteArray& b) { b = blue16_; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Damage is done to a fresh copy, so no case inherits that of an earlier one.
        QByteArray bytes = good;
        c.damage(bytes);
        const ExactBuffer exact(BytesOf(bytes));
        EXPECT_TRUE(IconFromIconFile(exact.Span(), 16).isNull());
    }
}

TEST_F(IconFromIconFileTest, ChoosesTheImageOfTheWantedSize) {
    // The 32-pixel image comes first, so a wanted size of 16 is met only by looking past the first
    // entry.
    const QByteArray file = IconFile({{32, 32, red32_}, {16, 16, blue16_}});
    const struct {
        int wantedSize;
        int size;
        QColor colour;
    } cases[] = {
        {16, 16, Qt::blue},
        {32, 32, Qt::red},
        {0, 32, Qt::red},   // the large-icon size
        {48, 32, Qt::red},  // none that size: the first of known size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wantedSize);
        const QImage image = ImageOf(IconFromIconFile(BytesOf(file), c.wantedSize));
        ASSERT_EQ(image.size(), QSize(c.size, c.size));
        EXPECT_EQ(image.pixelColor(c.size / 2, c.size / 2), c.colour);
    }
}

TEST_F(IconFromIconFileTest, SizeOfZeroIsPassedOverAndTheImageKeepsItsOwnSize) {
    // No entry is 16 wide. The red one comes first but states no size, so the green one of known
    // size wins.
    const QImage known =
        ImageOf(IconFromIconFile(BytesOf(IconFile({{0, 0, red32_}, {24, 24, green24_}})), 16));
    EXPECT_EQ(known.size(), QSize(24, 24));
    EXPECT_EQ(known.pixelColor(12, 12), QColor(Qt::green));

    // With no known size at all the first entry is used, and its size of 32 comes from the PNG
    // itself.
    const QImage first = ImageOf(IconFromIconFile(BytesOf(IconFile({{0, 0, red32_}, {0, 0, green24_}})), 16));
    EXPECT_EQ(first.size(), QSize(32, 32));
    EXPECT_EQ(first.pixelColor(16, 16), QColor(Qt::red));
}

TEST_F(IconFromIconFileTest, ImageTakesTheSizeItsDirectoryGives) {
    // The PNG is 32 by 32 but its entry says 16 by 16, so the picture must be scaled down.
    const QImage image = ImageOf(IconFromIconFile(BytesOf(IconFile({{16, 16, red32_}})), 16));
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
}

TEST_F(IconFromIconFileTest, ReadsBitmapImagesOfIconsAndCursors) {
    EnsureSkinResources();
    QFile resource(":/skin/icons/login.ico");
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray icon = resource.readAll();
    const QImage fromIcon = ImageOf(IconFromIconFile(BytesOf(icon), 16));
    ASSERT_EQ(fromIcon.size(), QSize(16, 16));
    EXPECT_EQ(fromIcon.pixelColor(0, 15).alpha(), 0);   // a transparent corner
    EXPECT_GT(fromIcon.pixelColor(4, 8).alpha(), 200);  // the key's ring

    // The same image as a cursor: hot spot 3, 5 where an icon keeps planes and bit count.
    const QByteArray dib = icon.mid(22);
    // Skipping 22 bytes, the header and one entry, leaves the bare bitmap data. Taking the 5 for a
    // bit count would misread it, so an equal picture shows that the hot spot is not used that
    // way.
    const QByteArray cursor = IconFile({{16, 16, dib, 3, 5}}, 2);
    EXPECT_EQ(ImageOf(IconFromIconFile(BytesOf(cursor), 16)), fromIcon);
}

}  // namespace
}  // namespace skin::test
