#include "collect/RuleTester.h"

#include <algorithm>

#include "collect/AddressCompletion.h"
#include "collect/ArticleChecks.h"
#include "collect/ArticleCutting.h"
#include "collect/CollectNames.h"
#include "collect/ListPageRange.h"
#include "http/PageDecoding.h"
#include "http/SessionFetch.h"
#include "images/ArticleImages.h"
#include "text/HtmlToText.h"
#include "text/RegexObject.h"
#include "text/TextBetween.h"

namespace collect {
namespace {

constexpr form::ControlName kRuleBoxes[] = {
    kListAddressBox,       kTitlePatternBox,       kAddressPatternBox,    kTitleLeftBox,
    kTitleRightBox,        kContentLeftBox,        kContentRightBox,      kAddressPrefixBox,
    kRelativeImageLeftBox, kRelativeImageRightBox, kReplacedImageLeftBox, kReplacedImageRightBox,
};

std::string Fetched(std::string_view address, const std::string& extraHeaders, FetchReport& report) {
    report.address = std::string(address);
    std::string bytes;
    std::string page = http::SessionFetch(
        address, {.extraHeaders = extraHeaders, .statusText = &report.status, .responseBytes = &bytes});
    report.encoding = http::PageEncodingOf(bytes);
    report.usable = FetchRefusalReason(report.status).empty() && !page.empty();
    return page;
}

}  // namespace

std::shared_ptr<form::MemoryControlModel> CopyRuleBoxes(form::ControlModel& window) {
    auto copy = std::make_shared<form::MemoryControlModel>();
    for (form::ControlName box : kRuleBoxes) copy->SetText(box, window.Text(box));
    copy->SetChecked(kCompleteAddressesCheck, window.Checked(kCompleteAddressesCheck));
    return copy;
}

ListTestReport TestListPage(form::ControlModel& rule, const std::string& extraHeaders, int maxRows) {
    ListTestReport report;
    const ListPages pages = ExpandListAddress(rule.Text(kListAddressBox));
    if (!pages.refusal.empty()) {
        report.refusal = pages.refusal;
        return report;
    }
    report.pageCount = static_cast<int>(pages.addresses.size());
    const std::string page = Fetched(pages.addresses.front(), extraHeaders, report.fetch);

    text::RegexObject titles;
    text::RegexObject addresses;
    // Converted once for both patterns, as a press of 按钮3 does.
    const text::RegexSubject subject(page);
    report.titlePatternCompiles = titles.Create(rule.Text(kTitlePatternBox), subject);
    report.addressPatternCompiles = addresses.Create(rule.Text(kAddressPatternBox), subject);
    report.titleMatches = titles.MatchCount();
    report.addressMatches = addresses.MatchCount();
    for (int match = 1; match <= report.titleMatches && match <= maxRows; ++match)
        report.rows.push_back({.number = match - 1,
                               .title = text::HtmlToText(titles.SubMatch(match, 1)),
                               .address = addresses.SubMatch(match, 1)});
    return report;
}

std::string QueuedAddressOf(form::ControlModel& rule, std::string_view rowAddress) {
    return CompletedAddress(CompletionPrefix(rule), rowAddress);
}

ArticleTestReport TestArticlePage(form::ControlModel& rule, std::string_view address,
                                  const std::string& extraHeaders) {
    ArticleTestReport report;
    std::string page = Fetched(address, extraHeaders, report.fetch);
    const ArticleRule articleRule = ReadArticleRule(rule);
    const std::string working = CompleteImageAddress(articleRule, std::move(page));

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

    CutArticleText article = CutArticle(articleRule, working);
    report.contentText = text::HtmlToText(article.content);
    report.refusal = FetchRefusalReason(report.fetch.status);
    if (report.refusal.empty()) report.refusal = CutRefusalReason(article);
    for (const images::ArticleImage& image : images::FindArticleImages(article.content, address))
        if (std::find(report.images.begin(), report.images.end(), image.address) == report.images.end())
            report.images.push_back(image.address);
    report.title = std::move(article.title);
    report.contentHtml = std::move(article.content);
    return report;
}

}  // namespace collect
