// Compiles one pattern with PCRE2's JIT and walks a page from match to match, storing offsets
// only. The width must be defined before pcre2.h is included, as it selects the 8-bit functions. A
// pattern that does not compile leaves no code, and Matches then returns 0.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "RawScan.h"

#include <pcre2.h>

namespace text::bench {

struct RawScan::Engine {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    ~Engine() {
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }
};

RawScan::RawScan(const std::string& pattern) : engine_(std::make_unique<Engine>()) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    engine_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                  PCRE2_CASELESS | PCRE2_MULTILINE, &error, &errorOffset, nullptr);
    if (!engine_->code) return;
    pcre2_jit_compile(engine_->code, PCRE2_JIT_COMPLETE);
    engine_->data = pcre2_match_data_create_from_pattern(engine_->code, nullptr);
}

// Defined here because unique_ptr needs the complete Engine to delete it.
RawScan::~RawScan() = default;

size_t RawScan::Matches(std::string_view page) const {
    if (!engine_->code) return 0;
    const auto* bytes = reinterpret_cast<PCRE2_SPTR>(page.data());
    const uint32_t stride = 2 * pcre2_get_ovector_count(engine_->data);
    std::vector<PCRE2_SIZE> offsets;
    size_t offset = 0;
    while (offset <= page.size()) {
        if (pcre2_jit_match(engine_->code, bytes, page.size(), offset, 0, engine_->data, nullptr) < 0) break;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(engine_->data);
        offsets.insert(offsets.end(), ovector, ovector + stride);
        // An empty match at 5 continues at 6; otherwise the loop would find it forever.
        offset = ovector[1] > ovector[0] ? ovector[1] : ovector[1] + 1;
    }
    return offsets.size() / stride;
}

}  // namespace text::bench
