// The import walk: each library loaded by name, each function found by name or ordinal, and its
// address written over the import table entry.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "PeImageWriter.h"
#include "TestSupport.h"
#include "skin/MemoryModule.h"

namespace skin::test {
namespace {

using ::testing::ElementsAre;

// The bytes of an image together with the places of its import tables. The addresses in tables are
// relative to the image base, and addressTables follows the order in which the libraries were
// listed.
struct ImageWithImports {
    std::vector<std::uint8_t> bytes;
    ImportTables tables;
};

// One library lists a name before an ordinal and the other the reverse, so a walk that handled all
// of one kind first would show up as a wrong order.
ImageWithImports TwoLibraries() {
    SectionBuilder section;
    ImageLayout layout;
    const auto tables =
        AddImports(section, {
                                {"KERNEL32.dll", {std::string("GetTickCount"), std::uint16_t{42}}},
                                {"USER32.dll", {std::uint16_t{7}, std::string("MessageBoxW")}},
                            });
    layout.imports = tables.directory;
    return {WriteImage(layout, section), tables};
}

TEST(MemoryModuleImports, WalksEveryLibraryAndFunctionInOrder) {
    const auto image = TwoLibraries();
    RecordingPlatform platform;
    TestModule module(platform);
    // The temporary buffer is gone after this statement, so the checks below read the module's own
    // copy.
    ASSERT_TRUE(module.LoadFromBytes(ExactBuffer(image.bytes).Span()));
    EXPECT_THAT(platform.importWalk,
                ElementsAre("load KERNEL32.dll", "find KERNEL32.dll GetTickCount", "find KERNEL32.dll #42",
                            "load USER32.dll", "find USER32.dll #7", "find USER32.dll MessageBoxW"));
    // Each import table entry now holds the address the platform gave.
    const auto& kernel = image.tables.addressTables[0];
    const auto& user = image.tables.addressTables[1];
    // Before the load this entry held the address of the name record, and the next one 0x80000000
    // | 42 = 0x8000002A. Both must have been replaced.
    EXPECT_EQ(Read32At(module.Base() + kernel), platform.addressOf.at("KERNEL32.dll GetTickCount"));
    EXPECT_EQ(Read32At(module.Base() + kernel + 4), platform.addressOf.at("KERNEL32.dll #42"));
    // Two entries of 4 bytes put the closing zero at offset 8, and the walk must leave it as it
    // is.
    EXPECT_EQ(Read32At(module.Base() + kernel + 8), 0u);
    EXPECT_EQ(Read32At(module.Base() + user), platform.addressOf.at("USER32.dll #7"));
    EXPECT_EQ(Read32At(module.Base() + user + 4), platform.addressOf.at("USER32.dll MessageBoxW"));
}

TEST(MemoryModuleImports, MissingLibraryOrFunctionFailsTheLoad) {
    const auto image = TwoLibraries();
    const struct {
        std::set<std::string> missingLibraries;
        std::set<std::string> missingFunctions;
        const char* lastStep;  // the walk stops there
    } cases[] = {
        {{"USER32.dll"}, {}, "load USER32.dll"},
        {{}, {"KERNEL32.dll #42"}, "find KERNEL32.dll #42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastStep);
        RecordingPlatform platform;
        platform.missingLibraries = c.missingLibraries;
        platform.missingFunctions = c.missingFunctions;
        TestModule module(platform);
        // In the first case all of KERNEL32.dll has been resolved by the time the second library
        // is missing. The load must still fail as a whole and keep no image.
        EXPECT_FALSE(module.LoadFromBytes(image.bytes));
        EXPECT_EQ(module.Base(), 0u);
        // The platform records a request even when it refuses it, so the failing step is the last
        // one in the list.
        EXPECT_EQ(platform.importWalk.back(), c.lastStep);
    }
}

TEST(MemoryModuleImports, NothingToImportOnLinuxFailsCleanly) {
    TestModule module;  // the platform of this build
    // The same bytes load through RecordingPlatform in the first test, so the refusal here comes
    // from the platform and not from the image.
    EXPECT_FALSE(module.LoadFromBytes(TwoLibraries().bytes));
    EXPECT_EQ(module.Base(), 0u);
}

TEST(MemoryModuleImports, ImportTableOutsideTheImageFailsTheLoad) {
    SectionBuilder section;
    ImageLayout layout;
    auto tables = AddImports(section, {{"KERNEL32.dll", {std::string("GetTickCount")}}});
    // Offset 12 of a descriptor holds the address of the library name. AddImports has already
    // filled it in, so it has to be overwritten afterwards.
    section.Put32(tables.directory.address + 12, 0x00F00000);  // library name far beyond the image
    layout.imports = tables.directory;
    RecordingPlatform platform;
    TestModule module(platform);
    EXPECT_FALSE(module.LoadFromBytes(WriteImage(layout, section)));
    // The name's address must be checked before the platform is asked for anything.
    EXPECT_TRUE(platform.importWalk.empty());
}

TEST(MemoryModuleImports, RealLibraryImportsByNameAndOrdinal) {
    SKIP_WITHOUT_TEST_DLLS();
    RecordingPlatform platform;
    TestModule module(platform);
    ASSERT_TRUE(module.LoadFromBytes(ReadTestDll("imports.dll")));
    // The linker decides the order of the libraries, not that of each one's functions.
    const std::vector<std::string> widgets = {"load widgets.dll", "find widgets.dll WidgetByName",
                                              "find widgets.dll #7"};
    const std::vector<std::string> kernel = {"load KERNEL32.dll", "find KERNEL32.dll GetTickCount"};
    std::vector<std::string> expected;
    // The first recorded step decides which library is expected first. After that the whole walk
    // must match, so a missing, repeated or extra step still fails the test.
    for (const auto* library : platform.importWalk.front() == widgets.front()
                                   ? std::array{&widgets, &kernel}
                                   : std::array{&kernel, &widgets}) {
        expected.insert(expected.end(), library->begin(), library->end());
    }
    EXPECT_EQ(platform.importWalk, expected);
}

}  // namespace
}  // namespace skin::test
