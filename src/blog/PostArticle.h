#pragma once
// One article from its fields to the blog's answer, for the hand-written publish and the batch. The
// session knows which blog it speaks to; the caller only learns whether the article was saved and,
// when it was not, why.

#include <string>

#include "blog/BlogSession.h"
#include "blog/FillPublishTemplate.h"

namespace blog {

struct PublishOutcome {
    bool saved = false;
    // Why the blog did not save it, in program text; empty when saved (and when no reason is known).
    std::string reason{};
    // False when the save went out and no answer came back (a time-out, a dropped connection): the
    // blog may have saved it all the same.
    bool answered = true;
    // Through pro's API: it turned down the request itself (switched off, a wrong key, a parameter it
    // does not take) rather than this article alone, as it may every other article.
    bool requestRefused = false;
    // With the fields' readBackDate: the date the blog gave the article ("YYYY-MM-DD HH:MM:SS"), read
    // back; empty when not read.
    std::string postDate{};
};

// Checks the fields (title length, time shape), then posts them to the save page of the session's
// generation with its cookies. Posts nothing while the blog refuses its write page. The reason is the
// check's, the blog's own message, "登录已失效，请重新登录" when the answer is the sign-in page, or
// "博客没有回应：" and the fetch message.
PublishOutcome PostArticle(BlogSession& session, const PublishFields& fields);

struct NamedPublish {
    PublishOutcome outcome{};
    std::string articleId{};  // the blog's id of the saved article
};

// The same publish through the save page's autosave action, whose answer names the saved article's
// id: for what must belong to the article (6.x files uploads under it), saved again afterwards.
NamedPublish PostArticleNamingId(BlogSession& session, const PublishFields& fields);

// A 5.x/6.x draft saved through the autosave action, as the blog's own write page saves one before
// its first upload: files uploaded for the article need its id. Publishing it later is a publish
// with fields.articleId set to that id.
NamedPublish SaveDraftNamingId(BlogSession& session, PublishFields fields);

// The published article of fields.articleId saved again with these fields.
PublishOutcome SaveArticleAgain(BlogSession& session, const PublishFields& fields);

}  // namespace blog
