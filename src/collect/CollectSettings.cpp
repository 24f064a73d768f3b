#include "collect/CollectSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "settings/GroupFile.h"
#include "settings/SettingCodings.h"

namespace collect {
namespace {

constexpr std::string_view kSection = "采集设置";

// Seconds, written as "%g"; a number outside 0..an hour is brought to the nearer end.
struct SecondsCoding {
    std::optional<double> Read(std::string_view text) const {
        double seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds))
            return std::nullopt;
        return std::clamp(seconds, 0.0, kLongestPauseSeconds);
    }
    std::string Write(double seconds) const {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", std::clamp(seconds, 0.0, kLongestPauseSeconds));
        return buffer;
    }
};

const settings::SettingTable<CollectSettings>& CollectSettingsTable() {
    using settings::FlagCoding;
    static const settings::SettingTable<CollectSettings> table{
        .fields =
            {
                {"跳过已发布的文章", &CollectSettings::skipPublished, FlagCoding{}},
                {"文章间隔最短秒数", &CollectSettings::pauseMinSeconds, SecondsCoding{}},
                {"文章间隔最长秒数", &CollectSettings::pauseMaxSeconds, SecondsCoding{}},
                // Sent as a header line: a line break would add header lines of its own.
                {"User-Agent", &CollectSettings::userAgent, settings::OneLineTextCoding{}},
                {"图片本地化", &CollectSettings::localiseImages, FlagCoding{}},
                {"重复判断", &CollectSettings::duplicates,
                 settings::WordCoding<DuplicateCheck>{kDuplicateCheckWords}},
                {"发布前向博客查询同名文章", &CollectSettings::askBlogForTitle, FlagCoding{}},
            },
        .tidy =
            [](CollectSettings& settings) {
                settings.pauseMinSeconds = std::clamp(settings.pauseMinSeconds, 0.0, kLongestPauseSeconds);
                settings.pauseMaxSeconds = std::max(settings.pauseMinSeconds, settings.pauseMaxSeconds);
            },
    };
    return table;
}

}  // namespace

std::filesystem::path CollectSettingsFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "data" / "collect.ini";
}

CollectSettings ReadCollectSettings(const std::filesystem::path& file) {
    return settings::LoadGroupFile(file, kSection, CollectSettingsTable());
}

bool WriteCollectSettings(const std::filesystem::path& file, const CollectSettings& settings,
                          const settings::FileSystem& files) {
    return settings::SaveGroupFile(file, kSection, CollectSettingsTable(), settings, files);
}

std::chrono::milliseconds NextPause(const CollectSettings& settings, std::mt19937& random) {
    double seconds = settings.pauseMinSeconds;
    // The distribution needs an ascending range, so with a longest pause at or below the shortest,
    // the shortest is used as it is.
    if (settings.pauseMaxSeconds > settings.pauseMinSeconds)
        seconds = std::uniform_real_distribution<double>(settings.pauseMinSeconds,
                                                         settings.pauseMaxSeconds)(random);
    // Rounds to whole milliseconds: 2.5 s gives 2500, while 0.0004 s gives 0, which a run takes as
    // no pause.
    return std::chrono::milliseconds(std::llround(std::clamp(seconds, 0.0, kLongestPauseSeconds) * 1000));
}

std::string UserAgentHeader(const CollectSettings& settings) {
    std::string agent = settings.userAgent;
    std::erase_if(agent, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    // An agent of spaces alone counts as none, so no header without a value is built.
    const size_t first = agent.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return "User-Agent: " + agent.substr(first);
}

}  // namespace collect
