#pragma once
// How a batch publishes its articles beyond what the write page gives: live or as drafts, when they
// are dated, which tags and excerpt they carry and whether pro shows a cover. Kept with each named
// configuration; every field at its default publishes exactly as a batch without options does.
// Texts are program text (cp936).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace collect {

enum class PublishStatus { Publish, Draft };
enum class ExcerptSource { None, FirstCharacters, Markers };
enum class CoverSource { None, FirstImage };

// Minutes from one article's date to the next: a fixed gap when both are equal, else a random
// whole number between them (both included).
struct SpreadMinutes {
    int least = 0;
    int most = 0;
    bool operator==(const SpreadMinutes&) const = default;
};

struct PublishOptions {
    PublishStatus status = PublishStatus::Publish;
    // Without a spread every article is dated as the batch dates it today (the write page's time);
    // with one, the first at `start` (the blog's time, "YYYY-MM-DD HH:MM"; empty: now) and each next
    // one the spread's minutes later.
    std::optional<SpreadMinutes> spread{};
    std::string start{};
    // Fixed tags replace the write page's tag box; tags cut from the page come after them.
    std::string fixedTags{};
    std::string tagsLeft{}, tagsRight{};
    ExcerptSource excerpt = ExcerptSource::None;
    int excerptLength = 0;  // characters, for FirstCharacters
    std::string excerptLeft{}, excerptRight{};
    CoverSource cover = CoverSource::None;  // emlog pro only
    // The window's batch through emlog pro's REST API, with the key remembered for the logged-in blog.
    bool useApi = false;

    bool operator==(const PublishOptions&) const = default;
};

// The longest gap and excerpt the options take: a week of minutes, a long article's characters.
inline constexpr int kLongestSpreadMinutes = 7 * 24 * 60;
inline constexpr int kLongestExcerpt = 10000;

// "N" or "N-M" with 0 <= N <= M <= a week of minutes; nullopt for anything else.
std::optional<SpreadMinutes> ParseSpread(std::string_view text);
std::string SpreadText(const SpreadMinutes& spread);

// "YYYY-MM-DD HH:MM" naming a real moment (seconds may follow); the text without seconds, or nullopt.
std::optional<std::string> ParseStartTime(std::string_view text);

// The words the command line and the configuration file use.
inline constexpr std::array<std::pair<PublishStatus, std::string_view>, 2> kStatusWords{{
    {PublishStatus::Publish, "publish"},
    {PublishStatus::Draft, "draft"},
}};
inline constexpr std::array<std::pair<CoverSource, std::string_view>, 2> kCoverWords{{
    {CoverSource::None, "none"},
    {CoverSource::FirstImage, "first-image"},
}};
inline constexpr std::array<std::pair<ExcerptSource, std::string_view>, 3> kExcerptWords{{
    {ExcerptSource::None, "none"},
    {ExcerptSource::FirstCharacters, "first"},
    {ExcerptSource::Markers, "markers"},
}};
std::string_view StatusWord(PublishStatus status);  // "publish", "draft"
std::optional<PublishStatus> ParseStatusWord(std::string_view word);
std::string_view CoverWord(CoverSource cover);  // "none", "first-image"
std::optional<CoverSource> ParseCoverWord(std::string_view word);
std::string_view ExcerptWord(ExcerptSource excerpt);  // "none", "first", "markers"
std::optional<ExcerptSource> ParseExcerptWord(std::string_view word);

}  // namespace collect
