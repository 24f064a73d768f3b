#pragma once
// Shared pieces of the skin tests: a platform that records what the loader asks of it, the test
// DLLs built by MinGW, exactly sized input buffers, and the QApplication the Qt tests need.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "skin/ModulePlatform.h"

namespace skin::test {

// Loads every library and finds every function unless told otherwise; each function gets an
// address of its own, 0x70000000 upwards, in the order they are asked for.
class RecordingPlatform : public ModulePlatform {
public:
    std::optional<LibraryHandle> LoadLibrary(const std::string& name) override;
    std::optional<std::uint32_t> FindFunction(LibraryHandle library,
                                              const ImportedFunction& function) override;
    std::optional<std::uint32_t> CallEntryPoint(std::uintptr_t entryPoint, std::uintptr_t imageBase,
                                                EntryReason reason) override;
    bool CallFunction(std::uintptr_t address, std::span<const std::uintptr_t> arguments) override;

    std::set<std::string> missingLibraries;
    std::set<std::string> missingFunctions;  // "library name" or "library #ordinal"
    std::optional<std::uint32_t> entryPointResult = 1;

    // "load KERNEL32.dll", then "find KERNEL32.dll GetTickCount" or "find widgets.dll #7".
    std::vector<std::string> importWalk;
    std::map<std::string, std::uint32_t> addressOf;  // "KERNEL32.dll GetTickCount" -> address given

    struct EntryCall {
        std::uintptr_t entryPoint;
        std::uintptr_t imageBase;
        EntryReason reason;
        bool operator==(const EntryCall&) const = default;
    };
    std::vector<EntryCall> entryCalls;

    struct FunctionCall {
        std::uintptr_t address;
        std::vector<std::uintptr_t> arguments;
        bool operator==(const FunctionCall&) const = default;
    };
    std::vector<FunctionCall> functionCalls;

private:
    std::vector<std::string> libraries_;  // handle n is libraries_[n - 1]
};

// A copy of the bytes in a heap block of exactly their size, so that AddressSanitizer catches a
// read past the end.
class ExactBuffer {
public:
    explicit ExactBuffer(std::span<const std::uint8_t> bytes);
    std::span<const std::uint8_t> Span() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_;
};

bool HaveTestDlls();
std::vector<std::uint8_t> ReadTestDll(const std::string& name);  // from the build's dlls folder

// "rw-p" and so on: the permissions /proc/self/maps gives the mapping that holds address.
std::string MappingPermissions(std::uintptr_t address);

std::uint32_t Read32At(std::uintptr_t address);

void EnsureApplication();

}  // namespace skin::test

#define SKIP_WITHOUT_TEST_DLLS()                                                                            \
    do {                                                                                                    \
        if (!::skin::test::HaveTestDlls()) GTEST_SKIP() << "i686-w64-mingw32-gcc is missing: no test DLLs"; \
    } while (false)

#include "skin/MemoryModule.h"

namespace skin::test {

// Unmaps at the end of the test, so the next test finds the wanted base free again. (The
// program's own module stays mapped for the life of the process.)
class TestModule : public MemoryModule {
public:
    using MemoryModule::MemoryModule;
    ~TestModule() { ReleaseModule(); }
};

}  // namespace skin::test
