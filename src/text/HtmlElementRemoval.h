#pragma once
// Taking kinds of element out of an HTML fragment (cp936) without touching any other byte: the
// parser only says where each element's tags lie, and those byte ranges are cut from the text as it
// came. Re-serialising the parsed tree would rewrite quoting, entities and whitespace everywhere.

#include <string>
#include <string_view>

namespace text {

struct RemovedElements {
    bool scriptsAndStyles = false;  // <script>, <style>, <noscript> with what they hold
    bool iframes = false;           // <iframe> with its fallback
    bool forms = false;             // <form> with its fields, and fields outside a form
    bool linkTags = false;          // the <a> start and end tags; the link's text stays
    bool images = false;            // <img>
};

// The fragment without the elements named. A fragment nested deeper than browsers nest comes back
// unchanged: the parser's work on it grows with the square of its depth.
std::string RemoveElements(std::string_view html, const RemovedElements& removed);

}  // namespace text
