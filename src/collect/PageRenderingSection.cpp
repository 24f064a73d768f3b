#include "collect/PageRenderingSection.h"

#include <charconv>
#include <string>

#include "text/Cp936.h"

namespace collect {
namespace {

constexpr std::string_view kPagesKey = "打开";
constexpr std::string_view kWaitForKey = "等待";
constexpr std::string_view kTimeLimitKey = "时限秒";

}  // namespace

std::vector<std::pair<std::string, std::string>> PageRenderingSection::SavedValues() const {
    // Values are program text in the file; the option holds UTF-8.
    return {
        {std::string(kPagesKey), text::Utf8ToCp936(RenderedPagesWord(rendering_.pages))},
        {std::string(kWaitForKey), text::Utf8ToCp936(rendering_.waitFor)},
        {std::string(kTimeLimitKey), std::to_string(rendering_.timeLimitSeconds)},
    };
}

void PageRenderingSection::LoadValues(const rules::StoredValue& stored) {
    const auto value = [&stored](std::string_view keyUtf8) { return stored(keyUtf8).value_or(""); };
    rendering_.pages =
        ParseRenderedPagesWord(text::Cp936ToUtf8(value(kPagesKey))).value_or(RenderedPages::None);
    rendering_.waitFor = text::Cp936ToUtf8(value(kWaitForKey));
    const std::string limit = value(kTimeLimitKey);
    int seconds = 0;
    const auto [end, error] = std::from_chars(limit.data(), limit.data() + limit.size(), seconds);
    rendering_.timeLimitSeconds = error == std::errc() && end == limit.data() + limit.size() && seconds > 0 &&
                                          seconds <= kLongestRenderSeconds
                                      ? seconds
                                      : kDefaultRenderSeconds;
}

}  // namespace collect
