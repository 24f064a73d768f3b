// Tab icons: the image list's size, icons from icon files and PNGs, and the five pages' artwork.

#include <gtest/gtest.h>

#include <QFile>
#include <QTabWidget>
#include <array>

#include "IconTestImages.h"
#include "TestSupport.h"
#include "skin/SkinResources.h"
#include "skin/TabIcons.h"
#include "skin/TabImageList.h"

namespace skin::test {
namespace {

// Five empty pages, so valid page numbers run from 0 to 4. Tests attach the list themselves.
// `list_` is declared after `tabs_` and therefore destroyed first, while the tab control still
// exists.
class TabImageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        // Created here and not as a plain member, because a QWidget may not be constructed before
        // the QApplication exists.
        tabs_ = std::make_unique<QTabWidget>();
        for (const char* name : {"登录你的emlog", "发布文章界面", "配置窗口", "采集发布", "发布中"}) {
            tabs_->addTab(new QWidget, QString::fromUtf8(name));
        }
    }

    QImage TabImage(int page) const { return ImageOf(tabs_->tabIcon(page)); }

    std::unique_ptr<QTabWidget> tabs_;
    TabImageList list_;
};

// 16 x 16 with every pixel different, so any resampling shows. Opaque, so that the premultiplied
// pixmaps give back the very same values.
QImage Pattern16() {
    // Red gives the column and green the row, each in steps of 16 up to 240, which makes every
    // pixel unique.
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            image.setPixelColor(x, y, QColor(x * 16, y * 16, (x * y) % 256));
        }
    }
    return image;
}

QImage Checkerboard(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.setPixelColor(x, y, (x + y) % 2 == 0 ? Qt::black : Qt::white);
        }
    }
    return image;
}

// Zero means "not given": a missing width becomes 16 and a missing height follows the width. So 24
// x 0 gives 24 x 24, while 0 x 20 gives 16 x 20.
TEST_F(TabImageListTest, AttachesAtTheSmallIconSizeUnlessToldOtherwise) {
    const struct {
        int width;
        int height;
        QSize size;
    } cases[] = {{0, 0, {16, 16}}, {24, 0, {24, 24}}, {0, 20, {16, 20}}, {20, 10, {20, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ASSERT_TRUE(list_.AttachToTabControl(tabs_.get(), c.width, c.height));
        EXPECT_EQ(list_.IconSize(), c.size);
        EXPECT_EQ(tabs_->iconSize(), c.size);
    }
    // A null control is refused and also ends the earlier attachment, which is why setting an icon
    // fails afterwards.
    EXPECT_FALSE(list_.AttachToTabControl(nullptr));
    EXPECT_FALSE(list_.SetTabIcon(0, QIcon(QPixmap::fromImage(Pattern16()))));
}

TEST_F(TabImageListTest, IconOfTheListSizeIsUsedUnscaled) {
    ASSERT_TRUE(list_.AttachToTabControl(tabs_.get()));
    const QImage pattern = Pattern16();
    ASSERT_TRUE(list_.SetTabImage(2, BytesOf(PngOf(pattern))));
    EXPECT_EQ(TabImage(2), pattern);
}

// Each target pixel covers 12.5 x 12.5 source pixels, about half of them black and half white, so
// the mean lies near 127. The bounds of 90 and 165 leave room for the filter's uneven weights.
TEST_F(TabImageListTest, LargerPicturesAreScaledDownWithSmoothing) {
    ASSERT_TRUE(list_.AttachToTabControl(tabs_.get()));
    ASSERT_TRUE(list_.SetTabImage(1, BytesOf(PngOf(Checkerboard(200)))));
    const QImage image = TabImage(1);
    ASSERT_EQ(image.size(), QSize(16, 16));
    // Averaged, the one-pixel squares turn grey; picking pixels would leave black and white.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int grey = image.pixelColor(x, y).red();
            EXPECT_GT(grey, 90) << x << "," << y;
            EXPECT_LT(grey, 165) << x << "," << y;
        }
    }
}

TEST_F(TabImageListTest, IconFileGivesItsImageOfTheListSize) {
    ASSERT_TRUE(list_.AttachToTabControl(tabs_.get()));
    // The red 32 x 32 image comes first, so taking the first entry or scaling the larger one down
    // would give red instead of blue.
    const QByteArray file =
        IconFile({{32, 32, PngOf(Solid(32, 32, Qt::red))}, {16, 16, PngOf(Solid(16, 16, Qt::blue))}});
    ASSERT_TRUE(list_.SetTabImage(0, BytesOf(file)));
    EXPECT_EQ(TabImage(0), Solid(16, 16, Qt::blue));
}

