#pragma once
// Picture bytes for the icon tests: PNGs of plain colours and icon files around them.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

namespace skin::test {

inline QByteArray PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QImage Solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

inline std::span<const std::uint8_t> BytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

struct IconEntry {
    int width;  // as written in the directory (0 to 255)
    int height;
    QByteArray data;
    std::uint16_t planesOrHotSpotX = 1;
    std::uint16_t bitCountOrHotSpotY = 32;
};

// An icon file (type 1) or cursor file (type 2) holding the entries' data one after another.
inline QByteArray IconFile(const std::vector<IconEntry>& entries, std::uint16_t type = 1) {
    QByteArray file;
    auto put16 = [&](std::uint16_t v) {
        file.append(char(v & 0xFF));
        file.append(char(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(std::uint16_t(v & 0xFFFF));
        put16(std::uint16_t(v >> 16));
    };
    put16(0);
    put16(type);
    put16(std::uint16_t(entries.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
    for (const auto& entry : entries) {
        file.append(char(entry.width));
        file.append(char(entry.height));
        file.append(char(0));
        file.append(char(0));
        put16(entry.planesOrHotSpotX);
        put16(entry.bitCountOrHotSpotY);
        put32(std::uint32_t(entry.data.size()));
        put32(offset);
        offset += std::uint32_t(entry.data.size());
    }
    for (const auto& entry : entries) {
        file.append(entry.data);
    }
    return file;
}

// The icon's one image at its own size, as 32-bit ARGB.
inline QImage ImageOf(const QIcon& icon) {
    if (icon.isNull() || icon.availableSizes().isEmpty()) {
        return {};
    }
    return icon.pixmap(icon.availableSizes().front(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace skin::test
