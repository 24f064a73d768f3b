#define PCRE2_CODE_UNIT_WIDTH 8
#include "text/RegexObject.h"

#include <pcre2.h>

#include <map>
#include <mutex>
#include <vector>

#include "text/BytePattern.h"
#include "text/Cp936.h"
#include "text/Cp936Positions.h"
#include "text/PatternTranslator.h"
#include "text/TextBetween.h"
#include "text/Utf8Scan.h"

namespace text {
namespace {

// A runaway pattern (nested quantifiers over a large page) stops at these and Create returns false,
// instead of holding the window for minutes. Real list patterns stay far below them.
constexpr uint32_t kMatchLimit = 20'000'000;
// PCRE2's JIT code does not use the depth and heap limits; they bound the interpreter, which runs
// when JIT is unavailable or out of stack.
constexpr uint32_t kDepthLimit = 1'000'000;
// Counted in KiB, so this is 256 MiB.
constexpr uint32_t kHeapLimitKiB = 256 * 1024;
// JIT stack sizes are in bytes: it starts at 64 KiB and may grow to 8 MiB.
constexpr size_t kJitStackStart = 64 * 1024;
constexpr size_t kJitStackMax = 8 * 1024 * 1024;

// These deleters let unique_ptr own the PCRE2 handles, so the early returns in Compile and Run
// release them.
struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct MatchContextDeleter {
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};
struct CompileContextDeleter {
    void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};
struct JitStackDeleter {
    void operator()(pcre2_jit_stack* stack) const { pcre2_jit_stack_free(stack); }
};

std::unique_ptr<pcre2_code, CodeDeleter> Compile(const std::string& pcre2Pattern, bool caseSensitive,
                                                 bool utf = true) {
    std::unique_ptr<pcre2_compile_context, CompileContextDeleter> context(
        pcre2_compile_context_create(nullptr));
    if (!context) return nullptr;
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    uint32_t options = PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_BACKSLASH_C | PCRE2_NEVER_UCP;
    if (utf) options |= PCRE2_UTF | PCRE2_NO_UTF_CHECK;
    if (!caseSensitive) options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, CodeDeleter> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pcre2Pattern.data()), pcre2Pattern.size(), options, &error,
                      &errorOffset, context.get()));
    // Without JIT the interpreter runs the same pattern, only slower.
    if (code) pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
    return code;
}

using SharedCode = std::shared_ptr<const pcre2_code>;

SharedCode Shared(std::unique_ptr<pcre2_code, CodeDeleter> code) {
    return SharedCode(code.release(),
                      [](const pcre2_code* c) { pcre2_code_free(const_cast<pcre2_code*>(c)); });
}

// A pattern compiled for the UTF-8 text, and for the bytes of two-byte program text where it finds the
// same there (BytePattern.h). No utf code: the pattern was refused.
struct CompiledPattern {
    SharedCode utf;
    SharedCode bytes;
};

// The same few patterns run again and again (the meta charset of every fetched page, a rule's patterns
// for every article), and translating and JIT-compiling one costs more than running it over a page:
// compiled patterns are kept, shared by every thread (a compiled pattern is only read while matching).
class PatternCache {
public:
    CompiledPattern Get(const std::string& programPattern, bool caseSensitive, bool multiLine) {
        std::string key = programPattern;
        key += caseSensitive ? '1' : '0';
        key += multiLine ? '1' : '0';
        {
            std::lock_guard lock(mutex_);
            if (const auto found = codes_.find(key); found != codes_.end()) return found->second;
        }
        CompiledPattern compiled;
        if (const auto translated = detail::TranslatePattern(Cp936ToUtf8(programPattern), multiLine)) {
            compiled.utf = Shared(Compile(translated->pcre2, caseSensitive));
            if (const auto bytes = detail::BytePattern(programPattern); bytes && compiled.utf)
                compiled.bytes = Shared(Compile(*bytes, caseSensitive, false));
        }
        std::lock_guard lock(mutex_);
        // Rules are few; a program that makes up patterns without end only starts over.
        if (codes_.size() >= kKept) codes_.clear();
        codes_.emplace(std::move(key), compiled);
        return compiled;
    }

private:
    static constexpr size_t kKept = 64;
    std::mutex mutex_;
    std::map<std::string, CompiledPattern> codes_;
};

PatternCache& Patterns() {
    static PatternCache cache;
    return cache;
}

// The match limits and the JIT stack, made once per thread on its first match rather than for every
// run: the library maps a stack afresh each time, and unmapping memory in a process of several threads
// makes every core of the process wait. A match never runs inside another on the same thread, so the
// stack is never shared.
struct MatchSetting {
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> context{pcre2_match_context_create(nullptr)};
    std::unique_ptr<pcre2_jit_stack, JitStackDeleter> jitStack{
        pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)};
    MatchSetting() {
        if (!context) return;
        pcre2_set_match_limit(context.get(), kMatchLimit);
        pcre2_set_depth_limit(context.get(), kDepthLimit);
        pcre2_set_heap_limit(context.get(), kHeapLimitKiB);
        if (jitStack) pcre2_jit_stack_assign(context.get(), nullptr, jitStack.get());
    }
};

