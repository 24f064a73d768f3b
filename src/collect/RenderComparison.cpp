/*
 * Gets the same address twice, first by a plain fetch and then through the browser, and applies
 * the rule to both pages. Both requests use the same page headers and proxy, so the two views
 * differ by how the page was obtained.
 */
#include "collect/RenderComparison.h"

#include "collect/CollectNames.h"
#include "collect/RenderedFetch.h"
#include "http/SessionFetch.h"
#include "text/RegexObject.h"
#include "text/TextBetween.h"

namespace collect {
namespace {

// A title pattern that Create does not accept leaves the count at 0.
void ReadWithRule(const rules::Rule& rule, PageView& view) {
    text::RegexObject titles;
    if (titles.Create(rule.titlePattern, view.page)) view.titleMatches = titles.MatchCount();
    const std::string& left = rule.contentLeft;
    // With no left marker there is nothing to cut from, so the content counts as not found; so
    // does a cut of only blanks and line ends.
    const std::string content =
        left.empty() ? std::string() : text::TextBetween(view.page, left, rule.contentRight);
    view.contentFound = content.find_first_not_of(" \t\r\n") != std::string::npos;
}

}  // namespace

PageComparison ComparePlainAndRendered(const rules::Rule& rule, std::string_view address,
                                       const SourceRequests& requests) {
    PageComparison comparison;
    http::Response response = http::SessionFetch(
        address, {.extraHeaders = requests.pageHeaders, .proxy = requests.proxy, .serveWindowEvents = true});
    comparison.fetched.page = std::move(response.body);
    comparison.fetched.status = FetchStatus::Of(response);
    rendering::RenderHelper helper({.proxy = requests.proxy});
    RenderedPage rendered = FetchRendered(helper, address, requests.pageHeaders, requests.rendering);
    comparison.rendered.page = std::move(rendered.page);
    comparison.rendered.status = rendered.status;
    ReadWithRule(rule, comparison.fetched);
    ReadWithRule(rule, comparison.rendered);
    return comparison;
}

}  // namespace collect
