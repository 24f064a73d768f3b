#include "settings/FileDamage.h"

#include "settings/AtomicFile.h"
#include "settings/SettingsDocument.h"
#include "text/Cp936.h"
#include "text/Utf8Scan.h"

namespace settings {
namespace {

// U+FFFD: what the conversion gives for bytes that are no character. cp936 has no code for it, so
// in a cp936 file it can only come from such bytes.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const auto* start = p;
        // A replacement character written as such is text; one that stands for bad bytes is not.
        if (text::detail::NextUtf8(p, end) == text::detail::kReplacementCharacter &&
            std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start)) !=
                kReplacement)
            return false;
    }
    return true;
}

bool IsText(const SettingsDocument& document) {
    const std::string_view bytes = document.Bytes();
    if (bytes.find('\0') != std::string_view::npos) return false;
    if (document.Encoding() == FileEncoding::Utf8WithMark) return IsUtf8(bytes.substr(kUtf8Mark.size()));
    return text::Cp936ToUtf8(bytes).find(kReplacement) == std::string::npos;
}

bool HasEntriesButNoSection(const SettingsDocument& document) {
    bool entries = false;
    for (const SettingsDocument::Line& line : document.Lines()) {
        if (line.kind == SettingsDocument::LineKind::Header) return false;
        entries = entries || line.kind == SettingsDocument::LineKind::Entry ||
                  line.kind == SettingsDocument::LineKind::Bare;
    }
    return entries;
}

}  // namespace

std::string SettingsFileDamage(const std::filesystem::path& file) {
    FileContents contents = ReadWholeFile(file);
    if (contents.status == FileReadStatus::Missing) return {};
    if (contents.status == FileReadStatus::Failed) return kDamageUnreadable;
    const SettingsDocument document(std::move(contents.bytes));
    if (!IsText(document)) return kDamageNotText;
    if (HasEntriesButNoSection(document)) return kDamageNoSection;
    return {};
}

}  // namespace settings
