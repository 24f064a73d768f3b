#pragma once
// The login, the write page and the save as each emlog generation has them. The classic pages are
// those of 5.x and 6.x; pro 2.x moved all three. BlogLogin and PostArticle choose between them by the
// session's generation.

#include <string>
#include <vector>

#include "blog/BlogExchange.h"
#include "blog/BlogSession.h"
#include "blog/FillPublishTemplate.h"
#include "blog/WritePageText.h"

namespace blog {

struct LoginResult {
    bool loggedIn = false;     // the blog set its auth cookie and answered with its success
    std::string reason{};      // program text: why not (empty when the blog gave none)
    bool proBlog = false;      // the classic login was answered as only pro answers it
    bool unreachable = false;  // no answer came at all: the reason is the fetch's, not the blog's
};

// Which save of the article: the plain publish; the publish through the save page's autosave action,
// whose answer names the article's id ("autosave_gid:<id>_" in both generations); or the article of
// fields.articleId saved again.
enum class SaveAction { Publish, PublishNamingId, SaveAgain };

struct WritePageRead {
    std::vector<CategoryOption> categories{};
    WriteFormValues form{};  // its refusal set when the page would not open
    std::string postTime{};  // the blog's own time for a new article, when the page gives one
};

// 5.x/6.x: posts to admin/index.php?action=login; a pro blog is recognised by its answer (a redirect
// to account.php?action=signin, or 404).
LoginResult ClassicLogin(BlogSession& session, std::string_view accountUtf8, std::string_view passwordUtf8);
WritePageRead ReadClassicWritePage(BlogSession& session);
BlogAnswer SaveClassicArticle(BlogSession& session, const PublishFields& fields,
                              SaveAction action = SaveAction::Publish);

// pro 2.x: signs in at admin/account.php?action=dosignin asking for a JSON answer.
LoginResult ProLogin(BlogSession& session, std::string_view accountUtf8, std::string_view passwordUtf8);
WritePageRead ReadProWritePage(BlogSession& session);
BlogAnswer SaveProArticle(BlogSession& session, const PublishFields& fields,
                          SaveAction action = SaveAction::Publish);

// The save was the blog's success: a redirect that leads neither to its sign-in page nor elsewhere
// it sends a refusal.
bool IsSavedAnswer(const BlogAnswer& answer);

// The id an autosave answer names ("autosave_gid:12_df:0_" from 5.x/6.x, "autosave_gid:12_" from pro);
// empty for any other answer.
std::string AutosavedArticleId(const BlogAnswer& answer);

}  // namespace blog
