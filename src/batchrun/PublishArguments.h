#pragma once
// The command line's publishing options (--status, --spread, --start, --tags, --excerpt, --cover):
// each one given overrides what the configuration keeps; a --rule run starts from the defaults.

#include <optional>
#include <string>
#include <string_view>

#include "collect/PublishOptions.h"

namespace batchrun {

struct PublishArguments {
    std::optional<collect::PublishStatus> status{};
    std::optional<collect::SpreadMinutes> spread{};
    std::optional<std::string> start{};  // "YYYY-MM-DD HH:MM"
    std::optional<std::string> tags{};   // UTF-8, as typed
    std::optional<int> excerptLength{};  // 0: no excerpt
    std::optional<collect::CoverSource> cover{};
};

// True for the names of these options (each takes a value).
bool IsPublishArgument(std::string_view name);

// Takes the value of one of them; empty when taken, else why not (UTF-8, one line).
std::string TakePublishArgument(PublishArguments& arguments, std::string_view name, const std::string& value);

// The options with the arguments over them; empty error when they fit together.
struct AppliedPublishOptions {
    collect::PublishOptions options{};
    std::string error{};
};
AppliedPublishOptions ApplyPublishArguments(collect::PublishOptions options,
                                            const PublishArguments& arguments);

}  // namespace batchrun
