/*
 * Converts publishing options between their stored text and their values. The parsers are strict:
 * text out of form or range gives nullopt, never a clamped value. The word functions share two
 * lookups over the header's tables, so a new word needs only a table entry.
 */
#include "collect/PublishOptions.h"

#include <charconv>

#include "blog/PublishChecks.h"

namespace collect {
namespace {

// from_chars stops at the first character that is no digit, so the end check refuses "12a"; a
// number too large for int arrives as an error.
std::optional<int> WholeNumber(std::string_view text, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > most)
        return std::nullopt;
    return value;
}

template <typename Value, size_t N>
std::optional<Value> FindWord(const std::array<std::pair<Value, std::string_view>, N>& words,
                              std::string_view word) {
    for (const auto& [value, name] : words)
        if (name == word) return value;
    return std::nullopt;
}

// A value without an entry gets the table's first word, so the order of the entries matters.
template <typename Value, size_t N>
std::string_view WordOf(const std::array<std::pair<Value, std::string_view>, N>& words, Value value) {
    for (const auto& [known, name] : words)
        if (known == value) return name;
    return words[0].second;
}

}  // namespace

// "30-60" gives {30, 60} and "60-30" is refused. Without a dash the first substr takes the whole
// text, so "5" gives {5, 5}; "-5" fails on its empty first half.
std::optional<SpreadMinutes> ParseSpread(std::string_view text) {
    const size_t dash = text.find('-');
    const std::optional<int> least = WholeNumber(text.substr(0, dash), kLongestSpreadMinutes);
    if (!least) return std::nullopt;
    if (dash == std::string_view::npos) return SpreadMinutes{*least, *least};
    const std::optional<int> most = WholeNumber(text.substr(dash + 1), kLongestSpreadMinutes);
    if (!most || *most < *least) return std::nullopt;
    return SpreadMinutes{*least, *most};
}

std::string SpreadText(const SpreadMinutes& spread) {
    std::string text = std::to_string(spread.least);
    if (spread.most != spread.least) text += "-" + std::to_string(spread.most);
    return text;
}

// Seconds are added only for the check, which takes the full form, and given ones are dropped: a
// text ending in "08:30:45" comes back ending in "08:30".
std::optional<std::string> ParseStartTime(std::string_view text) {
    constexpr size_t kMinuteLength = 16;  // "YYYY-MM-DD HH:MM"
    if (text.size() != kMinuteLength && text.size() != kMinuteLength + 3) return std::nullopt;
    const std::string withSeconds =
        text.size() == kMinuteLength ? std::string(text) + ":00" : std::string(text);
    if (!blog::IsPublishTime(withSeconds)) return std::nullopt;
    return std::string(text.substr(0, kMinuteLength));
}

std::string_view StatusWord(PublishStatus status) {
    return WordOf(kStatusWords, status);
}
std::optional<PublishStatus> ParseStatusWord(std::string_view word) {
    return FindWord(kStatusWords, word);
}
std::string_view CoverWord(CoverSource cover) {
    return WordOf(kCoverWords, cover);
}
std::optional<CoverSource> ParseCoverWord(std::string_view word) {
    return FindWord(kCoverWords, word);
}
std::string_view ExcerptWord(ExcerptSource excerpt) {
    return WordOf(kExcerptWords, excerpt);
}
std::optional<ExcerptSource> ParseExcerptWord(std::string_view word) {
    return FindWord(kExcerptWords, word);
}

}  // namespace collect
