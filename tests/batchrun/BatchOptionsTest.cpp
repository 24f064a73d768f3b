/*
 * Checks how the words of a command line become options or a refusal, without running a batch or
 * touching the network. ParseBatchOptions answers with either filled options or an error text, and
 * the tests look at one side or the other. Most cases start from one complete command line and
 * append to it, so that the appended words alone decide the outcome. Values nobody gave stay unset
 * instead of taking a number, which lets later code tell "not given" from a chosen value. Refusals
 * are compared by a telling part of their text, not word for word.
 */
#include <gtest/gtest.h>

#include "batchrun/BatchOptions.h"

namespace batchrun {
namespace {

using Arguments = std::vector<std::string>;

// Has all that a publishing run needs: blog, account and a source of rules. Anything refused after
// words are added to it is therefore refused because of those words.
const Arguments kWithConfig{"--blog", "http://blog.test", "--account", "admin", "--config", "新闻"};

TEST(BatchOptionsTest, AWholeCommandLineFillsEveryOption) {
    // Mixes the two ways of giving a value, "--blog=..." in one word and "--account admin" in two;
    // both must be understood.
    const ParsedOptions parsed = ParseBatchOptions({"--blog=http://blog.test",
                                                    "--account",
                                                    "admin",
                                                    "--rule",
                                                    "rule.ini",
                                                    "--limit",
                                                    "3",
                                                    "--list-only",
                                                    "--no-history",
                                                    "--retry-failed",
                                                    "--pause",
                                                    "1.5",
                                                    "--category",
                                                    "技术",
                                                    "--password-file",
                                                    "/run/pw",
                                                    "--prefix",
                                                    "http://src.test",
                                                    "--relative-image-left",
                                                    "<img src=\"",
                                                    "--replaced-image-right",
                                                    "\""});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const BatchOptions& options = *parsed.options;
    EXPECT_EQ(options.blogAddress, "http://blog.test");
    EXPECT_EQ(options.account, "admin");
    EXPECT_EQ(options.ruleFile, "rule.ini");
    EXPECT_EQ(options.limit, 3);
    EXPECT_TRUE(options.listOnly);
    EXPECT_TRUE(options.noHistory);
    EXPECT_TRUE(options.retryFailed);
    EXPECT_EQ(options.pauseSeconds, 1.5);
    EXPECT_EQ(options.category, "技术");
    EXPECT_EQ(options.passwordFrom, PasswordFrom::File);
    EXPECT_EQ(options.passwordFile, "/run/pw");
    EXPECT_EQ(options.addressPrefix, "http://src.test");
    EXPECT_EQ(options.relativeImageLeft, "<img src=\"");
    // The image markers are independent of each other: giving the left one leaves its right
    // partner unset, and that is no error.
    EXPECT_FALSE(options.relativeImageRight);
    EXPECT_EQ(options.replacedImageRight, "\"");
}

TEST(BatchOptionsTest, TheDefaultsAskTheRememberedAccountAndPublishEveryRow) {
    const ParsedOptions parsed = ParseBatchOptions(kWithConfig);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->configurationName, "新闻");
    EXPECT_EQ(parsed.options->passwordFrom, PasswordFrom::RememberedAccount);
    // An absent limit means every row. Zero could not stand for that, since "--limit 0" is refused
    // further down.
    EXPECT_FALSE(parsed.options->limit);
    EXPECT_FALSE(parsed.options->listOnly);
    EXPECT_FALSE(parsed.options->pauseSeconds);
    EXPECT_FALSE(parsed.options->waitSeconds);
    EXPECT_FALSE(parsed.options->retryFailed);
}

TEST(BatchOptionsTest, WaitWithoutSecondsWaitsAsLongAsItTakes) {
    const auto wait = [](std::string option) {
        Arguments arguments = kWithConfig;
        arguments.push_back(option);
        return ParseBatchOptions(arguments).options->waitSeconds;
    };
    // A bare --wait is kept as a negative number, meaning no end to the waiting. The user cannot
    // type one, as "--wait=-5" is refused, so the two never mix.
    EXPECT_LT(wait("--wait").value(), 0);
    EXPECT_EQ(wait("--wait=90").value(), 90);
    EXPECT_EQ(wait("--wait=0.5").value(), 0.5);
}

TEST(BatchOptionsTest, ImagesAreLocalOrRemoteOrAsTheSettingsSay) {
    // Gives the parsed choice for the complete command line plus the extra words. Calling value()
    // makes an unexpected refusal throw, which fails the test instead of passing for "not given".
    const auto images = [](Arguments extra) {
        Arguments arguments = kWithConfig;
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return ParseBatchOptions(arguments).options.value().localiseImages;
    };
    EXPECT_EQ(images({"--images", "local"}), true);
    EXPECT_EQ(images({"--images=remote"}), false);
    // The third state: without the option the choice stays empty, and the settings file decides at
    // run time.
    EXPECT_EQ(images({}), std::nullopt);
}

TEST(BatchOptionsTest, HelpNeedsNothingElse) {
    for (const char* help : {"--help", "-h"}) {
        // Help wins over everything else on the line: the missing blog and rules do not matter,
        // nor does the unknown word that follows it.
        const ParsedOptions parsed = ParseBatchOptions({"--limit", "2", help, "--bogus"});
        ASSERT_TRUE(parsed.options) << help;
        EXPECT_TRUE(parsed.options->help);
    }
    EXPECT_NE(UsageText().find("用法"), std::string::npos);
    EXPECT_NE(UsageText().find("Usage"), std::string::npos);
    EXPECT_NE(UsageText().find("--wait[=SECONDS]"), std::string::npos);
    EXPECT_NE(UsageText().find("--images local|remote"), std::string::npos);
    EXPECT_NE(UsageText().find("--retry-failed"), std::string::npos);
}

TEST(BatchOptionsTest, AListOnlyRunNeedsNoBlogNorAccount) {
    // Nothing is posted when only listing, so a source of rules is enough and the demand for blog
    // and account falls away.
    const ParsedOptions parsed = ParseBatchOptions({"--rule", "r.ini", "--list-only"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->listOnly);
}

TEST(BatchOptionsTest, WrongCommandLinesAreRefusedWithTheirReason) {
    // A refused command line and a piece of text its error must contain, usually the option to
    // blame or the kind of mistake.
    struct Case {
        Arguments arguments;
        std::string errorPart;
    };
    const auto with = [](Arguments extra) {
        Arguments arguments = kWithConfig;
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    };
    // The numbers cover several ways to go wrong: "3x" starts as a number but does not end as one,
    // "nan" is neither below nor above any bound and so slips past a simple range comparison, and
    // 90000 seconds is over the longest pause. An option that ends the line, such as the last
    // "--blog", has no value left to take.
    const std::vector<Case> cases{
        {{}, "--config"},
        {{"--blog", "http://b", "--account", "a"}, "--config"},
        {with({"--rule", "r.ini"}), "--config"},
        {{"--account", "a", "--config", "c"}, "--blog"},
        {{"--blog", "http://b", "--config", "c"}, "--account"},
        {with({"--password", "secret"}), "command line"},
        {with({"--password=secret"}), "command line"},
        {with({"--password-file", "f", "--password-stdin"}), "only one"},
        {with({"--limit", "0"}), "--limit"},
        {with({"--limit", "-2"}), "--limit"},
        {with({"--limit", "3x"}), "--limit"},
        {with({"--limit"}), "needs a value"},
        {with({"--pause", "-1"}), "--pause"},
        {with({"--pause", "nan"}), "--pause"},
        {with({"--pause", "90000"}), "--pause"},
        {with({"--list-only=yes"}), "no value"},
        {with({"--wait=soon"}), "--wait"},
        {with({"--images", "yes"}), "local or remote"},
        {with({"--images"}), "needs a value"},
        {with({"--reset-history", "--no-history"}), "only one"},
        // Alone it runs nothing; with part of a run, the run must be whole.
        {{"--reset-history", "--blog", "http://b"}, "--config"},
        {with({"--wait=-5"}), "--wait"},
        // Its seconds come only after "=": a separate word is not taken for them.
        {with({"--wait", "30"}), "unknown"},
        {with({"--blog"}), "needs a value"},
        {with({"extra"}), "unknown"},
        {with({"--frobnicate"}), "unknown"},
    };
    for (const Case& c : cases) {
        // The whole command line is put together for the messages, since all the cases share the
        // same checks and a failure would not show which one it was.
        std::string line;
        for (const std::string& argument : c.arguments) line += argument + " ";
        const ParsedOptions parsed = ParseBatchOptions(c.arguments);
        EXPECT_FALSE(parsed.options) << line;
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << line << "-> " << parsed.error;
        // The refusal never repeats a password given on the command line.
        EXPECT_EQ(parsed.error.find("secret"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace batchrun
