#pragma once
// What the last login and write-page scrape left: the blog's site address, which emlog generation it
// speaks, its login cookies and the write form's token and author id. The window thread writes it at every
// login; the batch worker reads it and merges cookies into it from its own thread. Every read and every write
// takes the one lock, and no lock is held across a request, so a slow blog never blocks the other thread.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "blog/BlogClock.h"

namespace blog {

// The admin pages of emlog come in two generations: 5.x and 6.x (index.php?action=login, write_log.php,
// save_log.php with a form token) and pro 2.x (account.php sign-in, article.php, article_save.php).
enum class BlogGeneration { Classic, Pro };

// The two hidden fields of the write form, kept together so a publish never mixes the token of one
// login with the author of another.
struct WriteFormValues {
    std::string formToken{};
    std::string authorId{};
    // The blog's own reason when its write page refused to open (pro's free-edition article limit):
    // while it stands, a publish posts nothing and gives this reason. Program text.
    std::string refusal{};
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

    // Which admin pages the blog has; set by each login (Classic until one found pro's).
    BlogGeneration Generation() const;
    void SetGeneration(BlogGeneration generation);

    WriteFormValues WriteForm() const;
    void SetWriteForm(WriteFormValues values);

    // The blog's clock as its write page showed it at the last login; the local clock before one.
    BlogClock Clock() const;
    void SetClock(BlogClock clock);
    // Now in the blog's time, "YYYY-MM-DD HH:MM:SS": the date of an article published at this moment.
    std::string BlogTimeNow() const;

    // What the last login put into 编辑框_时间, to tell a time the user typed from the one offered.
    std::string OfferedTime() const;
    void SetOfferedTime(std::string_view time);

    // The key of emlog pro's REST API (UTF-8): with one, articles go through the API, not the admin
    // pages. Kept in memory only.
    std::string ApiKey() const;
    void SetApiKey(std::string_view key);

    // Whether the last login let us in.
    bool LoggedIn() const;
    void SetLoggedIn(bool loggedIn);

    // The id of the draft the write page's uploads were filed under (5.x/6.x), which 发布文章 then
    // publishes; empty while the write page has none. Each login starts without one.
    std::string WritePageArticle() const;
    void SetWritePageArticle(std::string_view articleId);

    // A login and a batch run take turns: a login moves the session to the blog it names, and a run
    // must publish every article to the blog it started with. BeginLogin is false while a login or a
    // run is in progress; BeginRun is false while a login is, and true again for a run already begun
    // (the window begins it at the press, its worker once more).
    bool BeginLogin();
    void EndLogin();
    bool BeginRun();
    void EndRun();
    bool RunInProgress() const;
    // The blog of the run in progress: the site address as it stood when the run began, kept until
    // it ends. Empty outside a run.
    std::string RunBlog() const;

    // The write page's publish waits for its save while window events are served, so its button can
    // be pressed again: BeginWritePagePublish is false while one is under way.
    bool BeginWritePagePublish();
    void EndWritePagePublish();

private:
    mutable std::mutex mutex_;
    std::string siteAddress_;                              // guarded by mutex_
    BlogGeneration generation_ = BlogGeneration::Classic;  // guarded by mutex_
    std::string cookieText_;                               // guarded by mutex_
    WriteFormValues writeForm_;                            // guarded by mutex_
    BlogClock clock_;                                      // guarded by mutex_
    std::string offeredTime_;                              // guarded by mutex_
    bool loggedIn_ = false;                                // guarded by mutex_
    std::string writePageArticle_;                         // guarded by mutex_
    bool loggingIn_ = false;                               // guarded by mutex_
    std::optional<std::string> runBlog_;                   // guarded by mutex_; set: a run is in progress
    bool publishingWritePage_ = false;                     // guarded by mutex_
    std::string apiKey_;                                   // guarded by mutex_
};

}  // namespace blog
