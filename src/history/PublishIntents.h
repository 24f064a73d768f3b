#pragma once
// The life of one article's save in the history: written down as pending before the save request
// goes out, then published or failed by the blog's answer. A pending row outlives a killed run, and
// the next run asks the blog about it before posting the article again. The same tables find an
// article already published under another address, by its title or its content, and count the runs
// whose source page gave nothing.
//
// Texts go in and come out as program text. On a closed or failing database nothing is found and
// writes give false (a pending row: 0).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/PublishHistory.h"
#include "text/Clock.h"

namespace history {

struct PublishIntent {
    std::string blog;
    std::string source;    // the article's address
    std::string title;     // as sent
    std::string postDate;  // the post date sent, "YYYY-MM-DD HH:MM:SS"
    std::string content;   // as cut, before its images were put on the blog
};

struct PendingArticle {
    long long id = 0;
    std::string title;
    std::string postDate;
};

class PublishIntents {
public:
    // The history and the clock, which dates the rows, must outlive it; the history may be opened or
    // closed meanwhile.
    explicit PublishIntents(PublishHistory& history, const text::Clock& clock = text::SystemClock())
        : history_(history), clock_(clock) {}

    // The pending row's id, written before this returns; 0 when it could not be written.
    long long RecordPending(const PublishIntent& intent);
    // The pending row settled; `answer` in words (the blog's reason for a failure).
    bool MarkPublished(long long id, std::string_view articleId, std::string_view answer);
    bool MarkFailed(long long id, std::string_view answer);

    // The rows of this address on this blog still pending, oldest first.
    std::vector<PendingArticle> Pending(std::string_view blog, std::string_view source);

    // The address of an article published to this blog with the same title key, or content
    // fingerprint; none for an empty title or content.
    std::optional<std::string> PublishedWithTitle(std::string_view blog, std::string_view programTitle);
    std::optional<std::string> PublishedWithContent(std::string_view blog, std::string_view programContent);

    // A run that found nothing to post at the address (page unreachable, an error status, nothing
    // cut), and how many such runs count against it.
    bool RecordSourceFailure(std::string_view blog, std::string_view source, std::string_view reason);
    int SourceFailures(std::string_view blog, std::string_view source);
    // The failures of the entries' addresses no longer count: the next run tries them again.
    bool RetryFailures(const std::vector<long long>& ids);

private:
    PublishHistory& history_;
    const text::Clock& clock_;
};

}  // namespace history
