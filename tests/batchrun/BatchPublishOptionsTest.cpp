// quillmere-batch's publishing options: what the command line takes, the configuration's options
// under them, and the defaults of a rule-file run.
#include <gtest/gtest.h>

#include "BatchRunFixture.h"
#include "batchrun/BatchOptions.h"
#include "batchrun/BatchRun.h"
#include "collect/PublishOptionsSection.h"
#include "rules/RuleFile.h"
#include "text/Cp936.h"

namespace batchrun_test {
namespace {

using Arguments = std::vector<std::string>;

// Parses a complete command line with the extra words at its end, so a refusal can only come from
// those words.
batchrun::ParsedOptions Parse(Arguments extra) {
    Arguments arguments{"--blog", "http://blog.test", "--account", "admin", "--config", "新闻"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return batchrun::ParseBatchOptions(arguments);
}

TEST(BatchPublishArguments, EachOptionTakesItsValuesAndRefusesOthersByName) {
    // The spread is given in one word with "=" and the others as separate words; publishing
    // options accept both forms. The start is kept as the text that was typed.
    const batchrun::ParsedOptions all =
        Parse({"--status", "draft", "--spread=10-20", "--start", "2027-01-02 03:04", "--tags", "甲,乙",
               "--excerpt", "40", "--cover", "first-image"});
    ASSERT_TRUE(all.options) << all.error;
    const batchrun::PublishArguments& publish = all.options->publish;
    EXPECT_EQ(publish.status, collect::PublishStatus::Draft);
    // The parentheses keep the comma inside the braces from being read as a separator of the
    // macro's arguments.
    EXPECT_EQ(publish.spread, (collect::SpreadMinutes{10, 20}));
    EXPECT_EQ(publish.start, "2027-01-02 03:04");
    EXPECT_EQ(publish.tags, "甲,乙");
    EXPECT_EQ(publish.excerptLength, 40);
    EXPECT_EQ(publish.cover, collect::CoverSource::FirstImage);

    // Besides unknown words, these have a range whose lower end is above its upper end (20-10), a
    // month 13, excerpt lengths below one, and two options with no value after them.
    const std::vector<Arguments> refused = {
        {"--status", "hidden"},
        {"--spread", "20-10"},
        {"--spread", "x"},
        {"--start", "2027-13-01 00:00"},
        {"--start", "tomorrow"},
        {"--excerpt", "0"},
        {"--excerpt", "-1"},
        {"--cover", "last-image"},
        {"--status"},
        {"--tags"},
    };
    for (const Arguments& arguments : refused) {
        const batchrun::ParsedOptions parsed = Parse(arguments);
        EXPECT_FALSE(parsed.options) << arguments[0];
        // The first word of each case is the option at fault, and the error must name it.
        EXPECT_NE(parsed.error.find(arguments[0]), std::string::npos) << parsed.error;
    }
}

TEST(BatchPublishArguments, AnApiKeyFileMakesTheAccountOptional) {
    const batchrun::ParsedOptions withKey = batchrun::ParseBatchOptions(
        {"--blog", "http://blog.test", "--rule", "r.ini", "--api-key-file", "/run/key"});
    ASSERT_TRUE(withKey.options) << withKey.error;
    EXPECT_EQ(withKey.options->apiKeyFile, "/run/key");
    // The same command line without the key file: now the missing account is an error, so it was
    // the key that made it optional.
    const batchrun::ParsedOptions without =
        batchrun::ParseBatchOptions({"--blog", "http://blog.test", "--rule", "r.ini"});
    EXPECT_FALSE(without.options);
    EXPECT_NE(without.error.find("--account"), std::string::npos);
}

TEST(BatchPublishArguments, ArgumentsOverrideTheKeptOptionsOneByOne) {
    const collect::PublishOptions kept{.status = collect::PublishStatus::Draft,
                                       .spread = collect::SpreadMinutes{5, 5},
                                       .fixedTags = "kept",
                                       .excerpt = collect::ExcerptSource::Markers,
                                       .cover = collect::CoverSource::FirstImage};
    // Empty arguments must change nothing, otherwise a plain run would lose options kept in the
    // configuration.
    const batchrun::AppliedPublishOptions untouched = batchrun::ApplyPublishArguments(kept, {});
    EXPECT_EQ(untouched.options, kept);
    // Only the three fields given here are replaced. The tags arrive as UTF-8 and are stored in
    // code page 936 like the kept ones, and a length of 0 switches the excerpt off. The command
    // line refuses 0, so that value can only be set in code.
    const batchrun::AppliedPublishOptions applied = batchrun::ApplyPublishArguments(
        kept, {.status = collect::PublishStatus::Publish, .tags = "甲", .excerptLength = 0});
    EXPECT_EQ(applied.options.status, collect::PublishStatus::Publish);
    EXPECT_EQ(applied.options.spread, kept.spread);
    EXPECT_EQ(applied.options.fixedTags, text::Utf8ToCp936("甲"));
    EXPECT_EQ(applied.options.excerpt, collect::ExcerptSource::None);
    EXPECT_EQ(applied.options.cover, collect::CoverSource::FirstImage);
    // A start time has no meaning without a spread, neither given nor kept, and the error names
    // the option that is lacking.
    EXPECT_NE(batchrun::ApplyPublishArguments({}, {.start = "2027-01-02 03:04"}).error.find("--spread"),
              std::string::npos);
}

class BatchPublishOptionsRun : public BatchRunFixture {
protected:
    // The rule saved as the configuration "新闻", with these publishing options.
    batchrun::BatchOptions ConfigurationOptions(const collect::PublishOptions& kept) {
        batchrun::BatchOptions options = Options();
        form::MemoryControlModel model;
        // Reads the fixture's rule file into the boxes and saves them under a name, so that a run
        // by configuration cuts the same articles as a run by rule file.
        rules::LoadRuleFile(model, text::Utf8ToCp936(options.ruleFile));
        const std::string name = text::Utf8ToCp936("新闻");
        // The section is built on this local copy, which is declared first and so outlives it.
        collect::PublishOptions saved = kept;
        collect::PublishOptionsSection section(saved);
        EXPECT_TRUE(rules::SaveRuleFile(model, name, {}, {}, {&section}));
        // The rules must come from one source only, so the rule file gives way to the
        // configuration's name.
        options.ruleFile.clear();
        options.configurationName = "新闻";
        return options;
    }
};

TEST_F(BatchPublishOptionsRun, TheConfigurationsOptionsApplyUnderTheCommandLines) {
    ServeSite();
    batchrun::BatchOptions options = ConfigurationOptions({.status = collect::PublishStatus::Draft,
                                                           .fixedTags = text::Utf8ToCp936("配置，标签"),
                                                           .excerpt = collect::ExcerptSource::FirstCharacters,
                                                           .excerptLength = 3});
    options.limit = 1;
    const RunResult drafts = Run(options);
    ASSERT_EQ(drafts.status, batchrun::kExitAllPublished);
    // A draft is published without its tags, and the article's line has to say so, as the user
    // would otherwise miss them.
    EXPECT_TRUE(drafts.lines.at(0).ends_with("（草稿的标签未发送：博客的标签云会列出草稿的标签）"))
        << drafts.lines.at(0);
    options.publish.status = collect::PublishStatus::Publish;
    options.publish.tags = "命令行";
    // The limit counts rows, including skipped ones. The second run passes over the first row,
    // which the history knows, and publishes the next, so the blog ends with two articles and not
    // three.
    options.limit = 2;
    ASSERT_EQ(Run(options).status, batchrun::kExitAllPublished);
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Field("ishide"), "y");
    EXPECT_EQ(saved[0].Field("tag"), "");  // a draft goes without its tags
    // The length of 3 counts characters and not bytes: these three take nine bytes in UTF-8.
    EXPECT_EQ(saved[0].Field("excerpt"), "正文第");
    EXPECT_EQ(saved[1].Field("ishide"), "");
    // Tags from the command line replace those of the configuration and are not added to them,
    // while the excerpt, which the command line leaves alone, still follows the configuration.
    EXPECT_EQ(saved[1].Field("tag"), "命令行");
    EXPECT_EQ(saved[1].Field("excerpt"), "正文第");
}

TEST_F(BatchPublishOptionsRun, ARuleFileRunStartsFromTheDefaultsAndSpreadsFromItsStart) {
    ServeSite();
    batchrun::BatchOptions options = Options();
    // Equal ends make the step a fixed 30 minutes, so the exact dates can be checked.
    options.publish.spread = collect::SpreadMinutes{30, 30};
    options.publish.start = "2027-06-30 23:45";
    const RunResult run = Run(options);
    ASSERT_EQ(run.status, batchrun::kExitAllPublished) << run.errors;
    const auto saved = blog_.SavedArticles();
    ASSERT_EQ(saved.size(), 3u);
    // The first article takes the start itself and each later one 30 minutes more: 23:45, then
    // 00:15 and 00:45, which crosses both midnight and the end of June.
    EXPECT_EQ(saved[0].Field("postdate"), "2027-06-30 23:45:00");
    EXPECT_EQ(saved[1].Field("postdate"), "2027-07-01 00:15:00");
    EXPECT_EQ(saved[2].Field("postdate"), "2027-07-01 00:45:00");
    EXPECT_EQ(saved[0].Field("ishide"), "");
    EXPECT_TRUE(run.lines.at(0).starts_with("注意：emlog 6.x")) << run.lines.at(0);

    // The start is still set, so taking away the spread leaves the pair that cannot be used. The
    // run is refused before it posts, and the blog keeps its three articles.
    options.publish.spread.reset();
    EXPECT_EQ(Run(options).status, batchrun::kExitCouldNotStart);
    EXPECT_EQ(blog_.SavedArticles().size(), 3u);
}

}  // namespace
}  // namespace batchrun_test
