#pragma once
// Trying a rule before publishing with it: the list page fetched and both patterns run over it, then
// one article page fetched and cut, with what each step found and what it did not. Nothing is posted
// and no box of the window changes: the rule is taken from the window once, and the tests run on
// that value, on any thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "collect/ContentProcessing.h"
#include "collect/FetchStatus.h"
#include "collect/PublishOptions.h"
#include "collect/SourceRequests.h"
#include "form/ControlModel.h"
#include "rules/Rule.h"

namespace collect {

// What is tried: the rule, and the tags of the write page an article's tags start from.
struct TestedRule {
    rules::Rule rule{};
    std::string tags{};
};

// As the window shows them when it is called.
TestedRule CopyRule(form::ControlModel& window);

struct FetchReport {
    std::string address;
    FetchStatus status;
    std::string encoding;  // what the page was decoded from; empty: taken as GBK
    bool usable = false;   // a 2xx answer with a page
};

struct ListRowPreview {
    int number = 0;
    std::string title, address;  // program text
};

struct ListTestReport {
    std::string refusal;  // a range that cannot be fetched; nothing else is set then
    int pageCount = 1;    // of a range, the first page is tried
    FetchReport fetch;
    bool titlePatternCompiles = false, addressPatternCompiles = false;
    int titleMatches = 0, addressMatches = 0;
    std::vector<ListRowPreview> rows;  // the first ones
};

struct MarkerReport {
    std::string_view nameUtf8;  // the box's caption
    bool found = false;
};

struct ArticleTestReport {
    FetchReport fetch;
    std::vector<MarkerReport> markers;  // title left and right, content left and right
    // Each stage of the content: cut from the first page, joined with the following pages, and after
    // the content rules.
    std::string cutContentHtml;
    std::string joinedContentHtml;
    int pages = 0;
    std::string title;        // plain text, after the content rules
    std::string contentHtml;  // as it would be posted
    std::string contentText;  // the same as plain text
    std::string refusal;      // why the batch would not post it; empty: it would
    // The image addresses that 图片本地化 would take from the content, each once, in content order.
    std::vector<std::string> images;
    // What the publishing options would send with it: the tags (joined by ","), whether a draft holds
    // them back, and the excerpt.
    std::string tags;
    bool tagsHeldBack = false;
    std::string excerpt;
};

ListTestReport TestListPage(const rules::Rule& rule, const SourceRequests& requests, int maxRows = 20);

// An address relative to the list is completed as the batch completes it. `date` stands for the post
// date in a line's template.
ArticleTestReport TestArticlePage(const TestedRule& tested, std::string_view address,
                                  const SourceRequests& requests, const ContentProcessing& processing = {},
                                  std::string_view date = {}, const PublishOptions& publish = {});

// The address the batch would queue for a row's address.
std::string QueuedAddressOf(const rules::Rule& rule, std::string_view rowAddress);

}  // namespace collect
