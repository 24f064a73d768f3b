#pragma once
// What the write page and the login answer say, read from their text (program text, already converted
// from the blog's UTF-8). emlog 5.x and 6.x write these pages differently; both are understood.

#include <string>
#include <string_view>
#include <vector>

#include "blog/BlogSession.h"

namespace blog {

// The blog's admin pages answer in UTF-8: the body bytes up to the first zero byte as program text.
std::string BlogAnswerText(std::string_view bodyBytes);

struct CategoryOption {
    std::string name{};   // as the browser shows it: entities decoded, "&nbsp;" indentation as spaces
    std::string value{};  // the option's value, the number the save form sends for it
};

// Every option of the page in page order, the placeholder option included. An option's opening tag
// may carry blanks and further attributes after its value (6.x writes `<option value="1" >`).
std::vector<CategoryOption> ScrapeCategories(std::string_view page);

// The form token (the text between `token" value="` and the next `"`) and the author id (the text
// after `author" value=` up to the next blank, without the double quotes around it); empty when
// their markers are missing.
WriteFormValues ScrapeWriteForm(std::string_view page);

// The value of the write page's post date field: the blog's current time in its own zone, as both
// generations offer it for a new article (6.x `name="postdate" id="postdate" value="..."`); empty when
// the field is missing.
std::string ScrapePostTime(std::string_view page);

// The blog's reason for refusing a login: the text of the 5.x login-error block as written; without
// that block, the plain text of the first 6.x alert-danger block without its close button; else empty.
std::string LoginErrorText(std::string_view page);

}  // namespace blog
