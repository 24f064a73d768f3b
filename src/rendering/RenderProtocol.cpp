#include "rendering/RenderProtocol.h"

#include <array>
#include <nlohmann/json.hpp>

namespace rendering {
namespace {

using Json = nlohmann::json;

constexpr std::array<std::pair<RenderOutcome, std::string_view>, 5> kOutcomeNames{{
    {RenderOutcome::Rendered, "rendered"},
    {RenderOutcome::TimedOut, "timeout"},
    {RenderOutcome::Crashed, "crashed"},
    {RenderOutcome::LoadFailed, "load-failed"},
    {RenderOutcome::BadRequest, "bad-request"},
}};

std::string Dumped(const Json& json) {
    // Invalid UTF-8 is replaced rather than thrown over: a request must always be sent.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

template <typename T>
T ValueOr(const Json& json, const char* key, T fallback) {
    const auto found = json.find(key);
    if (found == json.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return found->is_string() ? found->template get<std::string>() : fallback;
    } else {
        return found->is_number_integer() ? found->template get<T>() : fallback;
    }
}

std::optional<Json> Parsed(std::string_view line) {
    Json json = Json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

}  // namespace

std::string RequestLine(const RenderRequest& request) {
    return Dumped({{"address", request.address},
                   {"waitFor", request.waitFor},
                   {"timeLimitMs", request.timeLimitMs},
                   {"userAgent", request.userAgent},
                   {"cookie", request.cookie},
                   {"referer", request.referer}});
}

std::optional<RenderRequest> ParseRequestLine(std::string_view line) {
    const std::optional<Json> json = Parsed(line);
    if (!json) return std::nullopt;
    RenderRequest request;
    request.address = ValueOr<std::string>(*json, "address", "");
    if (request.address.empty()) return std::nullopt;
    request.waitFor = ValueOr<std::string>(*json, "waitFor", "");
    request.timeLimitMs = ValueOr<int>(*json, "timeLimitMs", request.timeLimitMs);
    if (request.timeLimitMs <= 0) return std::nullopt;
    request.userAgent = ValueOr<std::string>(*json, "userAgent", "");
    request.cookie = ValueOr<std::string>(*json, "cookie", "");
    request.referer = ValueOr<std::string>(*json, "referer", "");
    return request;
}

std::string AnswerLine(const AnswerHead& head) {
    std::string_view name;
    for (const auto& [outcome, outcomeName] : kOutcomeNames)
        if (outcome == head.outcome) name = outcomeName;
    return Dumped({{"outcome", name},
                   {"httpStatus", head.httpStatus},
                   {"detail", head.detail},
                   {"length", head.length}});
}

std::optional<AnswerHead> ParseAnswerLine(std::string_view line) {
    const std::optional<Json> json = Parsed(line);
    if (!json) return std::nullopt;
    AnswerHead head;
    const std::string name = ValueOr<std::string>(*json, "outcome", "");
    bool known = false;
    for (const auto& [outcome, outcomeName] : kOutcomeNames) {
        if (outcomeName == name) {
            head.outcome = outcome;
            known = true;
        }
    }
    const auto length = json->find("length");
    if (!known || length == json->end() || !length->is_number_unsigned()) return std::nullopt;
    head.length = length->get<std::size_t>();
    head.httpStatus = ValueOr<int>(*json, "httpStatus", 0);
    head.detail = ValueOr<std::string>(*json, "detail", "");
    return head;
}

}  // namespace rendering
