#include "collect/FetchArticleList.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "collect/ArticleChecks.h"
#include "collect/BatchMessages.h"
#include "collect/CollectNames.h"
#include "collect/ListPageRange.h"
#include "collect/RenderMessages.h"
#include "collect/RenderedFetch.h"
#include "collect/RuleChecks.h"
#include "http/SessionFetch.h"
#include "rules/RuleBoxes.h"
#include "text/Cp936.h"
#include "text/EventHook.h"
#include "text/HtmlToText.h"
#include "text/RegexObject.h"

namespace collect {
namespace {

// Serving events repaints the list in view, which costs the toolkit some milliseconds, far more than
// adding a row costs. Rows are made in memory and handed to the list in pieces, without serving events
// in between, so that a list made in less than this is painted once; a longer one has events served
// whenever the window has waited this long, so that it never waits much longer for them.
constexpr std::chrono::milliseconds kServeInterval{20};
// How many rows are made and handed over between two looks at the clock.
constexpr int kRowsPerLook = 256;

}  // namespace

bool FetchArticleList(form::ControlModel& model, const ListFetchOptions& options) {
    return FetchArticleList(model, rules::RuleInBoxes(model), options);
}

bool FetchArticleList(form::ControlModel& model, const rules::Rule& rule, const ListFetchOptions& options) {
    if (const std::string refusal = ListRuleRefusal(rule); !refusal.empty()) {
        model.ShowMessage(refusal, form::MessageIcon::Error);
        return false;
    }
    const ListPages pages = ExpandListAddress(rule.listAddress);
    if (!pages.refusal.empty()) {
        model.ShowMessage(pages.refusal, form::MessageIcon::Error);
        return false;
    }
    bool answered = false;
    int number = 0;
    std::string failures;
    const auto renderer = RenderHelperFor(options.rendering, true, options.proxy);
    for (const std::string& address : pages.addresses) {
        FetchStatus status;
        std::string page;
        if (renderer) {
            RenderedPage rendered =
                FetchRendered(*renderer, address, options.extraHeaders, options.rendering);
            page = std::move(rendered.page);
            status = rendered.status;
        } else {
            // 按钮3 fetches on the window thread: the window keeps answering meanwhile.
            http::Response response = http::SessionFetch(
                address,
                {.extraHeaders = options.extraHeaders, .proxy = options.proxy, .serveWindowEvents = true});
            page = std::move(response.body);
            status = FetchStatus::Of(response);
        }
        // An error page's matches are no articles. Of a range, a page that failed is named and left
        // out; a single page that failed or came empty is the reason no list came.
        if (pages.ranged) {
            if (const std::string reason = FetchRefusalReason(status); !reason.empty()) {
                failures += address + text::Utf8ToCp936(kReasonOpen) + reason +
                            text::Utf8ToCp936(kReasonClose) + "\r\n";
                continue;
            }
        } else if (const std::string problem = page.empty() && IsSuccessStatus(status)
                                                   ? text::Utf8ToCp936(kReasonPageEmpty)
                                                   : FetchProblem(status);
                   !problem.empty()) {
            model.ShowMessage(text::Utf8ToCp936(kListUnreachable) + problem, form::MessageIcon::Error);
            return false;
        }
        answered = answered || !page.empty();
        number = AppendListRows(model, rule, page, number);
    }
    if (!failures.empty())
        model.ShowMessage(
            text::Utf8ToCp936(answered ? kListPagesFailed : kListUnreachable) + "\r\n" + failures,
            form::MessageIcon::Error);
    else if (!answered)
        model.ShowMessage(text::Utf8ToCp936(kListUnreachable) + text::Utf8ToCp936(kReasonPageEmpty),
                          form::MessageIcon::Error);
    // A plain list without rows may need the browser; a rendered one that still has none needs
    // another rule, and says so.
    else if (renderer && number == 0)
        model.ShowMessage(text::Utf8ToCp936(kRenderedListEmpty), form::MessageIcon::Error);
    return answered;
}

int AppendListRows(form::ControlModel& model, const rules::Rule& rule, std::string_view page,
                   int firstNumber) {
    // The window has waited since the patterns began their scans of the page.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastServed = Clock::now();
    // Both patterns read the page as converted once, if at all; the page outlives both.
    const text::RegexSubject subject = text::RegexSubject::Borrowing(page);
    text::RegexObject titles;
    text::RegexObject addresses;
    titles.Create(rule.titlePattern, subject);
    addresses.Create(rule.addressPattern, subject);

    const int count = titles.MatchCount();
    constexpr auto kNumber = static_cast<size_t>(kNumberColumn);
    constexpr auto kTitle = static_cast<size_t>(kTitleColumn);
    constexpr auto kAddress = static_cast<size_t>(kAddressColumn);
    constexpr size_t kColumns = std::max({kNumber, kTitle, kAddress}) + 1;
    std::vector<form::ListRow> rows;
    rows.reserve(static_cast<size_t>(std::min(count, kRowsPerLook)));
    std::string converted;
    for (int match = 1; match <= count; ++match) {
        form::ListRow& row = rows.emplace_back();
        row.cells.resize(kColumns);
        row.cells[kNumber] = std::to_string(firstNumber + match - 1);
        // The title is read where it stands in the page; only its text is kept.
        row.cells[kTitle] = text::HtmlToText(titles.SubMatchView(match, 1, converted));
        row.cells[kAddress] = addresses.SubMatch(match, 1);
        if (match % kRowsPerLook == 0 && match < count) {
            model.AppendRows(kArticleList, std::move(rows));
            rows.clear();
            rows.reserve(kRowsPerLook);
            if (Clock::now() - lastServed >= kServeInterval) {
                text::ServeWindowEvents();
                lastServed = Clock::now();
            }
        }
    }
    if (!rows.empty()) model.AppendRows(kArticleList, std::move(rows));
    if (count > 0) text::ServeWindowEvents();
    return firstNumber + count;
}

}  // namespace collect
