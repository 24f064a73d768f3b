/*
 * Turns the command line into a BatchOptions value, or into one refusal text and no options. A
 * single pass over the arguments splits off a value written after '=', then tries the special
 * cases, the plain flags, the publishing options and last a table of options that just store their
 * text. Rules that involve several options wait until the pass is over, so the order of the
 * arguments does not matter to them. The usage text is written by hand beside the parser, and
 * neither is derived from the other.
 */
#include "batchrun/BatchOptions.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

namespace batchrun {
namespace {

// The upper bound for both --pause and --wait=. It comes to 86400, a figure the refusal texts
// spell out themselves, so a change here has to be made there too.
constexpr double kLongestPauseSeconds = 24 * 60 * 60;

// Options that take a value, each with where the value goes.
using ValueSetter = void (*)(BatchOptions&, const std::string&);
// Built once, on first use. The keys are views of string literals, so they stay valid for the
// whole run, and the lambdas capture nothing, which lets them convert to plain function pointers.
// An option handled earlier in the parsing loop never reaches this table.
const std::map<std::string_view, ValueSetter>& ValueOptions() {
    static const std::map<std::string_view, ValueSetter> options{
        {"--blog", [](BatchOptions& o, const std::string& v) { o.blogAddress = v; }},
        {"--account", [](BatchOptions& o, const std::string& v) { o.account = v; }},
        {"--config", [](BatchOptions& o, const std::string& v) { o.configurationName = v; }},
        {"--rule", [](BatchOptions& o, const std::string& v) { o.ruleFile = v; }},
        {"--password-file",
         [](BatchOptions& o, const std::string& v) {
             o.passwordFile = v;
             o.passwordFrom = PasswordFrom::File;
         }},
        {"--category", [](BatchOptions& o, const std::string& v) { o.category = v; }},
        {"--api-key-file", [](BatchOptions& o, const std::string& v) { o.apiKeyFile = v; }},
        {"--prefix", [](BatchOptions& o, const std::string& v) { o.addressPrefix = v; }},
        {"--relative-image-left", [](BatchOptions& o, const std::string& v) { o.relativeImageLeft = v; }},
        {"--relative-image-right", [](BatchOptions& o, const std::string& v) { o.relativeImageRight = v; }},
        {"--replaced-image-left", [](BatchOptions& o, const std::string& v) { o.replacedImageLeft = v; }},
        {"--replaced-image-right", [](BatchOptions& o, const std::string& v) { o.replacedImageRight = v; }},
    };
    return options;
}

// The whole text has to be the number: "12" gives 12, while "12a" stops before the end and is
// refused. So are an empty text, "+5", a leading space, 0, negative numbers and a value too large
// for int, which from_chars reports as an error.
std::optional<int> PositiveNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// Takes fractions and exponents, so "1.5" and "1e3" (1000) both pass, and both ends of the range
// are allowed. from_chars also reads "inf" and "nan"; the finite test is needed because NaN
// compares false with both bounds and would otherwise get through.
std::optional<double> PauseSeconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > kLongestPauseSeconds)
        return std::nullopt;
    return value;
}

// Leaves options empty, so whatever was read before the error never reaches the caller.
ParsedOptions Refused(std::string error) {
    return ParsedOptions{.options = std::nullopt, .error = std::move(error)};
}

