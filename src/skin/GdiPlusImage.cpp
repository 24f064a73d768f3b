/*
 * Keeps a decoded picture as 32-bit ARGB and derives scaled copies and icons from it.
 */
#include "skin/GdiPlusImage.h"

#include <QPixmap>
#include <limits>

namespace skin {

bool GdiPlusImage::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    // Released first, so a failed load does not leave the previous picture behind.
    Release();
    // The upper bound keeps the cast to int below from overflowing.
    if (bytes.size() < 5 || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    QImage decoded = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (decoded.isNull() || decoded.width() == 0 || decoded.height() == 0) {
        return false;
    }
    bitmap_ = decoded.convertToFormat(QImage::Format_ARGB32);
    return true;
}

GdiPlusImage GdiPlusImage::Scaled(QSize size) const {
    GdiPlusImage scaled;
    if (!IsEmpty() && !size.isEmpty()) {
        // Smooth scaling can return another pixel format, so the result is converted back to
        // ARGB32.
        scaled.bitmap_ = bitmap_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    }
    return scaled;
}

QIcon GdiPlusImage::ToIcon() const {
    if (IsEmpty()) {
        return {};
    }
    return QIcon(QPixmap::fromImage(bitmap_));
}

}  // namespace skin
