#include "http/Transfer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <deque>
#include <new>
#include <utility>

#include "http/TextPieces.h"
#include "text/EventHook.h"

namespace http {

FetchFailure FailureOf(TransferEnd end) {
    switch (end) {
        case TransferEnd::Complete:
            return FetchFailure::None;
        case TransferEnd::BadAddress:
            return FetchFailure::BadAddress;
        case TransferEnd::ConnectOrSend:
            return FetchFailure::SendFailed;
        case TransferEnd::NoResponse:
            return FetchFailure::NoResponse;
        case TransferEnd::BodyCut:
        case TransferEnd::TooLarge:
            return FetchFailure::BodyCut;
    }
    return FetchFailure::NoResponse;
}
namespace {

using Clock = std::chrono::steady_clock;

// Window events are served at least this often while a transfer waits.
constexpr int kEventSliceMs = 50;
constexpr int kQuietSliceMs = 250;
// A Content-Length is trusted for reserving memory only up to this much; beyond it the body grows.
constexpr long long kReserveCap = 256LL * 1024 * 1024;
// Once an answer has begun, every stretch as long as the receive time-out must bring at least this
// many bytes a second, or the request ends as a time-out at that point would. A server that drips a
// byte now and then never pauses long enough for the time-out, yet would hold the request (and a
// whole batch) for as long as it likes. Any real server, even over a poor line, sends far faster.
constexpr unsigned long long kReceiveFloorBytesPerSecond = 1024;

enum class Phase { Connecting, Sending, AwaitingResponse, ReadingHeaders, ReadingBody };

struct TransferState {
    const TransferPlan* plan = nullptr;
    CURL* easy = nullptr;
    Phase phase = Phase::Connecting;
    Clock::time_point lastActivity = Clock::now();
    std::size_t uploadBytes = 0;
    curl_off_t uploaded = 0;

    std::string headerBlock;
    bool headersComplete = false;
    bool hasLocation = false;
    long long contentLength = -1;
    std::string body;
    long statusCode = 0;
    bool tooLarge = false;

    // Bytes of the answer so far (header lines and body), and how many had come at moments of the
    // current answer, oldest first: what the receive floor is measured on.
    unsigned long long received = 0;
    std::deque<std::pair<Clock::time_point, unsigned long long>> receivedAt;

