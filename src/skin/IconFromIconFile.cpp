#include "skin/IconFromIconFile.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <vector>

#include "skin/PeHeaders.h"

namespace skin {

namespace {

constexpr std::size_t kFileHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kCursorType = 2;

struct DirectoryEntry {
    int width;  // 0 in the file stands for "not given" (256 in newer files)
    int height;
    std::uint8_t raw[kEntrySize];
    std::uint32_t dataSize;
    std::uint32_t dataOffset;
};

int LargeIconSize() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    }
    return 32;
}

const DirectoryEntry& ChooseEntry(const std::vector<DirectoryEntry>& entries, int wantedSize) {
    for (const auto& entry : entries) {
        if (entry.width == wantedSize || entry.height == wantedSize) {
            return entry;
        }
    }
    for (const auto& entry : entries) {
        if (entry.width != 0 || entry.height != 0) {
            return entry;
        }
    }
    return entries.front();
}

// The chosen image's data is what an icon resource holds: a DIB (header, colours, mask) or, in
// newer files, a PNG. Qt's ICO reader decodes both when the data is put back into a one-image
// file. A cursor's hot spot means nothing for an icon, so a cursor image is read as an icon image.
QImage DecodeEntry(std::span<const std::uint8_t> bytes, const DirectoryEntry& entry, bool cursor) {
    QByteArray file;
    file.reserve(static_cast<qsizetype>(kFileHeaderSize + kEntrySize + entry.dataSize));
    const std::uint8_t header[kFileHeaderSize] = {0, 0, kIconType, 0, 1, 0};
    file.append(reinterpret_cast<const char*>(header), kFileHeaderSize);
    std::uint8_t raw[kEntrySize];
    std::copy(std::begin(entry.raw), std::end(entry.raw), raw);
    if (cursor) {  // hot spot x and y stand where an icon keeps its planes and bit count
        raw[4] = 1;
        raw[5] = raw[6] = raw[7] = 0;
    }
    const std::uint32_t offset = kFileHeaderSize + kEntrySize;
    for (int i = 0; i < 4; ++i) {
        raw[12 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    }
    file.append(reinterpret_cast<const char*>(raw), kEntrySize);
    file.append(reinterpret_cast<const char*>(bytes.data() + entry.dataOffset), entry.dataSize);
    return QImage::fromData(file, "ICO");
}

}  // namespace

QIcon IconFromIconFile(std::span<const std::uint8_t> bytes, int wantedSize) {
    if (bytes.size() < kFileHeaderSize) {
        return {};
    }
    const std::uint16_t type = ReadLe16(bytes, 2);
    const std::uint16_t count = ReadLe16(bytes, 4);
    if (ReadLe16(bytes, 0) != 0 || (type != kIconType && type != kCursorType) || count == 0 ||
        kFileHeaderSize + kEntrySize * count > bytes.size()) {
        return {};
    }
    std::vector<DirectoryEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kFileHeaderSize + kEntrySize * i;
        auto& entry = entries[i];
        entry.width = bytes[at];
        entry.height = bytes[at + 1];
        std::copy_n(bytes.data() + at, kEntrySize, entry.raw);
        entry.dataSize = ReadLe32(bytes, at + 8);
        entry.dataOffset = ReadLe32(bytes, at + 12);
    }
    if (wantedSize == 0) {
        wantedSize = LargeIconSize();
    }
    const DirectoryEntry& chosen = ChooseEntry(entries, wantedSize);
    if (chosen.dataSize == 0 || chosen.dataOffset == 0 ||
        std::uint64_t{chosen.dataOffset} + chosen.dataSize > bytes.size()) {
        return {};
    }
    QImage image = DecodeEntry(bytes, chosen, type == kCursorType);
    if (image.isNull()) {
        return {};
    }
    // The directory's size is the icon's size; a size of 0 there leaves the image's own.
    const QSize size(chosen.width != 0 ? chosen.width : image.width(),
                     chosen.height != 0 ? chosen.height : image.height());
    if (image.size() != size) {
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace skin
