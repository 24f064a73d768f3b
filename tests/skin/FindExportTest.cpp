// Finding exports by exact name and by ordinal.

#include <gtest/gtest.h>

#include <cstring>

#include "PeImageWriter.h"
#include "TestSupport.h"
#include "skin/MemoryModule.h"

namespace skin::test {
namespace {

class FindExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        SectionBuilder section;
        ExportSpec spec;
        spec.ordinalBase = 2;
        spec.functions = {0x1100, 0x1110, 0, 0, 0x1140, 0x1150};
        spec.names = {{"Alpha", 0}, {"SkinH_SetAero", 1}, {"Forwarded", 3}, {"03", 4},
                      {"Later", 5}, {"Gap", 2},           {"Dup", 9},       {"Dup", 0}};
        // Its text lands between "Alpha" and "SkinH_SetAero": names are not one after another.
        spec.forwarder = {{3, "OTHER.Target"}};
        ImageLayout layout;
        layout.exports = AddExports(section, spec);
        forwarderText_ = section.Get32(layout.exports.address + 40 + 4 * 3);
        ASSERT_TRUE(module_.LoadFromBytes(WriteImage(layout, section)));
    }

    std::uintptr_t At(std::uint32_t address) const { return module_.Base() + address; }

    TestModule module_;
    std::uint32_t forwarderText_ = 0;
};

TEST_F(FindExportTest, NamesMatchExactly) {
    const struct {
        const char* name;
        std::uint32_t address;  // 0: not found
    } cases[] = {
        {"Alpha", 0x1100},   {"SkinH_SetAero", 0x1110}, {"skinh_setaero", 0}, {"SKINH_SETAERO", 0},
        {"SkinH_SetAer", 0}, {"SkinH_SetAeroX", 0},     {"SkinH", 0},         {"", 0},
        {"Later", 0x1150},  // read through its own name-table entry, past the forwarder's text
        {"Gap", 0},         // its function table entry is 0
        {"Dup", 0x1100},    // the first "Dup" names an index past the table and is passed over
        {"03", 0x1140},     // not the text of a number, so a name
        {"OTHER.Target", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(module_.FindExport(c.name), c.address == 0 ? 0 : At(c.address));
    }
}

TEST_F(FindExportTest, DecimalTextIsAnOrdinal) {
    const struct {
        const char* name;
        std::uint32_t address;
    } cases[] = {
        {"2", 0x1100},  // ordinal base 2: index 0
        {"3", 0x1110},
        {"4", 0},  // a gap in the function table
        {"6", 0x1140},
        {"7", 0x1150},
        {"8", 0},  // index 6, the number of functions
        {"1", 0},  // index -1
        {"0", 0},
        {"-1", 0},
        {"-9223372036854775808", 0},
        {"9223372036854775807", 0},
        {"99999999999999999999", 0},  // too big for a number: looked up as a name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(module_.FindExport(c.name), c.address == 0 ? 0 : At(c.address));
    }
}

TEST_F(FindExportTest, ForwardedExportGivesTheAddressOfItsText) {
    EXPECT_EQ(module_.FindExport("Forwarded"), At(forwarderText_));
    EXPECT_EQ(module_.FindExport("5"), At(forwarderText_));
    EXPECT_STREQ(reinterpret_cast<const char*>(At(forwarderText_)), "OTHER.Target");
}

TEST(FindExport, FindsNothingWithoutAnExportTable) {
    TestModule empty;
    EXPECT_EQ(empty.FindExport("Alpha"), 0u);
    EXPECT_EQ(empty.FindExport("1"), 0u);

    SectionBuilder section;
    section.Reserve(64);
    TestModule withoutExports;
    ASSERT_TRUE(withoutExports.LoadFromBytes(WriteImage({}, section)));
    EXPECT_EQ(withoutExports.FindExport("1"), 0u);

    ImageLayout layout;
    layout.exports = {0x00F00000, 40};  // beyond the image
    TestModule outside;
    ASSERT_TRUE(outside.LoadFromBytes(WriteImage(layout, section)));
    EXPECT_EQ(outside.FindExport("1"), 0u);
    EXPECT_EQ(outside.FindExport("Alpha"), 0u);
}

TEST(FindExport, RealLibraryByNameAndOrdinal) {
    SKIP_WITHOUT_TEST_DLLS();
    TestModule module;
    ASSERT_TRUE(module.LoadFromBytes(ReadTestDll("exports.dll")));
    const std::uintptr_t attach = module.FindExport("SkinH_AttachRes");
    const std::uintptr_t adjust = module.FindExport("SkinH_AdjustAero");
    const std::uintptr_t setAero = module.FindExport("SkinH_SetAero");
    EXPECT_NE(attach, 0u);
    EXPECT_NE(adjust, 0u);
    EXPECT_NE(setAero, 0u);
    EXPECT_EQ(module.FindExport("skinh_setaero"), 0u);
    EXPECT_EQ(module.FindExport("SkinH_SetAero@4"), 0u);
    EXPECT_EQ(module.FindExport("1"), attach);
    EXPECT_EQ(module.FindExport("2"), adjust);
    EXPECT_EQ(module.FindExport("4"), setAero);
    EXPECT_EQ(module.FindExport("7"), 0u);  // six functions, ordinals 1 to 6
    const std::uintptr_t forwarded = module.FindExport("Forwarded");
    ASSERT_NE(forwarded, 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(forwarded), "other.Target");
}

}  // namespace
}  // namespace skin::test