// The rules between options, once every option is read.
std::string CheckTogether(const BatchOptions& options, bool passwordFileGiven, bool passwordStdinGiven) {
    // Returns the first rule broken, or an empty text when the options fit together. The order
    // matters: a lone --reset-history is accepted before a rule, blog or account is asked for, and
    // --list-only is let through before the blog and account checks but after the rule and
    // password ones.
    if (options.resetHistory && options.noHistory)
        return "--reset-history 与 --no-history 只能选一个 (only one of --reset-history and --no-history)";
    // The history alone, with no run after it.
    if (options.resetHistory && options.configurationName.empty() && options.ruleFile.empty() &&
        options.blogAddress.empty() && options.account.empty())
        return {};
    // Comparing the two negations is true when both are empty or both are given, so one test
    // covers "neither" and "both".
    if (!options.configurationName.empty() == !options.ruleFile.empty())
        return "需要 --config 或 --rule 二者之一 (exactly one of --config and --rule is needed)";
    // Needs the two separate booleans, because passwordFrom holds one source only and the later
    // option would have overwritten the earlier.
    if (passwordFileGiven && passwordStdinGiven)
        return "--password-file 与 --password-stdin 只能选一个 (only one of --password-file and "
               "--password-stdin)";
    if (options.listOnly) return {};
    if (options.blogAddress.empty()) return "缺少 --blog (the blog address is missing)";
    // With the API's key no account logs in.
    if (options.account.empty() && options.apiKeyFile.empty())
        return "缺少 --account (the account is missing)";
    return {};
}

}  // namespace

// Later arguments win when a stored option is repeated: "--blog a --blog b" leaves b. Reading
// stops at the first refusal, so only one problem is reported at a time.
ParsedOptions ParseBatchOptions(const std::vector<std::string>& arguments) {
    BatchOptions options;
    bool passwordFileGiven = false;
    bool passwordStdinGiven = false;
    // Goes by index because takeValue moves i past a value that stands as its own argument;
    // otherwise that value would be read as an option in the next round.
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so "--prefix=a=b" gives the name --prefix and the value
        // "a=b". "--prefix=" gives an empty value, which still counts as given. Arguments without
        // the two leading dashes are left whole.
        if (const size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        // Prefers the value after '=' and otherwise consumes the next argument, whatever it looks
        // like: "--blog --limit" stores "--limit" as the address. Empty only when the option is
        // the last argument. Call it at most once per option, since a call can advance i.
        const auto takeValue = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < arguments.size()) return arguments[++i];
            return std::nullopt;
        };

        // Returns at once, without the rules between options, so help needs no blog or rule. An
        // error in an earlier argument is still reported first.
        if (name == "--help" || name == "-h") {
            options.help = true;
            return ParsedOptions{.options = options};
        }
        // Compares the whole name, so --password-file and --password-stdin pass on to their own
        // branches. The refusal does not repeat what was typed, which would put the password into
        // the output.
        if (name == "--password" || name.starts_with("--password=")) {
            return Refused(
                "密码不能写在命令行上，请用 --password-file 或 --password-stdin "
                "(a password on the command line is visible to every user: use --password-file or "
                "--password-stdin)");
        }
        // The lambda is called on the spot and gives the address of the member to set, or null
        // when the name is not a plain flag and the later branches should try it.
        if (const auto flag = [&]() -> bool* {
                if (name == "--list-only") return &options.listOnly;
                if (name == "--no-history") return &options.noHistory;
                if (name == "--reset-history") return &options.resetHistory;
                if (name == "--retry-failed") return &options.retryFailed;
                if (name == "--complete-addresses") return &options.completeAddresses;
                return nullptr;
            }()) {
            // Without this, "--list-only=no" would switch the flag on.
            if (inlineValue) return Refused("选项 " + name + " 不带值 (takes no value)");
            *flag = true;
            continue;
        }
        if (name == "--wait") {
            // -1 stands for waiting without a limit. It cannot be confused with a typed value,
            // since PauseSeconds refuses negative numbers; "--wait=0" stays a real 0.
            options.waitSeconds = -1;
            // The seconds count only after '='. In "--wait 30" the 30 is not consumed and is
            // refused in the next round as an unknown argument.
            if (!inlineValue) continue;
            options.waitSeconds = PauseSeconds(*inlineValue);
            if (!options.waitSeconds)
                return Refused("--wait= 需要 0 到 86400 之间的秒数 (needs seconds from 0 to 86400): " +
                               *inlineValue);
            continue;
        }
        if (name == "--images") {
            const std::optional<std::string> value = takeValue();
            if (!value) return Refused("选项 " + name + " 缺少值 (needs a value)");
            if (*value != "local" && *value != "remote")
                return Refused("--images 只能是 local 或 remote (local or remote): " + *value);
            // Assigned only when the option is given, so its absence leaves the default of
            // BatchOptions in place. The spelling is exact: "Local" was refused above.
            options.localiseImages = *value == "local";
            continue;
        }
        if (name == "--password-stdin") {
            if (inlineValue) return Refused("选项 " + name + " 不带值 (takes no value)");
            options.passwordFrom = PasswordFrom::StandardInput;
            passwordStdinGiven = true;
            continue;
        }
        if (name == "--limit" || name == "--pause") {
            const std::optional<std::string> value = takeValue();
            if (!value) return Refused("选项 " + name + " 缺少值 (needs a value)");
            // Both options share the fetching of the value but not its reading: --limit takes
            // whole numbers from 1, while --pause also takes 0 and fractions.
            if (name == "--limit") {
                options.limit = PositiveNumber(*value);
                if (!options.limit)
                    return Refused("--limit 需要正整数 (needs a whole number of 1 or more): " + *value);
            } else {
                const std::optional<double> pause = PauseSeconds(*value);
                if (!pause)
                    return Refused("--pause 需要 0 到 86400 之间的秒数 (needs seconds from 0 to 86400): " +
                                   *value);
                options.pauseSeconds = pause;
            }
            continue;
        }
        if (IsPublishArgument(name)) {
            const std::optional<std::string> value = takeValue();
            if (!value) return Refused("选项 " + name + " 缺少值 (needs a value)");
            // The value is judged by TakePublishArgument, which writes into options.publish and
            // answers with an error text, empty when it took the value.
            if (std::string error = TakePublishArgument(options.publish, name, *value); !error.empty())
                return Refused(std::move(error));
            continue;
        }
        const auto setter = ValueOptions().find(name);
        // Quotes arguments[i] rather than name, so the user sees the argument as typed, with any
        // "=value" part. This works because takeValue has not yet moved i.
        if (setter == ValueOptions().end()) return Refused("未知的参数 (unknown argument): " + arguments[i]);
        const std::optional<std::string> value = takeValue();
        if (!value) return Refused("选项 " + name + " 缺少值 (needs a value)");
        setter->second(options, *value);
        passwordFileGiven = passwordFileGiven || name == "--password-file";
    }
    // Runs after the loop, because only then is it known which options are absent.
    if (std::string error = CheckTogether(options, passwordFileGiven, passwordStdinGiven); !error.empty())
        return Refused(std::move(error));
    return ParsedOptions{.options = options};
}

