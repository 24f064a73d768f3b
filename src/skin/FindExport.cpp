#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "skin/ImageView.h"
#include "skin/MemoryModule.h"
#include "skin/PeHeaders.h"

namespace skin {

namespace {

constexpr std::uint64_t kMostNames = 65536;

// "3" is an ordinal; "03", "3a", "+3" and "" are names: the text must survive the trip to a
// number and back unchanged.
std::optional<std::int64_t> OrdinalNumber(std::string_view name) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc{} || std::to_string(number) != name) {
        return std::nullopt;
    }
    return number;
}

struct ExportDirectory {
    std::uint32_t ordinalBase;
    std::uint32_t numberOfFunctions;
    std::uint32_t numberOfNames;
    std::uint32_t functions;     // table of function addresses
    std::uint32_t names;         // table of name addresses
    std::uint32_t nameOrdinals;  // table of 16-bit function indexes, one per name
};

std::optional<ExportDirectory> ReadExportDirectory(const ImageView& image, std::uint32_t address) {
    const std::uint64_t at = address;
    const auto ordinalBase = image.Read32(at + 16);
    const auto numberOfFunctions = image.Read32(at + 20);
    const auto numberOfNames = image.Read32(at + 24);
    const auto functions = image.Read32(at + 28);
    const auto names = image.Read32(at + 32);
    const auto nameOrdinals = image.Read32(at + 36);
    if (!ordinalBase || !numberOfFunctions || !numberOfNames || !functions || !names || !nameOrdinals) {
        return std::nullopt;
    }
    return ExportDirectory{*ordinalBase, *numberOfFunctions, *numberOfNames, *functions,
                           *names,       *nameOrdinals};
}

}  // namespace

std::uintptr_t MemoryModule::FindExport(std::string_view name) const {
    if (base_ == nullptr) {
        return 0;
    }
    const ImageView image(base_, size_);
    const auto headers = ReadPeHeaders(image.Bytes());
    if (!headers || headers->directories[kExportDirectory].size == 0) {
        return 0;
    }
    const auto directory = ReadExportDirectory(image, headers->directories[kExportDirectory].address);
    if (!directory) {
        return 0;
    }
    // A function table entry of 0 is a gap in the ordinals. An entry that points into the export
    // directory forwards to another library; its address is given all the same.
    auto functionAt = [&](std::int64_t index) -> std::uintptr_t {
        if (index < 0 || index >= std::int64_t{directory->numberOfFunctions}) {
            return 0;
        }
        const auto function = image.Read32(std::uint64_t{directory->functions} + 4 * std::uint64_t(index));
        return function && *function != 0 ? Base() + *function : 0;
    };

    if (const auto ordinal = OrdinalNumber(name)) {
        // Compared first, so that subtracting the base cannot overflow for a very negative number.
        if (*ordinal < std::int64_t{directory->ordinalBase}) {
            return 0;
        }
        return functionAt(*ordinal - std::int64_t{directory->ordinalBase});
    }
    // Each name is read through its own entry of the name table. Names need not lie one after
    // another: a linker may put a forwarder's target text between them.
    // Indexes in the name ordinal table are 16-bit, and linkers export at most 65,535 functions:
    // a larger name count is no real table, and a hostile one of billions would walk for minutes.
    const std::uint64_t names = std::min<std::uint64_t>(directory->numberOfNames, kMostNames);
    for (std::uint64_t i = 0; i < names; ++i) {
        const auto index = image.Read16(std::uint64_t{directory->nameOrdinals} + 2 * i);
        const auto nameAddress = image.Read32(std::uint64_t{directory->names} + 4 * i);
        if (!index || !nameAddress) {
            return 0;
        }
        if (*index >= directory->numberOfFunctions) {
            continue;
        }
        if (image.TextEquals(*nameAddress, name)) {
            if (const auto address = functionAt(*index)) {
                return address;
            }
        }
    }
    return 0;
}

}  // namespace skin
