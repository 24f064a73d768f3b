#include "batchrun/BatchRun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <system_error>
#include <thread>

#include "accounts/AccountNames.h"
#include "accounts/AccountStore.h"
#include "batchrun/ApiAccess.h"
#include "batchrun/PasswordSource.h"
#include "blog/BlogLogin.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "collect/AddressCompletion.h"
#include "collect/BatchControl.h"
#include "collect/BatchPublisher.h"
#include "collect/CollectNames.h"
#include "collect/CollectSettings.h"
#include "collect/ContentProcessingSection.h"
#include "collect/FetchArticleList.h"
#include "collect/PageRenderingSection.h"
#include "collect/PublishOptionsSection.h"
#include "collect/PublishQueue.h"
#include "collect/RuleChecks.h"
#include "collect/SourceRequests.h"
#include "history/BlogLock.h"
#include "history/HistoryTrust.h"
#include "history/PublishHistory.h"
#include "rules/Rule.h"
#include "rules/RuleCommands.h"
#include "rules/RuleFile.h"
#include "rules/RuleFileEncoding.h"
#include "settings/Folders.h"
#include "settings/SecretWipe.h"
#include "settings/UserKey.h"
#include "text/Cp936.h"

namespace batchrun {
namespace {

int CouldNotStart(BatchConsole& console, const std::string& reason) {
    console.Say(reason);
    return kExitCouldNotStart;
}

// How this run describes itself to a run the blog's lock turns away.
std::string LockHolderName(const BatchOptions& options) {
    if (!options.configurationName.empty()) return "quillmere-batch，配置 " + options.configurationName;
    return "quillmere-batch，规则文件 " + options.ruleFile;
}

// The configuration as "读取此配置" loads it, its content processing and publishing options with it,
// or the rule file as "导入规则" does (a rule file holds neither): the rule into `rule`, the file's
// other boxes into the model. Empty when loaded.
std::string LoadRule(form::ControlModel& model, const BatchOptions& options, rules::Rule& rule,
                     collect::ContentProcessing& processing, collect::PublishOptions& publish,
                     collect::PageRendering& rendering) {
    if (!options.configurationName.empty()) {
        const std::string name = text::Utf8ToCp936(options.configurationName);
        if (!rules::IsPlainConfigurationName(name))
            return "配置名不能含路径 (a configuration name is a plain name): " + options.configurationName;
        const std::filesystem::path file = settings::ResolveSettingsPath(name, false);
        std::error_code error;
        if (file.empty() || !std::filesystem::is_regular_file(file, error))
            return "没有这个配置 (no such configuration): " + options.configurationName;
        collect::ContentProcessingSection section(processing);
        collect::PublishOptionsSection publishSection(publish);
        collect::PageRenderingSection renderingSection(rendering);
        // A plain name, never the default rule file: no folder of the program is needed.
        rule =
            rules::LoadConfigurationFile(model, {}, name, {}, {&section, &publishSection, &renderingSection});
        return {};
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(options.ruleFile, error);
    if (error || !std::filesystem::is_regular_file(file, error))
        return "没有这个规则文件 (no such rule file): " + options.ruleFile;
    // Rule files are read by a path in program text; one that cp936 cannot spell would be another file.
    const std::string programPath = text::Utf8ToCp936(file.string());
    if (text::Cp936ToUtf8(programPath) != file.string())
        return "规则文件的路径含有无法处理的字符，请改名或移动 (the rule file's path holds characters the "
               "rule "
               "reader cannot take; rename or move it): " +
               options.ruleFile;
    rule = rules::LoadRule(programPath, {}, {.boxes = &model});
    return {};
}

// Why the loaded rule cannot be used (UTF-8): the check's refusal, unless the file was written in an
// encoding the reader does not take, which made every box come out empty.
std::string RuleProblem(const BatchOptions& options, const std::string& refusal) {
    std::error_code error;
    const std::filesystem::path file =
        options.configurationName.empty()
            ? std::filesystem::absolute(options.ruleFile, error)
            : settings::ResolveSettingsPath(text::Utf8ToCp936(options.configurationName), false);
    std::ifstream in(file, std::ios::binary);
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const rules::RuleFileEncoding encoding = rules::DetectRuleFileEncoding(head);
    if (encoding == rules::RuleFileEncoding::Readable) return text::Cp936ToUtf8(refusal);
    const std::string name = encoding == rules::RuleFileEncoding::Utf8 ? "UTF-8" : "UTF-16";
    return "规则文件是 " + name +
           " 编码的，本程序读的是 GBK 编码（“另存为此规则”和“保存配置”写的）或带 BOM 的 " +
           "UTF-8 规则文件；请把它另存为 GBK 编码 (the rule file is " + name +
           "; rule files are read as GBK, as the window writes them, or as UTF-8 with a byte-order mark): " +
           file.string();
}

// The texts a rule file does not hold, from the options where given.
void ApplyRuleOptions(rules::Rule& rule, const BatchOptions& options) {
    const auto set = [](std::string& ruleText, const std::optional<std::string>& value) {
        if (value) ruleText = text::Utf8ToCp936(*value);
    };
    set(rule.addressPrefix, options.addressPrefix);
    set(rule.relativeImageLeft, options.relativeImageLeft);
    set(rule.relativeImageRight, options.relativeImageRight);
    set(rule.replacedImageLeft, options.replacedImageLeft);
    set(rule.replacedImageRight, options.replacedImageRight);
    if (options.addressPrefix || options.completeAddresses) rule.completeAddresses = true;
}

// A cell on one line: a title the page broke over lines (a <br> in a link) would split its row.
std::string OneLine(std::string_view cell) {
    std::string line;
    for (const char c : cell) {
        const bool lineBreak = c == '\r' || c == '\n' || c == '\t';
        if (!lineBreak)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return text::Cp936ToUtf8(line);
}

// One row a line, the address as the run would fetch it.
void PrintList(BatchConsole& console, const rules::Rule& rule) {
    const std::string prefix = collect::CompletionPrefix(rule);
    for (const form::ListRow& row : console.Rows(collect::kArticleList)) {
        const auto cell = [&row](size_t column) {
            return column < row.cells.size() ? row.cells[column] : std::string();
        };
        std::fprintf(console.Streams().out, "%s\t%s\t%s\n", OneLine(cell(collect::kNumberColumn)).c_str(),
                     OneLine(cell(collect::kTitleColumn)).c_str(),
                     OneLine(collect::CompletedAddress(prefix, cell(collect::kAddressColumn))).c_str());
    }
    std::fflush(console.Streams().out);
}

// Whether the accounts file holds an entry for the account name (program text), readable or not.
bool Remembers(const accounts::AccountStore& store, const std::string& account) {
    const std::string key = std::string(accounts::kKeyPrefix) + account;
    return std::find(store.Keys().begin(), store.Keys().end(), key) != store.Keys().end();
}

// The password into 编辑框_密码, from where the options say. Empty when it is there.
std::string FillPassword(BatchConsole& console, const BatchOptions& options, const RunInput& input,
                         accounts::AccountStore& store) {
    console.SetText(blog::kPasswordBox, "");
    if (options.passwordFrom == PasswordFrom::RememberedAccount) {
        store.Load(console);
        store.FillFromTypedName(console);
        if (console.Text(blog::kPasswordBox).empty() && Remembers(store, console.Text(blog::kAccountCombo)))
            return "账号 " + options.account + " 记住的密码无法解开：保护它的密钥 " +
                   settings::UserKeyPath().string() +
                   " 丢失或已更换（或记住的值已损坏）；请在窗口中勾选“记住账号密码”重新登录一次，或用 "
                   "--password-file / --password-stdin (the password remembered for this account cannot be "
                   "unsealed: the key that protects it is missing or was replaced)";
        if (console.Text(blog::kPasswordBox).empty())
            return "没有记住账号 " + options.account +
                   " 的密码；请在窗口中勾选“记住账号密码”登录一次，或用 --password-file / --password-stdin "
                   "(no password is remembered for this account: log in once in the window with "
                   "\"记住账号密码\" ticked, or use --password-file or --password-stdin)";
        return {};
    }
    PasswordRead read = options.passwordFrom == PasswordFrom::File ? ReadPasswordFile(options.passwordFile)
                                                                   : ReadPasswordLine(input.passwordStream);
    if (!read.password) return read.error;
    if (read.password->empty()) return "密码为空 (the password is empty)";
    // Kept as typed: the login sends the box's UTF-8, which holds what cp936 lacks.
    console.SetTextUtf8(blog::kPasswordBox, *read.password);
    settings::WipeSecret(*read.password);
    return {};
}

std::string_view TrimmedBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Selects the category the option names in 组合框_分类 as the user would, by its name as the write
// page lists it (a sub-category without its indent) or by its number. Empty when selected.
std::string ChooseCategory(BatchConsole& console, const std::string& category) {
    const std::string wanted = text::Utf8ToCp936(category);
    const int count = console.ComboCount(blog::kCategoryCombo);
    std::string choices;
    for (int item = 0; item < count; ++item) {
        const std::string name = console.ComboItemText(blog::kCategoryCombo, item);
        if (TrimmedBlanks(name) == wanted || console.ComboItemData(blog::kCategoryCombo, item) == wanted) {
            console.SetComboIndex(blog::kCategoryCombo, item);
            return {};
        }
        if (console.ComboItemData(blog::kCategoryCombo, item) != blog::kNoCategory)
            choices += (choices.empty() ? "" : ", ") + text::Cp936ToUtf8(TrimmedBlanks(name));
    }
    return "博客没有这个分类 (the blog has no such category): " + category + "；可选 (choices): " + choices;
}

// 128 and the signal's number, as a shell reports a process the signal ended: 130 for Ctrl-C.
int StoppedStatus() {
    const int signalNumber = StopRequested();
    return signalNumber > 0 ? 128 + signalNumber : kExitStopped;
}

// Before the batch starts nothing is in hand: a Ctrl-C ends the run there.
void StopIfRequested() {
    if (!StopRequested()) return;
    std::fflush(nullptr);
    std::_Exit(StoppedStatus());
}

// The blog's lock, waited for as --wait says; empty when it is held, otherwise why the run cannot
// start. A Ctrl-C while waiting ends the process.
std::string TakeBlogLock(BatchConsole& console, const BatchOptions& options, history::BlogLock& lock) {
    using Outcome = history::BlogLock::Outcome;
    Outcome outcome = lock.TryTake(options.blogAddress, LockHolderName(options));
    if (outcome == Outcome::Held && options.waitSeconds) {
        console.Say(history::HeldMessage(lock) + "，等待它结束 (waiting for it to end)");
        const auto wait = std::chrono::milliseconds(static_cast<long long>(*options.waitSeconds * 1000));
        outcome =
            lock.Take(options.blogAddress, LockHolderName(options), wait, [] { return !StopRequested(); });
    }
    if (outcome == Outcome::Failed) return lock.Error();
    if (outcome == Outcome::Taken) return {};
    StopIfRequested();
    return history::HeldMessage(lock) +
           "；本次不运行，--wait 可等它结束 (another run is publishing to this blog; this one does not "
           "start: --wait waits for it)";
}

// Waits while the history is busy with another run; empty when it can be trusted, otherwise why
// the run does not start and how to go on. A Ctrl-C while waiting ends the process.
std::string CheckHistory(BatchConsole& console) {
    const std::filesystem::path file = history::DefaultHistoryFile();
    for (bool saidBusy = false;; saidBusy = true) {
        const history::HistoryCheck check = history::CheckHistoryFile(file);
        if (check.state == history::HistoryState::Usable) return {};
        if (check.state == history::HistoryState::Damaged)
            return "发布历史无法使用，本次不发布 (the publishing history cannot be used; nothing is "
                   "published): " +
                   file.string() + "：" + check.reason +
                   "。用 --reset-history 把它移到一旁并新建一个，或用 --no-history 本次不用历史 "
                   "(--reset-history moves it aside and starts a new one; --no-history runs without it)";
        if (!saidBusy)
            console.Say("发布历史正被另一次运行使用，等待 (the publishing history is busy; waiting): " +
                        file.string());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        StopIfRequested();
    }
}

// --reset-history: empty when the damaged history was moved aside (the next opening starts a new
// one), otherwise why not.
std::string ResetHistory(BatchConsole& console, const text::Clock& clock) {
    const std::filesystem::path file = history::DefaultHistoryFile();
    const history::HistoryCheck check = history::CheckHistoryFile(file);
    if (check.state != history::HistoryState::Damaged)
        return "发布历史完好，没有重建 (the publishing history is sound; nothing was reset): " +
               file.string();
    const history::HistoryReset reset = history::MoveHistoryAside(file, clock);
    if (!reset.error.empty()) return reset.error;
    console.Say("已把损坏的发布历史改名为 (the damaged history was moved to) " + reset.movedTo.string() +
                "，并新建了发布历史 (and a new one is started)：" + check.reason);
    return {};
}

// The collector's settings as the window saved them, with the options' pause and image choice over
// theirs.
collect::CollectSettings RunSettings(const BatchOptions& options, const std::filesystem::path& dataFolder) {
    collect::CollectSettings settings =
        collect::ReadCollectSettings(collect::CollectSettingsFile(dataFolder));
    if (options.pauseSeconds) settings.pauseMinSeconds = settings.pauseMaxSeconds = *options.pauseSeconds;
    if (options.localiseImages) settings.localiseImages = *options.localiseImages;
    return settings;
}

// Every row (or the first N) ticked, queued and published by the window's batch run, which stops
// after the article in hand once Ctrl-C came.
int PublishRows(BatchConsole& console, blog::BlogSession& session, const BatchOptions& options,
                const rules::Rule& rule, const collect::CollectSettings& settings,
                const collect::ContentProcessing& processing, const collect::PublishOptions& publish,
                const collect::PageRendering& rendering, const text::Clock& clock,
                const std::filesystem::path& dataFolder) {
    const int rows = console.RowCount(collect::kArticleList);
    const int queued = options.limit ? std::min(*options.limit, rows) : rows;
    for (int row = 0; row < queued; ++row) console.SetRowChecked(collect::kArticleList, row, true);
    if (queued == 0) console.Say("列表页上没有找到文章 (the list page gave no articles)");
    collect::QueueCheckedArticles(console, rule);

    collect::BatchControl control;
    // The signal handler may only set a flag; this passes it on to the run.
    const std::jthread stopWatcher([&control](std::stop_token finished) {
        while (!finished.stop_requested()) {
            if (StopRequested()) {
                control.RequestStop();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    collect::BatchPublisher(
        console, session,
        {.rule = rule,
         .settings = settings,
         .processing = processing,
         .control = &control,
         .onProgress = [&console](const collect::BatchProgress& progress) { console.ShowProgress(progress); },
         .historyFile = options.noHistory ? std::filesystem::path() : history::DefaultHistoryFile(),
         .blogLockHeld = true,
         .publish = publish,
         .retryFailed = options.retryFailed,
         .rendering = rendering,
         .clock = &clock,
         .dataFolder = dataFolder});
    if (control.StopRequested()) return StoppedStatus();
    const collect::BatchProgress outcome = console.LastProgress();
    if (outcome.refused) return kExitCouldNotStart;
    return outcome.failed > 0 || outcome.historyFailed ? kExitSomeFailed : kExitAllPublished;
}

}  // namespace

int RunBatch(const BatchOptions& options, BatchConsole& console, const RunInput& input) {
    if (options.help) {
        std::fputs(UsageText().c_str(), console.Streams().out);
        return kExitAllPublished;
    }
    if (options.resetHistory) {
        if (std::string error = ResetHistory(console, *input.clock); !error.empty())
            return CouldNotStart(console, error);
        if (options.configurationName.empty() && options.ruleFile.empty()) return kExitAllPublished;
    }
    rules::Rule rule;
    collect::ContentProcessing processing;
    collect::PublishOptions kept;
    collect::PageRendering rendering;
    if (std::string error = LoadRule(console, options, rule, processing, kept, rendering); !error.empty())
        return CouldNotStart(console, error);
    ApplyRuleOptions(rule, options);
    // Before anything is fetched or posted: an empty pattern or marker would publish rubbish.
    if (const std::string refusal = collect::RuleRefusal(rule); !refusal.empty())
        return CouldNotStart(console, RuleProblem(options, refusal));
    // Options given here win over the configuration's.
    const AppliedPublishOptions publish = ApplyPublishArguments(kept, options.publish);
    if (!publish.error.empty()) return CouldNotStart(console, publish.error);

    history::BlogLock lock(*input.clock, input.folders.data);
    if (!options.listOnly) {
        if (std::string error = TakeBlogLock(console, options, lock); !error.empty())
            return CouldNotStart(console, error);
        if (!options.noHistory) {
            if (std::string error = CheckHistory(console); !error.empty())
                return CouldNotStart(console, error);
        }
    }

    const collect::CollectSettings settings = RunSettings(options, input.folders.data);
    const collect::SourceRequests requests = collect::SourceRequestsFor(settings, processing);
    const bool listAnswered = collect::FetchArticleList(
        console, rule,
        {.extraHeaders = requests.pageHeaders, .proxy = requests.proxy, .rendering = rendering});
    // The list's own message ("列表页无法访问：404") is on standard error already.
    if (!listAnswered) return kExitCouldNotStart;
    StopIfRequested();
    if (options.listOnly) {
        PrintList(console, rule);
        return kExitAllPublished;
    }

    // The admin pages are addressed below the site address; an address copied with its closing "/"
    // would lead to "//admin/", which not every server takes.
    std::string_view siteAddress = options.blogAddress;
    while (siteAddress.ends_with('/')) siteAddress.remove_suffix(1);
    console.SetText(blog::kSiteAddressBox, text::Utf8ToCp936(siteAddress));
    blog::BlogSession session;
    if (!options.apiKeyFile.empty()) {
        if (std::string error = OpenProApi(console, session, options.apiKeyFile, siteAddress); !error.empty())
            return CouldNotStart(console, error);
        if (!options.category.empty()) {
            if (std::string error = ChooseCategory(console, options.category); !error.empty())
                return CouldNotStart(console, error);
        }
        StopIfRequested();
        return PublishRows(console, session, options, rule, settings, processing, publish.options, rendering,
                           *input.clock, input.folders.data);
    }
    console.SetTextUtf8(blog::kAccountCombo, options.account);
    accounts::AccountStore store(input.folders.data);
    if (std::string error = FillPassword(console, options, input, store); !error.empty())
        return CouldNotStart(console, error);
    bool loggedIn = false;
    bool blogUnreachable = false;
    blog::OnLoginClicked(console, session, [&](const blog::LoginOutcome& outcome) {
        loggedIn = outcome.loggedIn;
        blogUnreachable = outcome.blogUnreachable;
    });
    // The login has sent it: nothing of it stays in the box's memory.
    console.WipeText(blog::kPasswordBox);
    if (!loggedIn) {
        // The label holds the blog's reason, or why it could not be reached ("无法连接博客：…").
        const std::string reason = text::Cp936ToUtf8(console.Text(blog::kStatusLabel));
        if (blogUnreachable) return CouldNotStart(console, reason + " (the blog could not be reached)");
        return CouldNotStart(
            console, "登录被拒绝 (the blog refused the login)" + (reason.empty() ? "" : "：" + reason));
    }
    if (!options.category.empty()) {
        if (std::string error = ChooseCategory(console, options.category); !error.empty())
            return CouldNotStart(console, error);
    }
    StopIfRequested();
    return PublishRows(console, session, options, rule, settings, processing, publish.options, rendering,
                       *input.clock, input.folders.data);
}

}  // namespace batchrun
