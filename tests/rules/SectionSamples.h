/*
 * Builds two filled-in settings values, publish options and content processing rules, for tests to
 * save and compare with what loads back. Each function takes no input and returns a fresh value,
 * so a test may alter its copy without affecting another test. Chinese texts pass through Gbk
 * because the program's text is CP936 while the literals here are UTF-8; pure ASCII literals have
 * the same bytes in both and go in directly.
 */
#pragma once
// Configuration sections with every value away from its default, shared by the tests that save and
// load them.

#include "RulesTestEnvironment.h"
#include "collect/ContentProcessing.h"
#include "collect/PublishOptions.h"

namespace rules::testing {

// A field left at its default would hide a save that skips it, so a new option needs a differing
// value here too.
inline collect::PublishOptions EveryOptionSet() {
    return {.status = collect::PublishStatus::Draft,
            .spread = collect::SpreadMinutes{10, 20},
            .start = "2027-01-02 03:04",
            .fixedTags = Gbk("甲,乙 \"丙\""),
            .tagsLeft = Gbk("<div class=\"tags\">\r\n"),
            .tagsRight = "</div>",
            .excerpt = collect::ExcerptSource::Markers,
            .excerptLength = 40,
            .excerptLeft = Gbk("<p class=\"摘要\">"),
            .excerptRight = "</p>\n",
            .cover = collect::CoverSource::FirstImage,
            .useApi = true};
}

// Every kind of rule, with texts that a settings line could not hold as they are.
inline collect::ContentProcessing EveryPart() {
    // Fields a rule does not name keep their defaults, as the target does in the last three.
    // RemoveBetween carries its two ends in find and replacement.
    return {.rules = {{.kind = collect::ContentRuleKind::ReplaceText,
                       .target = collect::RuleTarget::Title,
                       .find = Gbk("\"本站\""),
                       .replacement = Gbk("本博客\r\n第二行")},
                      {.kind = collect::ContentRuleKind::ReplacePattern,
                       .target = collect::RuleTarget::Both,
                       .find = Gbk("(\\d+)年"),
                       .replacement = "$1-"},
                      {.kind = collect::ContentRuleKind::RemoveBetween,
                       .find = "<!--ad-->",
                       .replacement = "<!--/ad-->\n"},
                      {.kind = collect::ContentRuleKind::RemoveElements,
                       .elements = collect::kScriptsAndStyles | collect::kForms | collect::kImages},
                      {.kind = collect::ContentRuleKind::AddLine,
                       .replacement = Gbk("本文转载自：【网址】"),
                       .place = collect::LinePlace::Before}},
            .nextPagePattern = Gbk("<a href=\"([^\"]+)\">下一页</a>"),
            .nextPageLeft = "<div class=\"pages\">",
            .nextPageRight = "</div>",
            .pageLimit = 25,
            .cookie = "sid=s3cret-cookie-value; member=1",
            .referer = "https://src.example/",
            .proxy = "socks5h://127.0.0.1:1080"};
}

}  // namespace rules::testing
