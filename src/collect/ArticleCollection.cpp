#include "collect/ArticleCollection.h"

#include <set>

#include "collect/BatchMessages.h"
#include "collect/PageRefusals.h"
#include "collect/RenderedFetch.h"
#include "http/AddressResolution.h"
#include "http/SessionFetch.h"
#include "text/Cp936.h"
#include "text/RegexObject.h"
#include "text/TextBetween.h"

namespace collect {
namespace {

bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

struct Fetched {
    std::string page;
    FetchStatus status;
    std::string encoding;
};

Fetched Fetch(std::string_view address, const SourceRequests& requests) {
    if (requests.articleRenderer) {
        RenderedPage rendered =
            FetchRendered(*requests.articleRenderer, address, requests.pageHeaders, requests.rendering);
        return {std::move(rendered.page), std::move(rendered.status), "UTF-8"};
    }
    http::Response response = http::SessionFetch(
        address, {.extraHeaders = requests.pageHeaders, .proxy = requests.proxy, .serveWindowEvents = true});
    return {std::move(response.body), FetchStatus::Of(response), std::move(response.encoding)};
}

// Why a fetched page cannot be used: a check page, a failed fetch, an empty page.
std::string FetchedRefusal(const FetchStatus& status, std::string_view page) {
    if (std::string challenge = ChallengeRefusal(status, page); !challenge.empty()) return challenge;
    if (std::string reason = FetchRefusalReason(status); !reason.empty()) return reason;
    if (page.empty()) return text::Utf8ToCp936(kReasonPageEmpty);
    return {};
}

// "第 3 页" and the reason: a following page that failed fails the article, which would go out cut short.
std::string PageRefusal(int pageNumber, const std::string& reason) {
    return text::Utf8ToCp936(kReasonPageNumber) + std::to_string(pageNumber) +
           text::Utf8ToCp936(kReasonPageOf) + reason;
}

std::string DecodedAmpersands(std::string_view address) {
    std::string decoded;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address.compare(i, 5, "&amp;") == 0) {
            decoded += '&';
            i += 4;
        } else {
            decoded += address[i];
        }
    }
    return decoded;
}

// Follows the next-page addresses from the first page: each page cut with the same markers, up to
// the limit, and never a page twice (a last page that links to the first, or to itself).
void FollowPages(std::string_view address, const ArticleSetup& setup, CollectedArticle& article) {
    std::set<std::string> seen{http::ResolveAddress(address, address).value_or(""), std::string(address)};
    std::string page = article.page;
    std::string pageAddress(address);
    while (article.pages < setup.processing.pageLimit) {
        const std::string next = NextPageAddress(setup.processing, page, pageAddress);
        if (next.empty() || !seen.insert(next).second) return;
        const Fetched fetched = Fetch(next, setup.requests);
        if (std::string reason = FetchedRefusal(fetched.status, fetched.page); !reason.empty()) {
            article.refusal = PageRefusal(article.pages + 1, reason);
            return;
        }
        const std::string content =
            CutArticle(setup.rule, CompleteImageAddress(setup.rule, fetched.page)).content;
        // A page without the article's markers is not one of its pages: the article ends before it.
        if (Blank(content)) return;
        if (std::string shell = ShellRefusal(content); !shell.empty()) {
            article.refusal = shell;
            return;
        }
        article.joinedContent += content;
        ++article.pages;
        page = fetched.page;
        pageAddress = next;
    }
}

}  // namespace

std::string NextPageAddress(const ContentProcessing& processing, std::string_view page,
                            std::string_view pageAddress) {
    std::string found;
    if (!processing.nextPagePattern.empty()) {
        text::RegexObject pattern;
        if (pattern.Create(processing.nextPagePattern, page) && pattern.MatchCount() > 0)
            found = pattern.SubMatchCount() > 0 ? pattern.SubMatch(1, 1) : pattern.MatchText(1);
    } else if (!processing.nextPageLeft.empty()) {
        found = text::TextBetween(page, processing.nextPageLeft, processing.nextPageRight);
    }
    const std::string_view trimmed = Trimmed(found);
    if (trimmed.empty()) return {};
    // Taken from an attribute, where "&" is written "&amp;".
    return http::ResolveAddress(pageAddress, DecodedAmpersands(trimmed)).value_or("");
}

CollectedArticle CollectArticle(std::string_view address, const ArticleSetup& setup) {
    CollectedArticle article;
    Fetched first = Fetch(address, setup.requests);
    article.status = first.status;
    article.encoding = std::move(first.encoding);
    article.page = std::move(first.page);
    article.refusal = FetchedRefusal(article.status, article.page);
    if (!article.refusal.empty()) return article;

    article.working = CompleteImageAddress(setup.rule, article.page);
    article.cut = CutArticle(setup.rule, article.working);
    // A check page or a shell rarely has the article's markers: then the whole page tells.
    article.refusal =
        ShellRefusal(Blank(article.cut.content) ? std::string_view(article.page) : article.cut.content);
    if (!article.refusal.empty()) return article;
    article.cutFailure = CutFailureOf(article.cut);
    if (article.cutFailure != CutFailure::None) {
        article.refusal = CutRefusalReason(article.cut);
        if (setup.requests.articleRenderer) article.refusal = RenderedRefusal(article.refusal);
        return article;
    }

    article.pages = 1;
    article.joinedContent = article.cut.content;
    if (setup.processing.FollowsPages()) FollowPages(address, setup, article);
    if (!article.refusal.empty()) return article;

    article.ruled =
        ApplyContentRules(setup.processing.rules, {article.cut.title, article.joinedContent},
                          {.title = article.cut.title, .address = std::string(address), .date = setup.date});
    if (Blank(article.ruled.title))
        article.refusal = text::Utf8ToCp936(kReasonNoTitle);
    else if (Blank(article.ruled.content))
        article.refusal = text::Utf8ToCp936(kReasonContentRulesEmptied);
    return article;
}

}  // namespace collect