std::string UsageText() {
    // A raw string: line breaks and indentation are printed as they stand here, and a closing
    // parenthesis directly followed by a double quote would end it early. A new option has to be
    // added here by hand as well as in the parser.
    return R"(用法 / Usage:
  quillmere-batch --blog URL --account NAME (--config NAME | --rule FILE)
                  [--limit N] [--list-only] [--no-history] [--retry-failed] [--pause SECONDS]
                  [--wait[=SECONDS]] [--images local|remote]
                  [--password-file FILE | --password-stdin]
                  [--status publish|draft] [--spread N[-M]] [--start TIME] [--tags TAGS]
                  [--excerpt N] [--cover none|first-image]
  quillmere-batch --reset-history

按一条采集规则采集并发布文章，不开窗口：登录博客，读取列表页，逐篇采集并发布，每篇一行日志。
Collects and publishes by one rule without a window: logs into the blog, reads the list page, then
fetches, cuts and publishes each article, one log line per article.

  --blog URL            博客地址 (the blog's address), 例如 http://example.com
  --account NAME        登录账号 (the account to log in with)
  --config NAME         用“保存配置”保存的配置名 (a configuration saved with "保存配置")
  --rule FILE           用“另存为此规则”导出的规则文件 (a rule file exported with "另存为此规则")
  --limit N             只发布列表的前 N 篇 (publish only the first N rows of the list)
  --list-only           只列出文章，不登录、不发布 (list the articles; no login, nothing published)
  --no-history          不查也不记发布历史 (neither consult nor record the publishing history)
  --reset-history       发布历史损坏时把它（连同 -journal、-wal、-shm 文件）改名为
                        publishing-history.sqlite.damaged-日期-时间 并新建一个；历史完好时不做
                        (move a damaged history, with its -journal, -wal and -shm files, aside as
                        publishing-history.sqlite.damaged-DATE-TIME and start a new one; refused
                        when the history is sound)
  --retry-failed        再试已失败 3 次而被跳过的网址 (try again the addresses skipped after
                        failing 3 times at their source)
  --pause SECONDS       两篇之间等待的秒数 (seconds to wait between two articles)
  --wait[=SECONDS]      另一次发布正在向同一博客进行时等它结束（最多 SECONDS 秒），而不是不运行
                        (wait, at most SECONDS, for another run publishing to the same blog
                        instead of not starting)
  --images local|remote local：把文章里的图片传到博客（图片本地化）；remote：保留图片原地址；
                        不给时按窗口“采集设置”的“图片本地化” (local: put the articles' images on the
                        blog; remote: keep their addresses; default: 图片本地化 of "采集设置")
  --password-file FILE  从文件读密码，文件权限须为 0600 (read the password from a file of mode 0600)
  --password-stdin      从标准输入读密码 (read the password from standard input)
  --category NAME       发布到博客的这个分类（名称或编号）(the blog's category, by name or number)
  --api-key-file FILE   用 emlog pro 的 REST API 和此文件中的密钥发布，不登录后台；文件权限须为 0600，
                        此时 --account 可不给 (publish through emlog pro's REST API with the key in
                        this file, mode 0600, without an admin login; --account is then optional)
  --status publish|draft
                        直接发布或存为草稿 (publish, or keep as drafts)
  --spread N[-M]        第一篇为现在，之后每篇晚 N 分钟，或 N 到 M 之间的随机分钟数
                        (first article now, each next one N minutes later, or N to M at random)
  --start "YYYY-MM-DD HH:MM"
                        与 --spread 一起：第一篇的日期，博客的时间 (with --spread: the first date,
                        in the blog's time)
  --tags "甲,乙"        固定标签，代替写文章页的标签框 (fixed tags instead of the write page's box)
  --excerpt N|none      摘要为正文的前 N 个字 (the excerpt: the first N characters of the text)
  --cover none|first-image
                        emlog pro 的封面：文章的第一张图片 (pro's cover: the article's first image)
  --prefix TEXT         补全相对网址的前缀，并打开补全 (address prefix; turns completion on)
  --complete-addresses  用配置中的前缀补全相对网址 (complete addresses with the configuration's prefix)
  --relative-image-left TEXT, --relative-image-right TEXT
                        相对图片地址的左右标记 (markers around the relative image address)
  --replaced-image-left TEXT, --replaced-image-right TEXT
                        被替换图片地址的左右标记 (markers around the image address replaced)
  -h, --help            显示本说明 (show this text)

不给密码选项时，用窗口程序记住的该账号的密码。密码不能写在命令行上。
Without a password option the password the window remembered for the account is used. A password is
never taken from the command line.

发布选项来自 --config 的配置（窗口“工具 → 发布选项”），命令行给出的选项优先；--rule 用默认值。
emlog 6.x 会立即显示日期在将来的文章：要让文章分时出现，请用定时器每隔一段时间运行一次 --limit N。
Publishing options come from the --config configuration (the window's 工具 → 发布选项); options given
here win; a --rule run starts from the defaults. emlog 6.x shows future-dated articles at once: to let
articles appear over time there, run with --limit N from a timer.

退出码 / Exit status: 0 全部成功或跳过 (all published or skipped), 1 有失败 (some failed),
  2 无法开始 (bad arguments, a rule without a pattern or marker, login refused or blog unreachable,
  list page unreachable or answering an error status, another run publishing to the same blog, from
  this program or the window, a publishing history that cannot be opened, read or written, the
  blog's API refusing the key or the first article's parameters),
  130 被 Ctrl-C 中止 (stopped by Ctrl-C after the article in hand; 143 for SIGTERM).
)";
}

}  // namespace batchrun
