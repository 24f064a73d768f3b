#pragma once
// The rule tester's comparison: one page fetched plainly and opened in the browser, with what the
// rule finds in each, so a user sees whether the source builds its list or article with scripts.

#include <string>
#include <string_view>

#include "collect/FetchStatus.h"
#include "collect/SourceRequests.h"
#include "rules/Rule.h"

namespace collect {

struct PageView {
    FetchStatus status{};
    std::string page{};         // program text
    int titleMatches = 0;       // of the list's title pattern
    bool contentFound = false;  // between the content markers
};

struct PageComparison {
    PageView fetched, rendered;
};

// `requests.rendering` says what the browser waits for and how long. Starts a helper of its own and
// ends it before returning.
PageComparison ComparePlainAndRendered(const rules::Rule& rule, std::string_view address,
                                       const SourceRequests& requests);

}  // namespace collect
