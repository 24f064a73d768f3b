#pragma once
// The floor list extraction is measured against: one pattern JIT-compiled once and run over the page's
// raw bytes with no conversion and no copying, only the match positions kept.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace text::bench {

class RawScan {
public:
    // An ASCII pattern in the engine's own syntax, matched without regard to case.
    explicit RawScan(const std::string& pattern);
    ~RawScan();
    RawScan(const RawScan&) = delete;
    RawScan& operator=(const RawScan&) = delete;

    // Every match over `page`, its positions kept as a real scan would; the number of matches.
    size_t Matches(std::string_view page) const;

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

}  // namespace text::bench
