#include "batchrun/PublishArguments.h"

#include <array>
#include <charconv>

#include "text/Cp936.h"

namespace batchrun {
namespace {

constexpr std::array<std::string_view, 6> kNames = {"--status", "--spread",  "--start",
                                                    "--tags",   "--excerpt", "--cover"};

std::optional<int> ExcerptLength(std::string_view text) {
    if (text == "none") return 0;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > collect::kLongestExcerpt)
        return std::nullopt;
    return value;
}

}  // namespace

bool IsPublishArgument(std::string_view name) {
    for (std::string_view known : kNames)
        if (known == name) return true;
    return false;
}

std::string TakePublishArgument(PublishArguments& arguments, std::string_view name,
                                const std::string& value) {
    if (name == "--status") {
        arguments.status = collect::ParseStatusWord(value);
        if (!arguments.status) return "--status 只能是 publish 或 draft (must be publish or draft): " + value;
    } else if (name == "--spread") {
        arguments.spread = collect::ParseSpread(value);
        if (!arguments.spread)
            return "--spread 需要分钟数 N 或 N-M，0 到 10080 (needs minutes N or N-M, N <= M <= 10080): " +
                   value;
    } else if (name == "--start") {
        arguments.start = collect::ParseStartTime(value);
        if (!arguments.start)
            return "--start 需要 \"YYYY-MM-DD HH:MM\" 形式的博客时间 (needs the blog's time as "
                   "\"YYYY-MM-DD HH:MM\"): " +
                   value;
    } else if (name == "--tags") {
        arguments.tags = value;
    } else if (name == "--excerpt") {
        arguments.excerptLength = ExcerptLength(value);
        if (!arguments.excerptLength)
            return "--excerpt 需要 1 到 10000 之间的字数，或 none (needs a number of characters from 1 to "
                   "10000, or none): " +
                   value;
    } else if (name == "--cover") {
        arguments.cover = collect::ParseCoverWord(value);
        if (!arguments.cover)
            return "--cover 只能是 none 或 first-image (must be none or first-image): " + value;
    }
    return {};
}

AppliedPublishOptions ApplyPublishArguments(collect::PublishOptions options,
                                            const PublishArguments& arguments) {
    if (arguments.status) options.status = *arguments.status;
    if (arguments.spread) options.spread = arguments.spread;
    if (arguments.start) options.start = *arguments.start;
    if (arguments.tags) options.fixedTags = text::Utf8ToCp936(*arguments.tags);
    if (arguments.excerptLength) {
        options.excerpt = *arguments.excerptLength > 0 ? collect::ExcerptSource::FirstCharacters
                                                       : collect::ExcerptSource::None;
        options.excerptLength = *arguments.excerptLength;
    }
    if (arguments.cover) options.cover = *arguments.cover;
    if (!options.start.empty() && !options.spread)
        return {options, "--start 只和 --spread 一起使用 (--start goes with --spread)"};
    return {options, {}};
}

}  // namespace batchrun
