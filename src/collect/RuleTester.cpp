#include "collect/RuleTester.h"

#include <algorithm>

#include "blog/BlogNames.h"
#include "collect/AddressCompletion.h"
#include "collect/ArticleChecks.h"
#include "collect/ArticleCollection.h"
#include "collect/ArticleCutting.h"
#include "collect/ArticleExtras.h"
#include "collect/CollectNames.h"
#include "collect/ListPageRange.h"
#include "http/SessionFetch.h"
#include "images/ArticleImages.h"
#include "rules/RuleBoxes.h"
#include "text/HtmlToText.h"
#include "text/RegexObject.h"
#include "text/TextBetween.h"

namespace collect {
namespace {

std::string Fetched(std::string_view address, const SourceRequests& requests, FetchReport& report) {
    report.address = std::string(address);
    http::Response response = http::SessionFetch(
        address, {.extraHeaders = requests.pageHeaders, .proxy = requests.proxy, .serveWindowEvents = true});
    report.status = FetchStatus::Of(response);
    report.encoding = std::move(response.encoding);
    report.usable = FetchRefusalReason(report.status).empty() && !response.body.empty();
    return std::move(response.body);
}

}  // namespace

TestedRule CopyRule(form::ControlModel& window) {
    return {.rule = rules::RuleInBoxes(window), .tags = window.Text(blog::kTagsBox)};
}

ListTestReport TestListPage(const rules::Rule& rule, const SourceRequests& requests, int maxRows) {
    ListTestReport report;
    const ListPages pages = ExpandListAddress(rule.listAddress);
    if (!pages.refusal.empty()) {
        report.refusal = pages.refusal;
        return report;
    }
    report.pageCount = static_cast<int>(pages.addresses.size());
    const std::string page = Fetched(pages.addresses.front(), requests, report.fetch);

    text::RegexObject titles;
    text::RegexObject addresses;
    // Converted once for both patterns, as a press of 按钮3 does.
    const text::RegexSubject subject(page);
    report.titlePatternCompiles = titles.Create(rule.titlePattern, subject);
    report.addressPatternCompiles = addresses.Create(rule.addressPattern, subject);
    report.titleMatches = titles.MatchCount();
    report.addressMatches = addresses.MatchCount();
    for (int match = 1; match <= report.titleMatches && match <= maxRows; ++match)
        report.rows.push_back({.number = match - 1,
                               .title = text::HtmlToText(titles.SubMatch(match, 1)),
                               .address = addresses.SubMatch(match, 1)});
    return report;
}

std::string QueuedAddressOf(const rules::Rule& rule, std::string_view rowAddress) {
    return CompletedAddress(CompletionPrefix(rule), rowAddress);
}

ArticleTestReport TestArticlePage(const TestedRule& tested, std::string_view address,
                                  const SourceRequests& requests, const ContentProcessing& processing,
                                  std::string_view date, const PublishOptions& publish) {
    ArticleTestReport report;
    const rules::Rule& articleRule = tested.rule;
    CollectedArticle article = CollectArticle(
        address,
        {.rule = articleRule, .processing = processing, .requests = requests, .date = std::string(date)});
    report.fetch = {.address = std::string(address),
                    .status = article.status,
                    .encoding = article.encoding,
                    .usable = FetchRefusalReason(article.status).empty() && !article.page.empty()};
    const std::string& working = article.working;

    // Each right marker is looked for after its left one, as the cut does.
    auto markerPair = [&](std::string_view leftMarker, std::string_view rightMarker,
                          std::string_view leftName, std::string_view rightName) {
        const std::string left = text::ReplaceQuoteMarkers(leftMarker);
        const std::string right = text::ReplaceQuoteMarkers(rightMarker);
        const long at = text::FindText(working, left);
        const bool rightFound = at > 0 && !right.empty() &&
                                text::FindText(working, right, at + static_cast<long>(left.size())) > 0;
        report.markers.push_back({leftName, at > 0});
        report.markers.push_back({rightName, rightFound});
    };
    markerPair(articleRule.titleLeft, articleRule.titleRight, "标题左", "标题右");
    markerPair(articleRule.contentLeft, articleRule.contentRight, "内容左", "内容右");

    report.refusal = std::move(article.refusal);
    report.cutContentHtml = article.cut.content;
    report.joinedContentHtml = std::move(article.joinedContent);
    report.pages = article.pages;
    // A refused article shows what was cut, so the markers can be put right.
    const bool ruled = report.refusal.empty();
    report.title = ruled ? std::move(article.ruled.title) : std::move(article.cut.title);
    report.contentHtml = ruled ? std::move(article.ruled.content) : std::move(article.cut.content);
    report.contentText = text::HtmlToText(report.contentHtml);
    for (const images::ArticleImage& image : images::FindArticleImages(report.contentHtml, address))
        if (std::find(report.images.begin(), report.images.end(), image.address) == report.images.end())
            report.images.push_back(image.address);
    report.tags = ArticleTags(publish, tested.tags, working);
    report.tagsHeldBack =
        publish.status == PublishStatus::Draft && !report.tags.empty() &&
        (TagsShowForDrafts(blog::BlogGeneration::Classic) || TagsShowForDrafts(blog::BlogGeneration::Pro));
    report.excerpt = ArticleExcerpt(publish, report.contentHtml, working);
    return report;
}

}  // namespace collect
