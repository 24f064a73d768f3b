#pragma once

#include <string>
#include <string_view>

namespace http {

// A fetched page as program text: decoded from the charset a meta tag within the first 1024 bytes
// names and converted to cp936 ("?" for what cp936 lacks). Pages naming "gbk" or "gb2312" (in lower
// case), naming no charset, or naming one the label table does not know come back undecoded. The
// text ends at the first zero byte, as program text does.
std::string DecodePageText(std::string_view bodyBytes);

// The same for a body the caller gives away: a page that stays undecoded keeps its buffer, so a
// large page is not copied.
std::string DecodeOwnedPageText(std::string&& bodyBytes);

struct DecodedPage {
    std::string text;
    std::string encoding;  // as PageEncodingOf names it
};

// DecodeOwnedPageText and PageEncodingOf in one look at the page.
DecodedPage DecodeOwnedPage(std::string&& bodyBytes);

// The encoding those routines decode the body from, as the label table names it ("UTF-8",
// "windows-1252"); empty when the page is taken as it is (GBK named in lower case, or no charset, or
// one the table does not know). For showing the user what a page was read as.
std::string PageEncodingOf(std::string_view bodyBytes);

}  // namespace http