pcre2_match_context* ThreadMatchContext() {
    thread_local MatchSetting setting;
    return setting.context.get();
}

// Expects the first byte of a character in valid UTF-8: 0xE4 gives 3. A continuation byte would
// give 1.
size_t Utf8CharacterLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

// Converts once; Create then only copies the shared pointer, so many patterns can search one page
// without converting it again.
RegexSubject::RegexSubject(std::string_view programText)
    : text_(std::make_shared<const detail::ConvertedText>(detail::UpToZero(programText))) {}

RegexSubject RegexSubject::Borrowing(std::string_view programText) {
    RegexSubject subject;
    subject.text_ = std::make_shared<const detail::ConvertedText>(detail::UpToZero(programText),
                                                                  detail::ConvertedText::Borrow{});
    return subject;
}

struct RegexObject::State {
    bool haveEngine = false;
    bool matched = false;  // Create ran the pattern to the end
    std::string pattern;   // cp936, as in force
    std::shared_ptr<const detail::ConvertedText> subject;
    // The pattern ran on the program text's bytes: offsets are program-text ones, texts need no
    // conversion.
    bool onBytes = false;
    int groupCount = 0;
    // Per match: start and end of the whole match and of each group, in bytes of the subject.
    std::vector<PCRE2_SIZE> offsets;
    int matchCount = 0;

    size_t Stride() const { return 2 * static_cast<size_t>(groupCount + 1); }
    std::string_view Text() const { return onBytes ? subject->Program() : subject->Utf8(); }
    // The subject text of group k (0 = whole match) of match n (0-based); empty when unset.
    std::string_view Group(int n, int k) const {
        const size_t at = static_cast<size_t>(n) * Stride() + 2 * static_cast<size_t>(k);
        if (offsets[at] == PCRE2_UNSET || offsets[at + 1] < offsets[at]) return {};
        return Text().substr(offsets[at], offsets[at + 1] - offsets[at]);
    }
    // The same as UTF-8: whole characters of two-byte text convert on their own.
    std::string Utf8Group(int n, int k) const {
        return onBytes ? Cp936ToUtf8(Group(n, k)) : std::string(Group(n, k));
    }
    // The same text as program text. A match starts and ends on characters of the program text too,
    // so where positions carry over it is cut from there rather than converted back into `converted`.
    std::string_view ProgramGroup(int n, int k, std::string& converted) const {
        const std::string_view group = Group(n, k);
        if (onBytes || group.empty()) return group;
        if (!subject->PairsOnly()) {
            converted = Utf8ToCp936(group);
            return converted;
        }
        const auto start = static_cast<size_t>(group.data() - subject->Utf8().data());
        const size_t programStart = subject->ProgramOffset(start);
        return subject->Program().substr(programStart,
                                         subject->ProgramOffset(start + group.size()) - programStart);
    }
    std::string ProgramGroup(int n, int k) const {
        std::string converted;
        const std::string_view text = ProgramGroup(n, k, converted);
        return text.data() == converted.data() ? std::move(converted) : std::string(text);
    }
    bool Run(const pcre2_code* code, bool global);
};

bool RegexObject::State::Run(const pcre2_code* code, bool global) {
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(code, nullptr));
    pcre2_match_context* context = ThreadMatchContext();
    if (!data || !context) return false;

    const std::string_view text = Text();
    const auto* bytes = reinterpret_cast<PCRE2_SPTR>(text.data());
    const size_t size = text.size();
    const size_t stride = Stride();
    // A list page asks for thousands of matches; the JIT's own entry spares each the checks
    // pcre2_match makes first. The interpreter runs a pattern the JIT could not compile.
    size_t jitSize = 0;
    const bool jitted = pcre2_pattern_info(code, PCRE2_INFO_JITSIZE, &jitSize) == 0 && jitSize > 0;
    size_t offset = 0;
    while (offset <= size) {
        // The subject came out of our own conversion, so it is valid UTF-8 and needs no check.
        int rc = jitted ? pcre2_jit_match(code, bytes, size, offset, 0, data.get(), context)
                        : pcre2_match(code, bytes, size, offset, PCRE2_NO_UTF_CHECK, data.get(), context);
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
            rc = pcre2_match(code, bytes, size, offset, PCRE2_NO_UTF_CHECK | PCRE2_NO_JIT, data.get(),
                             context);
        }
        if (rc == PCRE2_ERROR_NOMATCH) break;
        if (rc < 0) return false;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        offsets.insert(offsets.end(), ovector, ovector + stride);
        ++matchCount;
        if (!global) break;
        const size_t start = ovector[0];
        const size_t end = ovector[1];
        // After an empty match the next search starts one character on, as the script engines do.
        if (end <= start) {
            const size_t length = onBytes ? (bytes[end] < 0x80 ? 1 : 2) : Utf8CharacterLength(bytes[end]);
            offset = end < size ? end + length : size + 1;
        } else {
            offset = end;
        }
    }
    return true;
}

