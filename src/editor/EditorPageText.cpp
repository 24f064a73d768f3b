#include "editor/EditorPageText.h"

#include "text/Cp936.h"

namespace editor {
namespace {

// Labels of the hidden newline-mode select.
constexpr std::string_view kBrNewlineLabel = "BR换行";
constexpr std::string_view kPNewlineLabel = "P换行";

// The select switches the newline mode by creating the editor anew; firing it once at once creates the
// editor with the first option, "br". `editor` is global so the program can read the content back.
constexpr std::string_view kHeadStart =
    "<!DOCTYPE html>\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<meta charset=\"utf-8\" />\r\n"
    "<style>*{margin:0; padding:0;}textarea {display: block;}</style>\r\n";
constexpr std::string_view kEditorScript =
    "<script>\r\n"
    "var editor;\r\n"
    "KindEditor.ready(function(K) {\r\n"
    "\tK('select[name=newlineTag]').change(function() {\r\n"
    "\t\tif (editor) {\r\n"
    "\t\t\teditor.remove();\r\n"
    "\t\t\teditor = null;\r\n"
    "\t\t}\r\n"
    "\t\teditor = K.create('textarea[name=\"content\"]', {\r\n"
    "\t\t\tnewlineTag : K(this).val()\r\n"
    "\t\t});\r\n"
    "\t});\r\n"
    "\tK('select[name=newlineTag]').change();\r\n"
    "});\r\n"
    "</script>\r\n"
    "</head>\r\n";

std::string BodyText() {
    std::string body =
        "<body>\r\n"
        "<form>\r\n"
        "<select name=\"newlineTag\" style=\"display:none\">\r\n"
        "<option value=\"br\" selected=\"selected\">";
    body += text::Utf8ToCp936(kBrNewlineLabel);
    body += "</option>\r\n<option value=\"p\">";
    body += text::Utf8ToCp936(kPNewlineLabel);
    body +=
        "</option>\r\n"
        "</select>\r\n"
        "<textarea id=\"textarea\" name=\"content\"></textarea>\r\n"
        "</form>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    return body;
}

}  // namespace

std::string EditorPageText(std::string_view assetBase) {
    std::string page(kHeadStart);
    const std::string base(assetBase);
    page += "<link rel=\"stylesheet\" href=\"" + base + "/ke4/themes/default/default.css\" />\r\n";
    page += "<script charset=\"utf-8\" src=\"" + base + "/ke4/kindeditor-min.js\"></script>\r\n";
    page += "<script charset=\"utf-8\" src=\"" + base + "/ke4/lang/zh-CN.js\"></script>\r\n";
    page += kEditorScript;
    page += BodyText();
    return page;
}

}  // namespace editor
