#pragma once
// What the last login and write-page scrape left: the blog's site address, its login cookies and the
// write form's token and author id. The window thread writes it at every login; the batch worker
// reads it and merges cookies into it from its own thread. Every read and every write takes the one
// lock, and no lock is held across a request, so a slow blog never blocks the other thread.

#include <mutex>
#include <string>
#include <string_view>

namespace blog {

// The two hidden fields of the write form, kept together so a publish never mixes the token of one
// login with the author of another.
struct WriteFormValues {
    std::string formToken{};
    std::string authorId{};
};

class BlogSession {
public:
    std::string SiteAddress() const;
    void SetSiteAddress(std::string_view siteAddress);

    std::string CookieText() const;
    void SetCookieText(std::string_view cookieText);
    // Merges the cookies an admin answer set into the cookie text: a renewed cookie replaces the old
    // pair, a new one is added, one set to "deleted" goes. Returns the merged text.
    std::string MergeCookies(std::string_view receivedCookies);

    WriteFormValues WriteForm() const;
    void SetWriteForm(WriteFormValues values);

private:
    mutable std::mutex mutex_;
    std::string siteAddress_;    // guarded by mutex_
    std::string cookieText_;     // guarded by mutex_
    WriteFormValues writeForm_;  // guarded by mutex_
};

}  // namespace blog
