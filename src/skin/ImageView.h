#pragma once
// Reads and writes inside a mapped image, each checked against the image's size. The tables of an
// image (relocations, imports, exports) hold offsets from its start; one that points outside the
// mapping gives nullopt or false instead of touching memory that is not the image's.

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace skin {

class ImageView {
public:
    ImageView(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Contains(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }

    std::optional<std::uint16_t> Read16(std::uint64_t offset) const {
        if (!Contains(offset, 2)) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    }

    std::optional<std::uint32_t> Read32(std::uint64_t offset) const {
        if (!Contains(offset, 4)) {
            return std::nullopt;
        }
        return std::uint32_t{data_[offset]} | (std::uint32_t{data_[offset + 1]} << 8) |
               (std::uint32_t{data_[offset + 2]} << 16) | (std::uint32_t{data_[offset + 3]} << 24);
    }

    bool Write32(std::uint64_t offset, std::uint32_t value) {
        if (!Contains(offset, 4)) {
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            data_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        return true;
    }

    // The zero-terminated text at offset; nullopt when no terminator comes before the image ends.
    std::optional<std::string> ReadText(std::uint64_t offset) const {
        if (offset >= size_) {
            return std::nullopt;
        }
        const auto* start = data_ + offset;
        const auto* end = static_cast<const std::uint8_t*>(std::memchr(start, 0, size_ - offset));
        if (end == nullptr) {
            return std::nullopt;
        }
        return std::string(reinterpret_cast<const char*>(start), end - start);
    }

    // Whether the zero-terminated text at offset is exactly `text`, compared in place: a name table
    // of millions of entries is walked without a copy per entry.
    bool TextEquals(std::uint64_t offset, std::string_view text) const {
        if (text.find('\0') != std::string_view::npos || !Contains(offset, std::uint64_t{text.size()} + 1)) {
            return false;
        }
        return data_[offset + text.size()] == 0 && std::memcmp(data_ + offset, text.data(), text.size()) == 0;
    }

    std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

private:
    std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace skin
