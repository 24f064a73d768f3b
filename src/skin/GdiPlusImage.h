#pragma once
// An image decoded from encoded bytes (PNG and the other formats Qt reads), for turning picture
// bytes into tab icons.

#include <QIcon>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>

namespace skin {

class GdiPlusImage {
public:
    // Fewer than 5 bytes, or bytes that decode to nothing or to an empty image, fail and leave
    // the object empty.
    bool LoadFromBytes(std::span<const std::uint8_t> bytes);
    void Release() { bitmap_ = QImage(); }

    bool IsEmpty() const { return bitmap_.isNull(); }
    int Width() const { return bitmap_.width(); }
    int Height() const { return bitmap_.height(); }
    QSize Size() const { return bitmap_.size(); }
    const QImage& Bitmap() const { return bitmap_; }

    // The whole image drawn into the whole of a new 32-bit ARGB image of the given size, smoothed
    // (area averaging when it shrinks, so fine lines blend instead of dropping out).
    GdiPlusImage Scaled(QSize size) const;

    QIcon ToIcon() const;  // a null icon when empty

private:
    QImage bitmap_;
};

}  // namespace skin
