#pragma once
// The collector's own settings: skipping what the history says was published, the pause between
// articles and the User-Agent for source sites. They live in a file of their own among the program's
// files (not in rule files, not in config.ini), read at start and replaced atomically when changed.

#include <array>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "settings/FileSystem.h"

namespace collect {

// What makes an article one already published to the blog (with skipPublished): its address, its
// address or title, or its address, title or content.
enum class DuplicateCheck { Address, AddressAndTitle, AddressTitleAndContent };
// The words of 重复判断 in the file and in the dialog, in the order of DuplicateCheck (UTF-8).
inline constexpr std::array<std::pair<DuplicateCheck, std::string_view>, 3> kDuplicateCheckWords{{
    {DuplicateCheck::Address, "网址"},
    {DuplicateCheck::AddressAndTitle, "网址和标题"},
    {DuplicateCheck::AddressTitleAndContent, "网址标题和内容"},
}};

// A pause between two articles is at most an hour.
inline constexpr double kLongestPauseSeconds = 3600;

struct CollectSettings {
    bool skipPublished = true;
    DuplicateCheck duplicates = DuplicateCheck::AddressAndTitle;
    // Before each post the blog's own article lists are searched for the title (drafts included).
    bool askBlogForTitle = false;
    // Seconds between two articles: the shortest and the longest. Equal: a fixed pause; a longer
    // longest: a random pause in between.
    double pauseMinSeconds = 0;
    double pauseMaxSeconds = 0;
    // Program text; empty: the request routine's own header.
    std::string userAgent{};
    // 图片本地化: the images of each published article put on the blog itself. Off unless asked for.
    bool localiseImages = false;

    bool operator==(const CollectSettings&) const = default;
};

// data/collect.ini below the program's data directory.
std::filesystem::path CollectSettingsFile(const std::filesystem::path& dataFolder);

// Missing or unreadable values keep their defaults; numbers are clamped to 0..3600 seconds and the
// longest pause is never shorter than the shortest.
CollectSettings ReadCollectSettings(const std::filesystem::path& file);
// Creates the folder when missing. False when the file could not be replaced; it is then unchanged.
[[nodiscard]] bool WriteCollectSettings(const std::filesystem::path& file, const CollectSettings& settings,
                                        const settings::FileSystem& files = settings::SystemFiles());

// The pause before the next article.
std::chrono::milliseconds NextPause(const CollectSettings& settings, std::mt19937& random);

// "User-Agent: ..." for the extra headers of a source-site request, empty for the default. Line
// breaks and other control characters are dropped, so the value cannot add header lines.
std::string UserAgentHeader(const CollectSettings& settings);

}  // namespace collect
