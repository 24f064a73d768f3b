#pragma once
// What is checked before an article goes to the blog: what the blog would refuse only with an SQL
// error page (5.x/6.x) or save wrongly (pro saves an empty time as "now").

#include <optional>
#include <string>

#include "blog/BlogSession.h"
#include "blog/FillPublishTemplate.h"
#include "text/DateTimeText.h"

namespace blog {

// The longest title the blog's article table holds, in characters (not bytes).
int LongestTitle(BlogGeneration generation);

// True for a time written "YYYY-MM-DD HH:MM:SS" that names a real moment (month 1-12, a day of that
// month, hour 0-23, minute and second 0-59): the one shape both generations parse alike.
bool IsPublishTime(std::string_view time);

// The fields of a time IsPublishTime takes; nullopt for any other text.
std::optional<text::DateTime> ReadPublishTime(std::string_view time);

// True when a hand-written article has neither a title nor a body: the title blank and the editor's
// HTML showing no text and holding no picture or other embedded thing. The blog would save it as a
// blank article and answer with its success.
bool IsEmptyArticle(std::string_view title, std::string_view contentHtml);

// Why the fields cannot be sent as they are (program text), or empty when they can. The fields are
// those that go out (see FieldsForBlog).
std::string CheckBeforeSending(const PublishFields& fields, BlogGeneration generation);

// The fields as the generation's tables can hold them. emlog 5.x and 6.x keep MySQL "utf8" (three
// bytes a character at most, nothing beyond the first plane): there a character beyond it goes as a
// numeric character reference. Content and excerpt show it as the character; the title and tags are
// escaped on the blog's pages, which then show the reference itself, and no other form that fits
// those tables shows the character. pro's utf8mb4 tables take every character as it is.
PublishFields FieldsForBlog(PublishFields fields, BlogGeneration generation);

}  // namespace blog
