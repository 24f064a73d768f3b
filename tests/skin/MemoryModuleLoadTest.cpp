// Mapping PE32 images: the checks on the input, the copy into memory, relocation, the entry point.

#include <gtest/gtest.h>

#include <functional>

#include "PeImageWriter.h"
#include "TestSupport.h"
#include "skin/MemoryModule.h"

namespace skin::test {
namespace {

// The relocation tests store pointers computed from this value, so it must equal the image base
// that WriteImage puts in the header by default.
constexpr std::uint32_t kWantedBase = 0x10000000;

// The section holds the values 1 to 32, so the byte at offset i is i + 1. None of them is 0, which
// lets a test tell a copied byte from untouched memory.
std::vector<std::uint8_t> SimpleImage(const ImageLayout& layout = {}) {
    SectionBuilder section;
    for (std::uint8_t i = 1; i <= 32; ++i) {
        section.Append(std::span<const std::uint8_t>(&i, 1));
    }
    return WriteImage(layout, section);
}

// Little-endian, like the header fields it overwrites. The checked access makes a wrong offset in
// a test throw instead of writing outside the vector.
void Put16(std::vector<std::uint8_t>& image, std::size_t at, std::uint16_t value) {
    image.at(at) = static_cast<std::uint8_t>(value);
    image.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        image.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// One way to spoil a valid image: what labels the case in the test output, and damage edits the
// image in place.
struct DamagedInput {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

// Counted from the new header, offset 6 is the number of sections, 22 the characteristics and 80
// the image size. The case of zero image size clears the section count, not the size field. A
// header offset of 0xFFFFFFF0 plus only 16 is already 0 in 32 bits, so a bounds check done in
// 32-bit arithmetic would let it through.
const DamagedInput kDamagedInputs[] = {
    {"empty", [](auto& image) { image.clear(); }},
    {"shorter than the DOS header", [](auto& image) { image.resize(63); }},
    {"wrong DOS magic", [](auto& image) { image[1] = 'X'; }},
    {"new header one byte past the end",
     [](auto& image) { image.resize(kNewHeaderOffset + kNtHeadersSize - 1); }},
    {"new header offset near 4 GiB", [](auto& image) { Put32(image, 0x3C, 0xFFFFFFF0); }},
    {"wrong PE signature", [](auto& image) { image[kNewHeaderOffset + 1] = 'X'; }},
    {"no executable flag", [](auto& image) { Put16(image, kNewHeaderOffset + 22, kLibraryImage | 0x0100); }},
    {"section table one byte past the end", [](auto& image) { image.resize(kHeadersEnd - 1); }},
    {"more sections than the input holds", [](auto& image) { Put16(image, kNewHeaderOffset + 6, 0xFFFF); }},
    {"zero image size", [](auto& image) { Put16(image, kNewHeaderOffset + 6, 0); }},
    {"image larger than the 32-bit address space allows",
     [](auto& image) { Put32(image, kNewHeaderOffset + 80, 0xFFFFF000); }},
};

TEST(MemoryModuleLoad, RejectsDamagedInputsWithoutReadingPastThem) {
    for (const auto& input : kDamagedInputs) {
        SCOPED_TRACE(input.what);
        // A new image for each case keeps the damage to one kind at a time.
        auto image = SimpleImage();
        input.damage(image);
        const ExactBuffer exact(image);
        RecordingPlatform platform;
        TestModule module(platform);
        EXPECT_FALSE(module.LoadFromBytes(exact.Span()));
        EXPECT_EQ(module.Base(), 0u);
        // A module that holds no image must answer an export lookup with 0 and not search memory
        // it does not have.
        EXPECT_EQ(module.FindExport("1"), 0u);
        // The refusal has to come before any library is asked for and before the entry point is
        // called.
        EXPECT_TRUE(platform.importWalk.empty());
        EXPECT_TRUE(platform.entryCalls.empty());
    }
}

TEST(MemoryModuleLoad, FailedLoadLeavesNoImageBehind) {
    RecordingPlatform platform;
    TestModule module(platform);
    ASSERT_TRUE(module.LoadFromBytes(SimpleImage()));
    // Ten bytes cannot hold a header. The failed load also gives up the image loaded just before,
    // so a caller cannot go on using the old one after a failure.
    EXPECT_FALSE(module.LoadFromBytes(std::vector<std::uint8_t>(10)));
    EXPECT_EQ(module.Base(), 0u);
}

TEST(MemoryModuleLoad, CopiesHeadersAndSectionsToTheirPlaces) {
    auto bytes = SimpleImage();
    bytes[kHeadersEnd] = 0xEE;  // past the section table: not part of what is copied
    TestModule module;
    ASSERT_TRUE(module.LoadFromBytes(ExactBuffer(bytes).Span()));
    // Base() is a real address in this process, so the mapped image can be read directly.
    const auto* image = reinterpret_cast<const std::uint8_t*>(module.Base());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + kHeadersEnd, image));
    EXPECT_EQ(image[kHeadersEnd], 0);  // the rest of the header page was not copied
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(image[kSectionAddress + i], i + 1);
    }
}

TEST(MemoryModuleLoad, SectionDataMissingFromTheInputStaysZero) {
    // The loader checks the input only up to the section table; what a section's raw data lacks
    // is not read, and its memory stays as the mapping began.
    const struct {
        const char* what;
        std::size_t length;
        int copied;
    } cases[] = {
        {"input ends after the section table", kHeadersEnd, 0},
        {"input ends inside the raw data", kSectionFileOffset + 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The section header still promises 32 bytes of raw data; only the input is cut short.
        auto bytes = SimpleImage();
        bytes.resize(c.length);
        TestModule module;
        ASSERT_TRUE(module.LoadFromBytes(ExactBuffer(bytes).Span()));
        const auto* image = reinterpret_cast<const std::uint8_t*>(module.Base());
        for (int i = 0; i < 32; ++i) {
            // With 8 bytes copied, offset 7 holds 8 and offset 8 holds 0.
            EXPECT_EQ(image[kSectionAddress + i], i < c.copied ? i + 1 : 0) << i;
        }
    }
}

TEST(MemoryModuleLoad, ImageSizeCoversTheSectionsRoundedToTheirAlignment) {
    // The memory is mapped in whole pages either way, so the image's size shows only in what the
    // loader lets a table reach: here a relocation of the word at 0x2FFC.
    SectionBuilder section;
    ImageLayout layout;
    // The header claims less than the section needs, so the loader must work out the size from the
    // sections as well.
    layout.sizeOfImage = 0x1000;
    // Entry 0x3FFC is type 3 with offset 0xFFC, which on page 0x2000 gives the word at 0x2FFC.
    layout.relocations = AddRelocations(section, {{0x2000, {0x3FFC}}});
    // Fills the section up to 0x1801 bytes, counting the relocation block already in it. The data
    // then ends at 0x2801, short of the word, which only the rounding brings inside the image.
    section.Reserve(0x1801 - section.Bytes().size());
    TestModule module;
    // 0x1000 + 0x1801 rounded up to 0x1000 is 0x3000: the word lies inside the image.
    EXPECT_TRUE(module.LoadFromBytes(WriteImage(layout, section)));

    layout.sectionAlignment = 0;  // no rounding rather than a division by zero: the image ends at 0x2801
    TestModule unaligned;
    EXPECT_FALSE(unaligned.LoadFromBytes(WriteImage(layout, section)));
    EXPECT_EQ(unaligned.Base(), 0u);
}

TEST(MemoryModuleLoad, MapsWithoutExecutePermission) {
    TestModule module;
    ASSERT_TRUE(module.LoadFromBytes(SimpleImage()));
    // The text has the form of a Linux memory map entry: readable, writable, not executable,
    // private.
    EXPECT_EQ(MappingPermissions(module.Base()), "rw-p");
}

// Relocations: each test maps the image once at its wanted base, then again, which must go
// elsewhere and be relocated.
TEST(MemoryModuleLoad, RelocatesType3EntriesWhenTheWantedBaseIsTaken) {
    SectionBuilder section;
    const std::uint32_t inside = section.Append32(kWantedBase + 0x1010);
    const std::uint32_t below = section.Append32(kWantedBase - 0x1000);  // wraps with a negative delta
    const std::uint32_t padding = section.Append32(0x12345678);
    const std::uint32_t otherType = section.Append32(0x11111111);
    ImageLayout layout;
    // The page is the start of the section, so the low 12 bits of each entry are offsets into it:
    // 0, 4, 8 and 12. The four words above must therefore stay the first content, in this order.
    // The high 4 bits are the type: 3 for the first two, then 0 and 10, which must leave their
    // words alone.
    layout.relocations = AddRelocations(section, {{kSectionAddress, {0x3000, 0x3004, 0x0008, 0xA00C}}});
    const auto bytes = WriteImage(layout, section);

    // Both modules stay alive to the end of the test, so the first still occupies the wanted base
    // when the second is mapped.
    TestModule first;
    TestModule second;
    ASSERT_TRUE(first.LoadFromBytes(bytes));
    ASSERT_TRUE(second.LoadFromBytes(bytes));
    ASSERT_EQ(first.Base(), kWantedBase);
    ASSERT_NE(second.Base(), kWantedBase);
    // A pointer in a PE32 image has 32 bits, so the image must lie below 4 GiB. It also means that
    // the cast below loses nothing.
    ASSERT_LT(second.Base(), std::uintptr_t{1} << 32);

    EXPECT_EQ(Read32At(first.Base() + inside), kWantedBase + 0x1010);
    EXPECT_EQ(Read32At(first.Base() + below), kWantedBase - 0x1000);
    const auto secondBase = static_cast<std::uint32_t>(second.Base());
    // If the second image sat at 0x20000000, the difference would be 0x10000000 and the stored
    // 0x10001010 would become 0x20001010.
    EXPECT_EQ(Read32At(second.Base() + inside), secondBase + 0x1010);
    EXPECT_EQ(Read32At(second.Base() + below), secondBase - 0x1000);
    EXPECT_EQ(Read32At(second.Base() + padding), 0x12345678u);
    EXPECT_EQ(Read32At(second.Base() + otherType), 0x11111111u);
}

TEST(MemoryModuleLoad, RelocatesARealLibraryWhenTheWantedBaseIsTaken) {
    SKIP_WITHOUT_TEST_DLLS();
    const auto bytes = ReadTestDll("exports.dll");
    TestModule first;
    TestModule second;
    ASSERT_TRUE(first.LoadFromBytes(bytes));
    ASSERT_TRUE(second.LoadFromBytes(bytes));
    ASSERT_EQ(first.Base(), kWantedBase);  // the library's image base
    ASSERT_NE(second.Base(), kWantedBase);
    for (const TestModule* module : {&first, &second}) {
        // counterAddress holds &counter: a pointer the linker wrote for the wanted base.
        const std::uintptr_t counter = module->FindExport("counter");
        const std::uintptr_t counterAddress = module->FindExport("counterAddress");
        ASSERT_NE(counter, 0u);
        ASSERT_NE(counterAddress, 0u);
        // This is the check that proves the relocation. A pointer left as it was would lead into
        // the first image, whose counter also reads 5, so the next line alone would not notice.
        EXPECT_EQ(Read32At(counterAddress), counter);
        EXPECT_EQ(Read32At(Read32At(counterAddress)), 5u);
    }
}

TEST(MemoryModuleLoad, RelocationWalkEndsWithoutHangingOrWritingOutsideTheImage) {
    {
        SectionBuilder section;
        ImageLayout layout;
        const std::uint32_t start = section.Append32(kSectionAddress);
        section.Append32(0);  // a block size of 0 would make the block its own successor
        // The directory is exactly one block header long, and that block gives its own size as 0.
        layout.relocations = {start, 8};
        TestModule first;
        TestModule second;
        ASSERT_TRUE(first.LoadFromBytes(WriteImage(layout, section)));
        // The first module holds the wanted base, so this load has relocation work to do. The
        // empty block must end the walk without making the load fail.
        EXPECT_TRUE(second.LoadFromBytes(WriteImage(layout, section)));
    }
    {
        SectionBuilder section;
        ImageLayout layout;
        layout.relocations = AddRelocations(section, {{0x00F00000, {0x3000}}});  // far beyond the image
        TestModule module;
        // A single module is enough: the bad page must be refused without another image holding
        // the wanted base.
        EXPECT_FALSE(module.LoadFromBytes(WriteImage(layout, section)));
        EXPECT_EQ(module.Base(), 0u);
    }
}

TEST(MemoryModuleLoad, RelocationWalkStaysInsideItsDirectory) {
    // One block claiming 4 GB, in a directory that holds one entry; the next entry lies after the
    // directory and must not be applied.
    SectionBuilder section;
    const std::uint32_t listed = section.Append32(kWantedBase + 0x10);
    const std::uint32_t after = section.Append32(kWantedBase + 0x20);
    const std::uint32_t start = section.Append32(kSectionAddress);
    // The sum of the block's address and this size wraps in 32 bits to 8 bytes before the block.
    // An end computed that way would be wrong, so the size has to be limited by what the directory
    // has left.
    section.Append32(0xFFFFFFF8);
    // The listed word is at offset 0 of the section, giving entry 0x3000; the one after it is at
    // offset 4, giving 0x3004.
    section.Append16(static_cast<std::uint16_t>(0x3000 | (listed - kSectionAddress)));
    section.Append16(static_cast<std::uint16_t>(0x3000 | (after - kSectionAddress)));
    ImageLayout layout;
    // 8 bytes of block header and 2 for one entry, so the second entry lies just outside.
    layout.relocations = {start, 10};
    const auto bytes = WriteImage(layout, section);

    TestModule first;
    TestModule second;
    ASSERT_TRUE(first.LoadFromBytes(bytes));
    ASSERT_TRUE(second.LoadFromBytes(bytes));
    ASSERT_NE(second.Base(), kWantedBase);
    const auto secondBase = static_cast<std::uint32_t>(second.Base());
    EXPECT_EQ(Read32At(second.Base() + listed), secondBase + 0x10);
    // The word still points into the wanted base, which shows that its entry was not applied.
    EXPECT_EQ(Read32At(second.Base() + after), kWantedBase + 0x20);
}

// The entry point, seen through a platform that could run it.
class EntryPointTest : public ::testing::Test {
protected:
    // Builds the image and, as a side effect, sets entryAddress_. Tests that compare against that
    // field must call this first.
    std::vector<std::uint8_t> ImageWithEntryPoint(std::uint16_t characteristics = kExecutableImage |
                                                                                  kLibraryImage) {
        SectionBuilder section;
        entryAddress_ = section.Append32(0xC3);
        ImageLayout layout;
        layout.characteristics = characteristics;
        layout.entryPoint = entryAddress_;
        return WriteImage(layout, section);
    }
    // Relative to the image base; a test adds Base() to get the address that is called.
    std::uint32_t entryAddress_ = 0;
    // As a fixture member it outlives the module that a test creates on it, so a release in the
    // module's destructor still has its platform.
    RecordingPlatform platform_;
};

TEST_F(EntryPointTest, AttachesOnLoadAndDetachesOnRelease) {
    TestModule module(platform_);
    ASSERT_TRUE(module.LoadFromBytes(ImageWithEntryPoint()));
    // Kept now because Base() is 0 once the module is released.
    const std::uintptr_t base = module.Base();
    EXPECT_EQ(module.EntryPoint(), base + entryAddress_);
    EXPECT_TRUE(module.ReleaseModule());
    EXPECT_EQ(module.Base(), 0u);
    using Call = RecordingPlatform::EntryCall;
    // Both calls must get the same entry address and the image base, first to attach and then to
    // detach.
    EXPECT_EQ(platform_.entryCalls,
              (std::vector<Call>{{base + entryAddress_, base, EntryReason::ProcessAttach},
                                 {base + entryAddress_, base, EntryReason::ProcessDetach}}));
}

TEST_F(EntryPointTest, RefusedAttachDetachesAndFails) {
    // Has to be set before the load, which is when the entry point is called.
    platform_.entryPointResult = 0;
    TestModule module(platform_);
    EXPECT_FALSE(module.LoadFromBytes(ImageWithEntryPoint()));
    EXPECT_EQ(module.Base(), 0u);
    // An attach answered with 0 is still followed by a detach, and only then is the image given
    // up.
    ASSERT_EQ(platform_.entryCalls.size(), 2u);
    EXPECT_EQ(platform_.entryCalls[0].reason, EntryReason::ProcessAttach);
    EXPECT_EQ(platform_.entryCalls[1].reason, EntryReason::ProcessDetach);
}

TEST_F(EntryPointTest, OnlyALibraryHasItsEntryPointCalled) {
    TestModule module(platform_);
    // The image has an entry address but lacks the library flag, so the flag alone keeps the entry
    // point from being called.
    ASSERT_TRUE(module.LoadFromBytes(ImageWithEntryPoint(kExecutableImage)));
    // Released before the check, so that a stray detach call would be seen too.
    module.ReleaseModule();
    EXPECT_TRUE(platform_.entryCalls.empty());
}

TEST_F(EntryPointTest, LoadingAgainReleasesTheImageHeldBefore) {
    TestModule module(platform_);
    ASSERT_TRUE(module.LoadFromBytes(ImageWithEntryPoint()));
    ASSERT_TRUE(module.LoadFromBytes(ImageWithEntryPoint()));
    // Attach and detach of the first image, then attach of the second. The old image must be told
    // to detach before the new one starts; the last detach is still to come, as the module is
    // alive here.
    ASSERT_EQ(platform_.entryCalls.size(), 3u);
    EXPECT_EQ(platform_.entryCalls[1].reason, EntryReason::ProcessDetach);
    EXPECT_EQ(platform_.entryCalls[2].reason, EntryReason::ProcessAttach);
}

TEST(MemoryModuleRelease, ImageWithoutEntryPointIsUnmappedWithoutACall) {
    RecordingPlatform platform;
    TestModule module(platform);
    EXPECT_TRUE(module.ReleaseModule());  // nothing held: still true
    ASSERT_TRUE(module.LoadFromBytes(SimpleImage()));
    // An entry address of 0 means that there is none, so the result must be 0 and not the image
    // base.
    EXPECT_EQ(module.EntryPoint(), 0u);
    EXPECT_TRUE(module.ReleaseModule());
    EXPECT_EQ(module.Base(), 0u);
    EXPECT_TRUE(platform.entryCalls.empty());
}

// On this platform nothing in an image can run and no Windows library exists.
TEST(MemoryModuleOnLinux, ImageWithAnEntryPointFailsCleanly) {
    SectionBuilder section;
    ImageLayout layout;
    layout.entryPoint = section.Append32(0xC3);
    TestModule module;
    // SimpleImage loads through the same default platform in other tests, so the entry point is
    // what makes this load fail.
    EXPECT_FALSE(module.LoadFromBytes(WriteImage(layout, section)));
    EXPECT_EQ(module.Base(), 0u);
}

TEST(MemoryModuleOnLinux, RealLibrariesLoadOnlyWithoutEntryPointAndImports) {
    SKIP_WITHOUT_TEST_DLLS();
    const struct {
        const char* file;
        bool loads;
    } cases[] = {{"exports.dll", true}, {"entry.dll", false}, {"imports.dll", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto bytes = ReadTestDll(c.file);
        ASSERT_FALSE(bytes.empty());
        TestModule module;
        EXPECT_EQ(module.LoadFromBytes(ExactBuffer(bytes).Span()), c.loads);
        // The base must agree with the result: set after success, 0 after failure.
        EXPECT_EQ(module.Base() != 0, c.loads);
    }
}

TEST(MemoryModuleOnLinux, RealLibraryEntryPointRunsThroughThePlatform) {
    SKIP_WITHOUT_TEST_DLLS();
    RecordingPlatform platform;
    TestModule module(platform);
    ASSERT_TRUE(module.LoadFromBytes(ReadTestDll("entry.dll")));
    // Only the attach has happened, because the module still holds the image.
    ASSERT_EQ(platform.entryCalls.size(), 1u);
    EXPECT_NE(module.EntryPoint(), 0u);
    EXPECT_EQ(platform.entryCalls[0].entryPoint, module.EntryPoint());
    EXPECT_EQ(platform.entryCalls[0].reason, EntryReason::ProcessAttach);
    EXPECT_EQ(platform.entryCalls[0].imageBase, module.Base());
}

}  // namespace
}  // namespace skin::test