    void Touch() { lastActivity = Clock::now(); }
};

long ParseStatusCode(std::string_view statusLine) {
    std::size_t space = statusLine.find(' ');
    if (space == std::string_view::npos) return 0;
    long code = 0;
    std::string_view digits = statusLine.substr(space + 1, 3);
    std::from_chars(digits.data(), digits.data() + digits.size(), code);
    return code;
}

long long ParseContentLength(std::string_view line) {
    std::string value = TrimBlanks(line.substr(line.find(':') + 1));
    long long length = -1;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    return (error == std::errc() && end == value.data() + value.size()) ? length : -1;
}

bool OverLimit(const TransferState& state, long long bytes) {
    std::size_t limit = state.plan->bodyLimit;
    return limit > 0 && bytes > 0 && static_cast<unsigned long long>(bytes) > limit;
}

bool WillFollow(const TransferState& state) {
    long code = state.statusCode;
    return state.plan->followRedirects && state.hasLocation && code >= 300 && code < 400 && code != 304;
}

void OnHeaderBlockEnd(TransferState& state) {
    state.headerBlock += kCrLf;
    state.headersComplete = true;
    if (state.statusCode >= 100 && state.statusCode < 200) {
        state.phase = Phase::AwaitingResponse;  // an interim answer; the real one follows
        state.receivedAt.clear();
    } else if (WillFollow(state)) {
        state.receivedAt.clear();
        // The next hop connects anew; only 307 and 308 carry the body along.
        state.phase = Phase::Connecting;
        if (state.statusCode != 307 && state.statusCode != 308) state.uploadBytes = 0;
    } else {
        state.phase = Phase::ReadingBody;
    }
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto& state = *static_cast<TransferState*>(user);
    std::size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    state.received += length;
    try {
        state.Touch();
        if (StartsWith(line, "HTTP/") && (state.headersComplete || state.headerBlock.empty())) {
            state.receivedAt.assign(1, {Clock::now(), state.received - length});
            // Each response (an interim one, a followed redirect) replaces the one before.
            state.headerBlock.clear();
            state.body.clear();
            state.headersComplete = false;
            state.hasLocation = false;
            state.contentLength = -1;
            state.statusCode = ParseStatusCode(line);
            state.phase = Phase::ReadingHeaders;
        }
        if (line.empty()) {
            if (!state.headerBlock.empty() && !state.headersComplete) OnHeaderBlockEnd(state);
            return length;
        }
        state.headerBlock.append(line);
        state.headerBlock += kCrLf;
        if (StartsWithNoCase(line, "Location:")) state.hasLocation = true;
        if (StartsWithNoCase(line, "Content-Length:")) {
            state.contentLength = ParseContentLength(line);
            if (OverLimit(state, state.contentLength)) {
                // Returning short makes libcurl drop the connection rather than read what is announced.
                state.tooLarge = true;
                return 0;
            }
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return length;
}

size_t OnBodyBytes(char* data, size_t size, size_t count, void* user) {
    auto& state = *static_cast<TransferState*>(user);
    std::size_t length = size * count;
    state.Touch();
    state.phase = Phase::ReadingBody;
    state.received += length;
    if (OverLimit(state, static_cast<long long>(state.body.size() + length))) {
        state.tooLarge = true;
        return 0;
    }
    try {
        if (state.body.empty() && state.contentLength > 0) {
            state.body.reserve(static_cast<std::size_t>(std::min(state.contentLength, kReserveCap)));
        }
        state.body.append(data, length);
    } catch (const std::bad_alloc&) {
        return 0;  // libcurl ends with a write error; the bytes so far stay
    }
    return length;
}

int OnConnected(void* user, char* serverIp, char*, int, int) {
    auto& state = *static_cast<TransferState*>(user);
    if (state.plan->acceptServer && !(*state.plan->acceptServer)(serverIp ? serverIp : ""))
        return CURL_PREREQFUNC_ABORT;
    state.Touch();
    state.uploaded = 0;
    state.phase = state.uploadBytes > 0 ? Phase::Sending : Phase::AwaitingResponse;
    return CURL_PREREQFUNC_OK;
}

void TrackUpload(TransferState& state) {
    if (state.phase != Phase::Sending) return;
    curl_off_t uploaded = 0;
    if (curl_easy_getinfo(state.easy, CURLINFO_SIZE_UPLOAD_T, &uploaded) != CURLE_OK) return;
    if (uploaded != state.uploaded) {
        state.uploaded = uploaded;
        state.Touch();
    }
    if (static_cast<std::size_t>(uploaded) >= state.uploadBytes) {
        state.phase = Phase::AwaitingResponse;
        state.Touch();
    }
}

long long PauseLimit(const TransferState& state) {
    const PhaseLimits& limits = state.plan->limits;
    switch (state.phase) {
        case Phase::Connecting:
            // libcurl's connect time-out comes first; this only ends a redirect answer whose body
            // never finishes before the next hop.
            return (limits.connectMs > 0 && limits.receiveMs > 0) ? limits.connectMs + limits.receiveMs : 0;
        case Phase::Sending:
            return limits.sendMs;
        default:
            return limits.receiveMs;
    }
}

bool PausedTooLong(const TransferState& state) {
    long long limit = PauseLimit(state);
    if (limit <= 0) return false;
    auto paused = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - state.lastActivity);
    return paused.count() >= limit;
}

// Whether the answer under way brought less than the floor over the last receive time-out.
bool BelowReceiveFloor(TransferState& state) {
    long long windowMs = state.plan->limits.receiveMs;
    bool receiving = state.phase == Phase::ReadingHeaders || state.phase == Phase::ReadingBody;
    if (windowMs <= 0 || !receiving || state.receivedAt.empty()) return false;
    Clock::time_point now = Clock::now();
    Clock::time_point windowStart = now - std::chrono::milliseconds(windowMs);
    state.receivedAt.emplace_back(now, state.received);
    if (state.receivedAt.front().first > windowStart) return false;  // not one whole stretch yet
    while (state.receivedAt.size() > 1 && state.receivedAt[1].first <= windowStart) {
        state.receivedAt.pop_front();
    }
    unsigned long long brought = state.received - state.receivedAt.front().second;
    return brought * 1000 < kReceiveFloorBytesPerSecond * static_cast<unsigned long long>(windowMs);
}

TransferEnd EndByPhase(const TransferState& state) {
    switch (state.phase) {
        case Phase::Connecting:
        case Phase::Sending:
            return TransferEnd::ConnectOrSend;
        case Phase::AwaitingResponse:
        case Phase::ReadingHeaders:
            return TransferEnd::NoResponse;
        case Phase::ReadingBody:
            return state.headersComplete ? TransferEnd::BodyCut : TransferEnd::NoResponse;
    }
    return TransferEnd::NoResponse;
}

TransferEnd Classify(const TransferState& state, CURLcode code, bool timedOut) {
    if (state.tooLarge) return TransferEnd::TooLarge;
    if (timedOut) return EndByPhase(state);
    switch (code) {
        case CURLE_OK:
            return state.headersComplete ? TransferEnd::Complete : TransferEnd::NoResponse;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            // The first address was checked before; here a redirect pointed somewhere we do not go.
            return state.phase == Phase::Connecting && state.statusCode != 0 ? TransferEnd::BadAddress
                                                                             : EndByPhase(state);
        case CURLE_TOO_MANY_REDIRECTS:
            return TransferEnd::NoResponse;
        default:
            return EndByPhase(state);
    }
}

bool SetCallbacks(CURL* easy, TransferState& state) {
    return curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeaderLine) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBodyBytes) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, OnConnected) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_PREREQDATA, &state) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                            static_cast<long>(state.plan->limits.connectMs)) == CURLE_OK;
}

