#pragma once
// The command line of quillmere-batch: what to log into, which rule to collect by, how much to publish.
// Texts are UTF-8 as the terminal gives them; the run turns them into program text where the boxes
// take them. A password never comes from here: only the remembered account, a file or standard input.

#include <optional>
#include <string>
#include <vector>

#include "batchrun/PublishArguments.h"

namespace batchrun {

enum class PasswordFrom { RememberedAccount, File, StandardInput };

struct BatchOptions {
    std::string blogAddress{};
    std::string account{};
    std::string configurationName{};  // --config: a configuration saved by "保存配置"
    std::string ruleFile{};           // --rule: a rule file exported by "另存为此规则"
    std::optional<int> limit{};       // the first N rows of the list
    bool listOnly = false;
    bool noHistory = false;
    // --reset-history: a damaged history moved aside and a new one started before the run (alone: only
    // that); refused when the history is sound.
    bool resetHistory = false;
    // --wait[=SECONDS]: wait for another run publishing to the same blog rather than give up at
    // once; none: no wait, negative: as long as it takes.
    std::optional<double> waitSeconds{};
    bool retryFailed = false;              // addresses skipped after failing at their source are tried again
    std::optional<double> pauseSeconds{};  // none: the pause the window's collect settings give
    std::optional<bool> localiseImages{};  // --images local|remote; none: 图片本地化 of the collect settings
    std::string category{};  // the write page's category by name or number; empty: as the window (item 0)
    PasswordFrom passwordFrom = PasswordFrom::RememberedAccount;
    std::string passwordFile{};
    // emlog pro's REST API with the key of this file (mode 0600) instead of an admin login.
    std::string apiKeyFile{};
    // The boxes a rule file does not hold; when given they override the configuration's.
    std::optional<std::string> addressPrefix{};  // 编辑框14, and 选择框2 on
    bool completeAddresses = false;              // 选择框2 on with the configuration's prefix
    std::optional<std::string> relativeImageLeft{}, relativeImageRight{};
    std::optional<std::string> replacedImageLeft{}, replacedImageRight{};
    // Status, dates, tags, excerpt and cover over the configuration's publishing options.
    PublishArguments publish{};
    bool help = false;
};

struct ParsedOptions {
    std::optional<BatchOptions> options{};
    std::string error{};  // UTF-8, one line, when options is empty
};

ParsedOptions ParseBatchOptions(const std::vector<std::string>& arguments);

// The usage text, in Chinese and in English.
std::string UsageText();

}  // namespace batchrun
