/*
 * Keeps a tab control's page icons at one fixed size and puts them on the tabs. Attaching comes
 * first: it sets that size, and until it succeeds both setters return false. SetTabImage turns
 * bytes into an icon and passes it to SetTabIcon, which brings it to size, stores it and shows it.
 */
#include "skin/TabImageList.h"

#include <QPixmap>
#include <QStyle>

#include "skin/GdiPlusImage.h"
#include "skin/IconFromIconFile.h"

namespace skin {

namespace {

constexpr std::size_t kShortestImage = 16;

}  // namespace

bool TabImageList::AttachToTabControl(QTabWidget* tabControl, int width, int height) {
    // Detaching before the checks means a failed call also drops an earlier attachment.
    DestroyImageList();
    if (tabControl == nullptr) {
        return false;
    }
    if (width == 0) {
        const int smallIcon = tabControl->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tabControl);
        width = smallIcon;
        // A height given beside a zero width is kept: 0 by 24 becomes 16 by 24 when the style's
        // small icon is 16.
        if (height == 0) {
            height = smallIcon;
        }
    }
    if (height == 0) {
        height = width;
    }
    if (width < 0 || height < 0) {
        return false;
    }
    width_ = width;
    height_ = height;
    tabControl_ = tabControl;
    hasImageList_ = true;
    tabControl->setIconSize(QSize(width, height));
    for (int page = 0; page < tabControl->count(); ++page) {
        tabControl->setTabIcon(page, QIcon());
    }
    return true;
}

void TabImageList::DestroyImageList() {
    images_.clear();
    hasImageList_ = false;
    tabControl_ = nullptr;
}

bool TabImageList::SetTabImage(int pageIndex, std::span<const std::uint8_t> bytes) {
    if (tabControl_ == nullptr || !hasImageList_ || bytes.size() < kShortestImage) {
        return false;
    }
    // Only the width goes in here; SetTabIcon corrects a differing height.
    QIcon icon = IconFromIconFile(bytes, width_);
    if (icon.isNull()) {
        GdiPlusImage image;
        if (!image.LoadFromBytes(bytes)) {
            return false;
        }
        const QSize size(width_, height_);
        icon = image.Size() == size ? image.ToIcon() : image.Scaled(size).ToIcon();
    }
    return SetTabIcon(pageIndex, icon);
}

bool TabImageList::SetTabIcon(int pageIndex, const QIcon& icon) {
    if (tabControl_ == nullptr || !hasImageList_ || icon.isNull() || pageIndex < 0 ||
        pageIndex >= tabControl_->count()) {
        return false;
    }
    // The list holds every image at its own size, as an image list copies the icon it is given.
    const QSize size(width_, height_);
    QPixmap pixmap = icon.pixmap(size, 1.0);
    // QIcon may return a smaller pixmap than requested, so a 16-pixel icon in a 32-pixel list is
    // stretched here.
    if (pixmap.size() != size) {
        pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Icons are stored in the order they are added, not by page: setting one page twice keeps
    // both.
    images_.push_back(QIcon(pixmap));
    tabControl_->setTabIcon(pageIndex, images_.back());
    return true;
}

}  // namespace skin
