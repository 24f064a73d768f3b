#include "blog/PublishChecks.h"

#include "blog/BlogNames.h"
#include "text/Cp936.h"
#include "text/HtmlToText.h"
#include "text/TextBetween.h"

namespace blog {
namespace {

constexpr int kClassicTitleColumn = 255;  // varchar(255) in 5.x and 6.x
constexpr int kProTitleColumn = 512;      // varchar(512) in pro 2.x

// The blog trims what it saves (PHP's trim), so the limit applies to the trimmed title.
std::string_view Trimmed(std::string_view text) {
    // The length is given because the set ends in a zero byte, which a view built from the bare
    // literal would leave out.
    constexpr std::string_view kTrimmed = std::string_view(" \t\r\n\v\0", 6);
    const size_t first = text.find_first_not_of(kTrimmed);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kTrimmed) - first + 1);
}

// Does not check its input: the caller passes two to four characters already known to be digits,
// so the value cannot overflow.
int Number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Characters as MySQL counts them: code points.
size_t CharacterCount(std::string_view programText) {
    const std::string utf8 = text::Cp936ToUtf8(programText);
    size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// What shows in an article without any text.
constexpr std::string_view kEmbeddedElements[] = {"<img", "<video", "<audio", "<iframe", "<embed", "<object"};

bool IsBlank(std::string_view text) {
    return Trimmed(text).empty();
}

}  // namespace

int LongestTitle(BlogGeneration generation) {
    return generation == BlogGeneration::Pro ? kProTitleColumn : kClassicTitleColumn;
}

bool IsPublishTime(std::string_view time) {
    return ReadPublishTime(time).has_value();
}

std::optional<text::DateTime> ReadPublishTime(std::string_view time) {
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    if (time.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = time[i] >= '0' && time[i] <= '9';
        if (kShape[i] == '0' ? !digit : time[i] != kShape[i]) return std::nullopt;
    }
    const text::DateTime value{Number(time.substr(0, 4)),  Number(time.substr(5, 2)),
                               Number(time.substr(8, 2)),  Number(time.substr(11, 2)),
                               Number(time.substr(14, 2)), Number(time.substr(17, 2))};
    if (value.month < 1 || value.month > 12 || value.day < 1 ||
        value.day > DaysInMonth(value.year, value.month))
        return std::nullopt;
    if (value.hour >= 24 || value.minute >= 60 || value.second >= 60) return std::nullopt;
    return value;
}

bool IsEmptyArticle(std::string_view title, std::string_view contentHtml) {
    if (!IsBlank(title) || !IsBlank(text::HtmlToText(contentHtml))) return false;
    for (std::string_view element : kEmbeddedElements)
        if (text::FindText(contentHtml, element, 1, true) >= 1) return false;
    return true;
}

std::string CheckBeforeSending(const PublishFields& fields, BlogGeneration generation) {
    const int longest = LongestTitle(generation);
    if (CharacterCount(Trimmed(fields.title)) > static_cast<size_t>(longest))
        return text::Utf8ToCp936(kTitleTooLong) + std::to_string(longest) + text::Utf8ToCp936(kCharacters);
    if (!IsPublishTime(fields.time)) return text::Utf8ToCp936(kBadTime);
    return {};
}

PublishFields FieldsForBlog(PublishFields fields, BlogGeneration generation) {
    if (generation == BlogGeneration::Pro) return fields;
    for (std::string* field : {&fields.title, &fields.content, &fields.tags})
        *field = text::ReferencesBeyondFirstPlane(*field);
    return fields;
}

}  // namespace blog
