#pragma once
// Fills the save form's template with one article. Used by the hand-written publish on the window
// thread and by the batch publisher on its worker; it reads nothing but its arguments (and the
// session's token and author in the second form, under the session's lock).

#include <string>
#include <string_view>

namespace blog {

class BlogSession;

// What an article brings to the save form, in program text.
struct PublishFields {
    std::string title{};
    std::string content{};  // HTML
    std::string tags{};
    std::string category{};  // the category number (see CategoryNumber)
    std::string time{};
    // The blog's id of an article it saved before, to save that article again; empty: a new one.
    std::string articleId{};
    // Beyond the write page's boxes; left as they are, the blog gets exactly the write page's form.
    bool draft = false;
    std::string excerpt{};  // HTML
    std::string cover{};    // an image address; pro only
    // Through pro's API, sent without a time: the date the blog gives the article is read back
    // afterwards (the outcome's postDate), for the dates of the articles after it.
    bool readBackDate = false;
};

struct FilledBody {
    std::string body{};
    std::string boundary{};  // the fixed one, unless a value held its delimiter line

    // "Content-Type: multipart/form-data; boundary=" and the boundary of this body.
    std::string ContentTypeHeader() const;
};

// Each placeholder of the template is replaced once, by its value as given: a placeholder text that a
// value brings in stays as written, so an article quoting "[token]" publishes that text, not the token.
// When a value contains the delimiter line, the body is built on a fresh random boundary that none of
// the values contains, so article text cannot end a field and start a forged one.
FilledBody FillPublishTemplate(const PublishFields& fields, std::string_view formToken,
                               std::string_view authorId);

// The same with the form token and author id the last write-page scrape left in the session.
FilledBody FillPublishTemplate(const PublishFields& fields, const BlogSession& session);

}  // namespace blog
