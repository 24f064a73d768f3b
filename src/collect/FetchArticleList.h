#pragma once
// The click of 按钮3: the list page of the rule read into the article list.

#include <string>
#include <string_view>

#include "collect/PageRendering.h"
#include "form/ControlModel.h"
#include "rules/Rule.h"

namespace collect {

// Fetches the rule's list page and appends one row per match of its title pattern: its number
// within this fetch from 0, the title as plain text, and the address pattern's match of the same
// number exactly as captured. Runs on the window thread and serves
// window events while the page downloads and as rows are added (after the first row, at least every
// 10 ms, and after the last), so a second press, or any other control, is served meanwhile. A rule
// without a list address or a pattern (RuleChecks.h), and a list page that cannot be fetched, answers
// with an error status or is empty, add nothing and say why in a message ("列表页无法访问：404"). True
// when a list page answered, so a caller without a window can tell an unreachable list from one that
// lists nothing.
//
// The address may name a range of list pages (ListPageRange.h): each page is fetched in order and its
// rows numbered on from the page before. A range of more than 1,000 pages is refused with a message;
// pages of a range that fail are named in one message at the end, and the others still come.
struct ListFetchOptions {
    std::string extraHeaders{};  // with every list page request (the collector's User-Agent)
    std::string proxy{};         // the source site's proxy; empty: direct
    // With lists rendered, every list page is opened in the browser (one helper for the range).
    PageRendering rendering{};
};
bool FetchArticleList(form::ControlModel& model, const rules::Rule& rule,
                      const ListFetchOptions& options = {});
// The same with the rule the window shows.
bool FetchArticleList(form::ControlModel& model, const ListFetchOptions& options = {});

// The rows of one list page (program text) appended as FetchArticleList appends them, numbered from
// `firstNumber`; the number after the last row.
int AppendListRows(form::ControlModel& model, const rules::Rule& rule, std::string_view page,
                   int firstNumber = 0);

}  // namespace collect
