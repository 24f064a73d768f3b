#include "collect/ArticleExtras.h"

#include <algorithm>
#include <array>

#include "images/ArticleImages.h"
#include "text/Cp936.h"
#include "text/HtmlToText.h"
#include "text/TextBetween.h"

namespace collect {
namespace {

// The separators between tags, as UTF-8; white space besides.
constexpr std::array<std::string_view, 4> kTagSeparators = {",", "，", "、", "|"};
constexpr std::array<std::string_view, 7> kBlanks = {" ", "\t", "\r", "\n", "\f", "\v", "　"};

template <size_t N>
size_t StartsWithAny(std::string_view text, const std::array<std::string_view, N>& choices) {
    for (std::string_view choice : choices)
        if (text.starts_with(choice)) return choice.size();
    return 0;
}

std::string_view TrimmedBlanks(std::string_view text) {
    for (size_t n; !text.empty() && (n = StartsWithAny(text, kBlanks)) > 0;) text.remove_prefix(n);
    while (!text.empty()) {
        size_t cut = 0;
        for (std::string_view blank : kBlanks)
            if (text.ends_with(blank)) cut = blank.size();
        if (cut == 0) break;
        text.remove_suffix(cut);
    }
    return text;
}

// The first `count` characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view utf8, int count) {
    size_t at = 0;
    for (int seen = 0; at < utf8.size() && seen < count; ++seen) {
        ++at;
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
    }
    return utf8.substr(0, at);
}

// Plain text put into a field the blog shows as HTML.
std::string EscapedHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::vector<std::string> SplitTags(std::string_view text, size_t most) {
    const std::string utf8 = text::Cp936ToUtf8(text);
    std::vector<std::string> tags;
    std::string_view rest = utf8;
    while (!rest.empty() && tags.size() < most) {
        size_t end = 0;
        size_t separator = 0;
        while (end < rest.size() && (separator = std::max(StartsWithAny(rest.substr(end), kTagSeparators),
                                                          StartsWithAny(rest.substr(end), kBlanks))) == 0)
            ++end;
        const std::string tag = text::Utf8ToCp936(rest.substr(0, end));
        if (!tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
        rest.remove_prefix(std::min(rest.size(), end + separator));
    }
    return tags;
}

std::string ArticleTags(const PublishOptions& options, std::string_view boxTags, std::string_view page) {
    const bool cut = !options.tagsLeft.empty() && !options.tagsRight.empty();
    if (options.fixedTags.empty() && !cut) return std::string(boxTags);
    std::vector<std::string> tags =
        SplitTags(options.fixedTags.empty() ? boxTags : std::string_view(options.fixedTags), SIZE_MAX);
    if (cut) {
        const std::string cutText =
            text::HtmlToText(text::TextBetween(page, options.tagsLeft, options.tagsRight));
        for (std::string& tag : SplitTags(cutText, kMostCutTags))
            if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(std::move(tag));
    }
    std::string joined;
    for (const std::string& tag : tags) joined += (joined.empty() ? "" : ",") + tag;
    return joined;
}

std::string ArticleExcerpt(const PublishOptions& options, std::string_view contentHtml,
                           std::string_view page) {
    switch (options.excerpt) {
        case ExcerptSource::None:
            return {};
        case ExcerptSource::FirstCharacters: {
            if (options.excerptLength <= 0) return {};
            std::string plain = text::Cp936ToUtf8(text::HtmlToText(contentHtml));
            std::replace_if(
                plain.begin(), plain.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            std::string collapsed;
            for (char c : plain)
                if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' ')) collapsed += c;
            const std::string_view first = FirstCharacters(TrimmedBlanks(collapsed), options.excerptLength);
            return EscapedHtml(text::Utf8ToCp936(TrimmedBlanks(first)));
        }
        case ExcerptSource::Markers: {
            if (options.excerptLeft.empty() || options.excerptRight.empty()) return {};
            const std::string cut = text::TextBetween(page, options.excerptLeft, options.excerptRight);
            return text::Utf8ToCp936(TrimmedBlanks(text::Cp936ToUtf8(cut)));
        }
    }
    return {};
}

std::string ArticleCover(const PublishOptions& options, std::string_view contentHtml,
                         std::string_view articleAddress) {
    if (options.cover != CoverSource::FirstImage) return {};
    const std::vector<images::ArticleImage> found = images::FindArticleImages(contentHtml, articleAddress);
    return found.empty() ? std::string() : found.front().address;
}

bool TagsShowForDrafts(blog::BlogGeneration) {
    return true;
}

}  // namespace collect
