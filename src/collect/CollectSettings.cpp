#include "collect/CollectSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

#include "form/DataDirectory.h"
#include "settings/AtomicFile.h"
#include "settings/SettingsDocument.h"
#include "text/Cp936.h"

namespace collect {
namespace {

constexpr std::string_view kSection = "采集设置";
constexpr std::string_view kSkipKey = "跳过已发布的文章";
constexpr std::string_view kPauseMinKey = "文章间隔最短秒数";
constexpr std::string_view kPauseMaxKey = "文章间隔最长秒数";
constexpr std::string_view kUserAgentKey = "User-Agent";
constexpr std::string_view kLocaliseImagesKey = "图片本地化";
constexpr std::string_view kDuplicatesKey = "重复判断";
constexpr std::string_view kAskBlogKey = "发布前向博客查询同名文章";
// The values of 重复判断, in the order of DuplicateCheck.
constexpr std::string_view kDuplicateValues[] = {"网址", "网址和标题", "网址标题和内容"};
constexpr double kLongestPauseSeconds = 3600;

std::optional<std::string> Value(const settings::SettingsDocument& document, std::string_view keyUtf8) {
    const std::optional<std::string_view> raw =
        document.FindRawValue(text::Utf8ToCp936(kSection), text::Utf8ToCp936(keyUtf8));
    if (!raw) return std::nullopt;
    return std::string(settings::TrimValue(*raw));
}

std::optional<double> Seconds(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    double seconds = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), seconds);
    if (error != std::errc() || end != value->data() + value->size() || !std::isfinite(seconds))
        return std::nullopt;
    return std::clamp(seconds, 0.0, kLongestPauseSeconds);
}

std::string SecondsText(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", std::clamp(seconds, 0.0, kLongestPauseSeconds));
    return buffer;
}

std::string Line(std::string_view keyUtf8, std::string_view value) {
    return text::Utf8ToCp936(keyUtf8) + "=" + std::string(value) + "\r\n";
}

}  // namespace

std::filesystem::path CollectSettingsFile() {
    return std::filesystem::path(form::DataDirectory()) / "data" / "collect.ini";
}

CollectSettings ReadCollectSettings(const std::filesystem::path& file) {
    CollectSettings read;
    settings::FileContents contents = settings::ReadWholeFile(file);
    if (contents.status != settings::FileReadStatus::Read) return read;
    const settings::SettingsDocument document(std::move(contents.bytes));
    if (const auto skip = Value(document, kSkipKey)) read.skipPublished = *skip != "0";
    read.pauseMinSeconds = Seconds(Value(document, kPauseMinKey)).value_or(0);
    read.pauseMaxSeconds = std::max(read.pauseMinSeconds, Seconds(Value(document, kPauseMaxKey)).value_or(0));
    if (const auto agent = Value(document, kUserAgentKey)) read.userAgent = *agent;
    if (const auto localise = Value(document, kLocaliseImagesKey)) read.localiseImages = *localise == "1";
    if (const auto duplicates = Value(document, kDuplicatesKey)) {
        for (size_t i = 0; i < std::size(kDuplicateValues); ++i)
            if (*duplicates == text::Utf8ToCp936(kDuplicateValues[i]))
                read.duplicates = static_cast<DuplicateCheck>(i);
    }
    if (const auto ask = Value(document, kAskBlogKey)) read.askBlogForTitle = *ask == "1";
    return read;
}

bool WriteCollectSettings(const std::filesystem::path& file, const CollectSettings& settings,
                          const settings::FileSystem& files) {
    std::string bytes = "[" + text::Utf8ToCp936(kSection) + "]\r\n";
    bytes += Line(kSkipKey, settings.skipPublished ? "1" : "0");
    bytes += Line(kPauseMinKey, SecondsText(settings.pauseMinSeconds));
    bytes += Line(kPauseMaxKey, SecondsText(std::max(settings.pauseMinSeconds, settings.pauseMaxSeconds)));
    std::string agent = settings.userAgent;
    std::erase_if(agent, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    bytes += Line(kUserAgentKey, agent);
    bytes += Line(kLocaliseImagesKey, settings.localiseImages ? "1" : "0");
    bytes +=
        Line(kDuplicatesKey, text::Utf8ToCp936(kDuplicateValues[static_cast<size_t>(settings.duplicates)]));
    bytes += Line(kAskBlogKey, settings.askBlogForTitle ? "1" : "0");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return settings::ReplaceFileAtomically(file, bytes, files);
}

std::chrono::milliseconds NextPause(const CollectSettings& settings, std::mt19937& random) {
    double seconds = settings.pauseMinSeconds;
    if (settings.pauseMaxSeconds > settings.pauseMinSeconds)
        seconds = std::uniform_real_distribution<double>(settings.pauseMinSeconds,
                                                         settings.pauseMaxSeconds)(random);
    return std::chrono::milliseconds(std::llround(std::clamp(seconds, 0.0, kLongestPauseSeconds) * 1000));
}

std::string UserAgentHeader(const CollectSettings& settings) {
    std::string agent = settings.userAgent;
    std::erase_if(agent, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    const size_t first = agent.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return "User-Agent: " + agent.substr(first);
}

}  // namespace collect