void ClearCallbacks(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, nullptr);
}

}  // namespace

TransferResult RunTransfer(CURLM* multi, CURL* easy, const TransferPlan& plan) {
    TransferState state;
    state.plan = &plan;
    state.easy = easy;
    state.uploadBytes = plan.uploadBytes;

    TransferResult result;
    if (!SetCallbacks(easy, state) || curl_multi_add_handle(multi, easy) != CURLM_OK) {
        ClearCallbacks(easy);
        result.end = TransferEnd::ConnectOrSend;
        return result;
    }

    CURLcode code = CURLE_OK;
    bool timedOut = false;
    int sliceMs = plan.serveWindowEvents ? kEventSliceMs : kQuietSliceMs;
    while (true) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_RECV_ERROR;
            break;
        }
        bool done = false;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                code = message->data.result;
                done = true;
            }
        }
        if (done || running == 0) break;
        TrackUpload(state);
        if (PausedTooLong(state) || BelowReceiveFloor(state)) {
            timedOut = true;
            break;
        }
        if (plan.serveWindowEvents) text::ServeWindowEvents();
        curl_multi_poll(multi, nullptr, 0, sliceMs, nullptr);
    }
    curl_multi_remove_handle(multi, easy);
    ClearCallbacks(easy);

    result.end = Classify(state, code, timedOut);
    if (result.end == TransferEnd::TooLarge) return result;
    result.headerBlock = std::move(state.headerBlock);
    result.body = std::move(state.body);
    result.statusCode = state.statusCode;
    return result;
}

}  // namespace http
