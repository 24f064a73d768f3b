#pragma once

#include <string>
#include <string_view>

namespace text {

// The plain text a browser shows for an HTML fragment (cp936 in, cp936 out): markup removed,
// character references decoded, block elements and <br> as CR LF, whitespace collapsed,
// script/style/head not rendered, nor what innerText leaves out: elements with the hidden attribute
// or an inline display:none, the body of a closed <details>, the fallback of video, audio, object
// and canvas. No script runs.
std::string HtmlToText(std::string_view htmlFragment);

namespace detail {
// The same through the HTML parser, whatever the fragment holds: the quick ways must give its text.
std::string ParsedFragmentText(std::string_view htmlFragment);
}  // namespace detail

}  // namespace text