TEST_F(TabImageListTest, BytesThatGiveNoIconLeaveTheTabWithout) {
    ASSERT_TRUE(list_.AttachToTabControl(tabs_.get()));
    const QByteArray png = PngOf(Pattern16());
    ASSERT_TRUE(list_.SetTabImage(0, BytesOf(png)));
    // Each case must fail without touching the tab. The 40 bytes of the cut-off PNG hold the
    // 8-byte signature and the 25-byte header chunk and then break off inside the next chunk.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"fewer than 16 bytes", png.left(15)},
        {"nothing", QByteArray()},
        {"no picture", QByteArray(64, 'x')},
        {"a cut-off PNG", png.left(40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A named local, because the span passed on points into its heap block.
        const ExactBuffer exact(BytesOf(c.bytes));
        EXPECT_FALSE(list_.SetTabImage(3, exact.Span()));
        EXPECT_TRUE(tabs_->tabIcon(3).isNull());
    }
    EXPECT_EQ(TabImage(0), Pattern16());  // the other tab keeps its icon
    // Failed attempts add nothing to the list; the one image is that of tab 0.
    EXPECT_EQ(list_.Images().size(), 1u);
}

TEST_F(TabImageListTest, SetTabIconNeedsAnIconAndAPage) {
    const QIcon icon(QPixmap::fromImage(Pattern16()));
    // The icon and the page are both valid here, so the missing attachment alone causes the
    // refusal.
    EXPECT_FALSE(list_.SetTabIcon(0, icon));  // not attached
    ASSERT_TRUE(list_.AttachToTabControl(tabs_.get()));
    EXPECT_FALSE(list_.SetTabIcon(0, QIcon()));
    // Pages 5 and -1 lie just outside the range at either end.
    EXPECT_FALSE(list_.SetTabIcon(5, icon));
    EXPECT_FALSE(list_.SetTabIcon(-1, icon));
    EXPECT_TRUE(list_.SetTabIcon(4, icon));
    EXPECT_EQ(list_.Images().size(), 1u);
    list_.DestroyImageList();
    // The same call succeeded above; destroying the list is what makes it fail.
    EXPECT_FALSE(list_.SetTabIcon(4, icon));
}

// The list keeps its images in the order they were added, not in page order: image 1 belongs to
// page 2 and image 3 to page 1. SetTabIcons also does the attaching, as the test does not.
TEST_F(TabImageListTest, PagesGetTheirIconsInTheOrderZeroTwoThreeOneFour) {
    SetTabIcons(*tabs_, list_);
    ASSERT_EQ(list_.Images().size(), 5u);
    const std::array<int, 5> callOrder{0, 2, 3, 1, 4};
    for (std::size_t i = 0; i < callOrder.size(); ++i) {
        SCOPED_TRACE(callOrder[i]);
        const QImage image = TabImage(callOrder[i]);
        EXPECT_EQ(image.size(), QSize(16, 16));
        EXPECT_EQ(image, ImageOf(list_.Images()[i]));
    }
}

// The artwork keeps the formats and sizes the pages were designed with.
TEST(TabArtwork, ResourcesHaveTheirFormatsAndSizes) {
    EnsureApplication();
    EnsureSkinResources();
    const struct {
        const char* path;
        int size;
    } pngs[] = {{":/skin/icons/writing.png", 200},
                {":/skin/icons/rules.png", 16},
                {":/skin/icons/collecting.png", 32},
                {":/skin/icons/publishing.png", 200}};
    for (const auto& png : pngs) {
        SCOPED_TRACE(png.path);
        QFile file(png.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Makes the reads at 24 and 25 valid. A PNG has 8 bytes of signature, 8 of chunk length
        // and type, then 4 each of width and height, so the bit depth sits at 24.
        ASSERT_GT(bytes.size(), 26);
        EXPECT_TRUE(bytes.startsWith("\x89PNG"));
        EXPECT_EQ(bytes[24], 8);  // bit depth
        EXPECT_EQ(bytes[25], 6);  // RGBA
        EXPECT_EQ(QImage::fromData(bytes).size(), QSize(png.size, png.size));
    }
    QFile icon(":/skin/icons/login.ico");
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    const QByteArray bytes = icon.readAll();
    // 6 bytes of file header, 16 of directory entry, 40 of bitmap header, 16 x 16 x 4 = 1024 of
    // pixels and 16 mask rows of 4 bytes make 1150.
    ASSERT_EQ(bytes.size(), 1150);  // one 16 x 16 image at 32 bits, with its mask
    // The length is given because the literal contains zero bytes. The three little-endian words
    // are reserved 0, type 1 for an icon, and one image.
    EXPECT_EQ(bytes.left(6), QByteArray("\0\0\1\0\1\0", 6));
    EXPECT_EQ(bytes[6], 16);
    EXPECT_EQ(bytes[7], 16);
    EXPECT_EQ(bytes[12], 32);  // bits per pixel
}

}  // namespace
}  // namespace skin::test
