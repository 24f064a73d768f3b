/*
 * Stands in for the system the loader talks to and supplies what the tests need around it. The
 * recording platform notes each request before deciding its outcome, so refused requests show up
 * in its logs too. Library handles it gives out are positions in its own list, which FindFunction
 * uses to turn a handle back into a name. The remaining helpers work alone: they copy input into
 * exact buffers, read test DLLs and mapped memory, and create the one QApplication.
 */
#include "TestSupport.h"

#include <QApplication>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace skin::test {

namespace {

std::string FunctionText(const ImportedFunction& function) {
    if (const auto* ordinal = std::get_if<std::uint16_t>(&function)) {
        return "#" + std::to_string(*ordinal);
    }
    return std::get<std::string>(function);
}

}  // namespace

std::optional<LibraryHandle> RecordingPlatform::LoadLibrary(const std::string& name) {
    importWalk.push_back("load " + name);
    if (missingLibraries.count(name) != 0) {
        return std::nullopt;
    }
    // The handle is the list's size after the push, so the first library gets 1 and zero is never
    // given out.
    libraries_.push_back(name);
    return libraries_.size();
}

std::optional<std::uint32_t> RecordingPlatform::FindFunction(LibraryHandle library,
                                                             const ImportedFunction& function) {
    // Turns the 1-based handle back into an index; at() throws for a handle that was not given
    // out.
    const std::string key = libraries_.at(library - 1) + " " + FunctionText(function);
    importWalk.push_back("find " + key);
    if (missingFunctions.count(key) != 0) {
        return std::nullopt;
    }
    // The number of functions recorded so far sets the address: the first gets 0x70000000, the
    // second 0x70000010. A missing function uses up none.
    const auto address = static_cast<std::uint32_t>(0x70000000u + 0x10u * addressOf.size());
    addressOf[key] = address;
    return address;
}

std::optional<std::uint32_t> RecordingPlatform::CallEntryPoint(std::uintptr_t entryPoint,
                                                               std::uintptr_t imageBase, EntryReason reason) {
    entryCalls.push_back({entryPoint, imageBase, reason});
    return entryPointResult;
}

// Reports success without jumping to the address, so images without any code can be used. The
// arguments are copied because the span belongs to the caller.
bool RecordingPlatform::CallFunction(std::uintptr_t address, std::span<const std::uintptr_t> arguments) {
    functionCalls.push_back({address, {arguments.begin(), arguments.end()}});
    return true;
}

ExactBuffer::ExactBuffer(std::span<const std::uint8_t> bytes)
    : data_(new std::uint8_t[bytes.size()]), size_(bytes.size()) {
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) {
        std::memcpy(data_.get(), bytes.data(), bytes.size());
    }
}

bool HaveTestDlls() {
    return QUILLMERE_SKIN_HAVE_TEST_DLLS != 0;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadTestDll(const std::string& name) {
    std::ifstream file(std::filesystem::path(QUILLMERE_SKIN_TEST_DLLS) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string MappingPermissions(std::uintptr_t address) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::string permissions;
        // A line starts like "08048000-08056000 r-xp"; the end address is the first one past the
        // mapping, hence the strict comparison below.
        fields >> std::hex >> start >> dash >> end >> permissions;
        if (start <= address && address < end) {
            return permissions;
        }
    }
    return {};
}

std::uint32_t Read32At(std::uintptr_t address) {
    std::uint32_t value = 0;
    // Copied bytewise, so the address need not be aligned.
    std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

void EnsureApplication() {
    if (QApplication::instance() == nullptr) {
        // QApplication keeps referring to argc and argv, so they must live as long as it does.
        static int argc = 1;
        static char name[] = "skin_tests";
        static char* argv[] = {name, nullptr};
        // Kept for the whole run (and reachable, so the leak checker leaves it alone).
        static QApplication* application = new QApplication(argc, argv);
        (void)application;
    }
}

}  // namespace skin::test

// fontconfig keeps the font patterns Qt asks it for until the process ends (Qt never calls FcFini),
// which LeakSanitizer would report once a test has laid out text. Read only by sanitizer builds.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
