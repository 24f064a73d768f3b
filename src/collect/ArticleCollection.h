#pragma once
// One article from its address to the title and content that would be posted: the first page
// fetched and checked, cut with the rule's markers, its following pages fetched, cut and joined, and
// the content rules applied. The batch and the rule tester both collect this way, so the tester
// shows what the batch would post. Touches no control.

#include <string>
#include <string_view>
#include <vector>

#include "collect/ArticleChecks.h"
#include "collect/ArticleCutting.h"
#include "collect/ContentProcessing.h"
#include "collect/ContentRules.h"
#include "collect/SourceRequests.h"

namespace collect {

struct ArticleSetup {
    const rules::Rule& rule;
    const ContentProcessing& processing;
    const SourceRequests& requests;
    std::string date{};  // the post date, for 【日期】
};

struct CollectedArticle {
    std::string page{};           // the first page as fetched
    FetchStatus status{};         // of the first page
    std::string encoding{};       // what the first page was decoded from; empty: taken as GBK
    std::string working{};        // the first page with its image address completed: what the markers saw
    CutArticleText cut{};         // of the first page
    std::string joinedContent{};  // the content of every page, in page order
    int pages = 0;                // fetched and joined, the first included
    RuledArticle ruled{};         // after the content rules: what would be posted
    std::string refusal{};        // why it would not be posted (program text); empty: it would
    CutFailure cutFailure = CutFailure::None;
};

CollectedArticle CollectArticle(std::string_view address, const ArticleSetup& setup);

// The absolute address of the page after this one, by the configuration's pattern or markers;
// empty when there is none.
std::string NextPageAddress(const ContentProcessing& processing, std::string_view page,
                            std::string_view pageAddress);

}  // namespace collect