// State exists from the start, so the reading methods work before any Create and report nothing.
RegexObject::RegexObject() : state_(std::make_unique<State>()) {}
RegexObject::~RegexObject() = default;

// Converts the subject for this call alone; pass a RegexSubject to try several patterns on the
// same text.
bool RegexObject::Create(std::string_view pattern, std::string_view subject, bool caseSensitive,
                         bool multiLine, bool global, bool quoteMarker) {
    return Create(pattern, RegexSubject(subject), caseSensitive, multiLine, global, quoteMarker);
}

bool RegexObject::Create(std::string_view pattern, const RegexSubject& subject, bool caseSensitive,
                         bool multiLine, bool global, bool quoteMarker) {
    state_ = std::make_unique<State>();
    State& state = *state_;
    state.haveEngine = true;
    state.subject = subject.text_;
    pattern = detail::UpToZero(pattern);
    state.pattern = quoteMarker ? ReplaceQuoteMarkers(pattern) : std::string(pattern);

    const CompiledPattern compiled = Patterns().Get(state.pattern, caseSensitive, multiLine);
    if (!compiled.utf) return false;
    state.onBytes = compiled.bytes && state.subject->TwoByteOnly();
    const pcre2_code* code = state.onBytes ? compiled.bytes.get() : compiled.utf.get();
    uint32_t captures = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    state.groupCount = static_cast<int>(captures);
    if (!state.Run(code, global)) {
        state.offsets.clear();
        state.matchCount = 0;
        return false;
    }
    state.matched = true;
    return true;
}

std::string RegexObject::GetPattern() const {
    return state_->haveEngine ? state_->pattern : std::string();
}

int RegexObject::MatchCount() const {
    return state_->matchCount;
}

// n counts from 1. A number out of range gives the same empty string as an empty match, so check
// MatchCount to tell them apart.
std::string RegexObject::MatchText(int n) const {
    const State& state = *state_;
    if (n < 1 || n > state.matchCount) return std::string();
    return state.ProgramGroup(n - 1, 0);
}

// Group numbers start at 1: the whole match is not among a match's groups.
std::string RegexObject::SubMatch(int n, int k) const {
    const State& state = *state_;
    if (n < 1 || n > state.matchCount || k < 1 || k > state.groupCount) return std::string();
    return state.ProgramGroup(n - 1, k);
}

std::string_view RegexObject::SubMatchView(int n, int k, std::string& converted) const {
    const State& state = *state_;
    if (n < 1 || n > state.matchCount || k < 1 || k > state.groupCount) return {};
    return state.ProgramGroup(n - 1, k, converted);
}

// Groups per match, not a total: "(a)(b)" gives 2 however often it matched, and 0 when it did not
// match.
int RegexObject::SubMatchCount() const {
    return state_->matchCount > 0 ? state_->groupCount : 0;
}

std::string RegexObject::ReplaceMatches(std::string_view replacement) const {
    const State& state = *state_;
    if (!state.matched) return std::string();
    const std::string with = Cp936ToUtf8(detail::UpToZero(replacement));
    const std::string_view subject = state.Text();
    // Pieces of the subject as UTF-8: whole characters, which convert on their own.
    const auto utf8 = [&state](std::string_view piece) {
        return state.onBytes ? Cp936ToUtf8(piece) : std::string(piece);
    };
    std::string result;
    result.reserve(subject.size());
    size_t copied = 0;
    for (int n = 0; n < state.matchCount; ++n) {
        const size_t start = state.offsets[static_cast<size_t>(n) * state.Stride()];
        const size_t end = state.offsets[static_cast<size_t>(n) * state.Stride() + 1];
        result.append(utf8(subject.substr(copied, start - copied)));
        // "$$", "$&", "$`", "$'", "$1" to "$99" as the script engines read them; any other "$" stays.
        for (size_t i = 0; i < with.size(); ++i) {
            const char c = with[i];
            const char next = i + 1 < with.size() ? with[i + 1] : '\0';
            if (c != '$' || next == '\0') {
                result.push_back(c);
            } else if (next == '$') {
                result.push_back('$');
                ++i;
            } else if (next == '&') {
                result.append(utf8(subject.substr(start, end - start)));
                ++i;
            } else if (next == '`') {
                result.append(utf8(subject.substr(0, start)));
                ++i;
            } else if (next == '\'') {
                result.append(utf8(subject.substr(end)));
                ++i;
            } else if (next >= '0' && next <= '9') {
                int group = next - '0';
                size_t used = 1;
                const char third = i + 2 < with.size() ? with[i + 2] : '\0';
                if (third >= '0' && third <= '9' && group * 10 + (third - '0') >= 1 &&
                    group * 10 + (third - '0') <= state.groupCount) {
                    group = group * 10 + (third - '0');
                    used = 2;
                }
                if (group >= 1 && group <= state.groupCount) {
                    result.append(state.Utf8Group(n, group));
                    i += used;
                } else {
                    result.push_back('$');
                }
            } else {
                result.push_back('$');
            }
        }
        copied = end;
    }
    result.append(utf8(subject.substr(copied)));
    return Utf8ToCp936(result);
}

}  // namespace text
