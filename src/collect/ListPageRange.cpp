/*
 * Turns a list address into the page addresses it stands for. The first valid brace range is
 * parsed, its page count is checked against the limit, and then one address is built per number
 * between the unchanged text before and after the braces. Braces that hold no range are no error:
 * the address is then the single page it names. A refusal comes back as text with no addresses, so
 * callers have to look at it before taking the first one.
 */
#include "collect/ListPageRange.h"

#include <charconv>
#include <optional>

#include "collect/BatchMessages.h"
#include "text/Cp936.h"

namespace collect {
namespace {

struct Range {
    size_t begin = 0, end = 0;  // the braces and what is between them
    long long first = 0, last = 0, step = 1;
    size_t width = 0;  // digits to pad to; 0: none
};

std::optional<long long> Number(std::string_view digits) {
    // Nine digits at most keep every difference and product worked out from these numbers far
    // inside long long.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared too: "5a" is
    // no number rather than 5.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The first "{a-b}" or "{a-b/s}" of digits; braces around anything else are part of the address.
std::optional<Range> FindRange(std::string_view address) {
    for (size_t open = address.find('{'); open != std::string_view::npos;
         open = address.find('{', open + 1)) {
        const size_t close = address.find('}', open);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view inside = address.substr(open + 1, close - open - 1);
        const size_t dash = inside.find('-');
        if (dash == std::string_view::npos) continue;
        const size_t slash = inside.find('/', dash);
        const std::string_view firstText = inside.substr(0, dash);
        const auto first = Number(firstText);
        // In "2-10/2" the dash is at 1 and the slash at 4, so 4 - 1 - 1 = 2 characters give "10".
        // Without a slash the length is npos, which takes the rest.
        const auto last =
            Number(inside.substr(dash + 1, slash == std::string_view::npos ? slash : slash - dash - 1));
        const auto step =
            slash == std::string_view::npos ? std::optional<long long>(1) : Number(inside.substr(slash + 1));
        // The search goes on just after this opening brace, not after the closing one, so
        // "{x{1-3}" still yields the inner range.
        if (!first || !last || !step) continue;
        return Range{.begin = open,
                     .end = close + 1,
                     .first = *first,
                     .last = *last,
                     .step = *step,
                     .width = firstText.size() > 1 && firstText[0] == '0' ? firstText.size() : 0};
    }
    return std::nullopt;
}

std::string Padded(long long number, size_t width) {
    std::string digits = std::to_string(number);
    // The width is a minimum: "{08-101}" starts 08, 09, 10 and ends with 100, 101 unshortened.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

ListPages ExpandListAddress(std::string_view address) {
    ListPages pages;
    const std::optional<Range> range = FindRange(address);
    if (!range) {
        pages.addresses.emplace_back(address);
        return pages;
    }
    pages.ranged = true;
    if (range->step == 0) {
        pages.refusal = text::Utf8ToCp936(kPageStepZero);
        return pages;
    }
    const long long span =
        range->last >= range->first ? range->last - range->first : range->first - range->last;
    // The last number is reached only when the step divides the span: "{2-9/3}" has span 7, so 7 /
    // 3 + 1 = 3 pages, 2, 5 and 8. A zero step has to be refused before this division.
    const long long count = span / range->step + 1;
    if (count > kMostListPages) {
        pages.refusal = text::Utf8ToCp936(std::string(kTooManyPagesStart) + std::to_string(count) +
                                          std::string(kTooManyPagesEnd));
        return pages;
    }
    const std::string_view before = address.substr(0, range->begin);
    const std::string_view after = address.substr(range->end);
    const long long direction = range->last >= range->first ? 1 : -1;
    for (long long i = 0; i < count; ++i) {
        std::string page(before);
        page += Padded(range->first + direction * i * range->step, range->width);
        page += after;
        pages.addresses.push_back(std::move(page));
    }
    return pages;
}

}  // namespace collect
