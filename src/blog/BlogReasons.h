#pragma once
// Why the blog did not do what was asked, as one line of program text for the status label, the
// failure box and the batch's log.

#include <string>
#include <string_view>

#include "blog/BlogExchange.h"

namespace blog {

// The answer is the blog's sign-in page, or a redirect to it (5.x/6.x show the page with 200; pro
// redirects to account.php?action=signin).
bool IsSignInAnswer(const BlogAnswer& answer);

// The answer redirects to pro's sign-in page (account.php?action=signin).
bool RedirectsToProSignIn(const BlogAnswer& answer);

// The text of the blog's own message on the page: emlog's message page (`<div class="main"><p>`,
// which carries "权限不足，token error" and SQL errors), else its first alert-danger block; on one
// line, blanks trimmed, at most a few hundred characters (an SQL error quotes the whole article).
// Empty when the page has neither.
std::string BlogMessageText(std::string_view page);

// "博客没有回应：" + the fetch message.
std::string SilentBlogReason(const BlogAnswer& answer);

// Why a save was not the blog's success: no answer, the sign-in page, the blog's message, or the
// status it answered with.
std::string PublishFailureReason(const BlogAnswer& answer);

}  // namespace blog
