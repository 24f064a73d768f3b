#include "text/HtmlToText.h"

#include <gumbo.h>

#include <algorithm>
#include <vector>

#include "text/Cp936.h"
#include "text/HtmlInlineText.h"
#include "text/HtmlNesting.h"
#include "text/HtmlTextRenderer.h"
#include "text/InlineStyle.h"
#include "text/NumericReferences.h"
#include "text/Utf8Scan.h"

// The text is rendered the way a browser's innerText renders the parsed fragment: blocks and <br>
// break lines, whitespace collapses as in normal flow (kept inside <pre>), hidden elements give
// nothing: those never rendered, those hidden by their own attributes (sites hide a "www.example.com
// 原创" in a title so that copies carry it), the body of a closed <details>, and the fallback of
// media. gumbo parses and decodes character references; no script ever runs.

namespace text {
namespace {

enum class Layout { Inline, Hidden, Block, Paragraph, LineBreak, Cell, Preformatted };

Layout LayoutOf(const GumboElement& element) {
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML) return Layout::Inline;
    switch (element.tag) {
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_TITLE:
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_NOSCRIPT:
        case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_NOEMBED:
        case GUMBO_TAG_NOFRAMES:
        case GUMBO_TAG_TEXTAREA:
        case GUMBO_TAG_SELECT:
        case GUMBO_TAG_DATALIST:
        case GUMBO_TAG_META:
        case GUMBO_TAG_LINK:
        case GUMBO_TAG_BASE:
        case GUMBO_TAG_PARAM:
        case GUMBO_TAG_SOURCE:
        case GUMBO_TAG_TRACK:
        case GUMBO_TAG_INPUT:
        case GUMBO_TAG_RP:
        // What stands in for a video, a sound, an object or a drawing that cannot be shown.
        case GUMBO_TAG_VIDEO:
        case GUMBO_TAG_AUDIO:
        case GUMBO_TAG_OBJECT:
        case GUMBO_TAG_CANVAS:
            return Layout::Hidden;
        case GUMBO_TAG_P:
            return Layout::Paragraph;
        case GUMBO_TAG_BR:
            return Layout::LineBreak;
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
            return Layout::Cell;
        case GUMBO_TAG_PRE:
        case GUMBO_TAG_LISTING:
        case GUMBO_TAG_XMP:
        case GUMBO_TAG_PLAINTEXT:
            return Layout::Preformatted;
        case GUMBO_TAG_ADDRESS:
        case GUMBO_TAG_ARTICLE:
        case GUMBO_TAG_ASIDE:
        case GUMBO_TAG_BLOCKQUOTE:
        case GUMBO_TAG_CENTER:
        case GUMBO_TAG_DD:
        case GUMBO_TAG_DETAILS:
        case GUMBO_TAG_DIR:
        case GUMBO_TAG_DIV:
        case GUMBO_TAG_DL:
        case GUMBO_TAG_DT:
        case GUMBO_TAG_FIELDSET:
        case GUMBO_TAG_FIGCAPTION:
        case GUMBO_TAG_FIGURE:
        case GUMBO_TAG_FOOTER:
        case GUMBO_TAG_FORM:
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
        case GUMBO_TAG_HEADER:
        case GUMBO_TAG_HGROUP:
        case GUMBO_TAG_HR:
        case GUMBO_TAG_LEGEND:
        case GUMBO_TAG_LI:
        case GUMBO_TAG_MAIN:
        case GUMBO_TAG_MENU:
        case GUMBO_TAG_NAV:
        case GUMBO_TAG_OL:
        case GUMBO_TAG_SECTION:
        case GUMBO_TAG_SUMMARY:
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_UL:
        case GUMBO_TAG_BODY:
        case GUMBO_TAG_OPTION:
        case GUMBO_TAG_OPTGROUP:
            return Layout::Block;
        default:
            return Layout::Inline;
    }
}

// The `hidden` attribute and an inline display:none hide an element with all it holds.
bool IsHidden(const GumboElement& element) {
    if (gumbo_get_attribute(&element.attributes, "hidden")) return true;
    const GumboAttribute* style = gumbo_get_attribute(&element.attributes, "style");
    return style && detail::StyleHidesElement(style->value);
}

bool IsClosedDetails(const GumboElement& element) {
    return element.tag_namespace == GUMBO_NAMESPACE_HTML && element.tag == GUMBO_TAG_DETAILS &&
           !gumbo_get_attribute(&element.attributes, "open");
}

bool IsSummary(const GumboNode& node) {
    return node.type == GUMBO_NODE_ELEMENT && node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           node.v.element.tag == GUMBO_TAG_SUMMARY;
}

struct Frame {
    const GumboNode* node;
    unsigned nextChild;
    Layout layout;
    bool cellSeen = false;  // a cell of this row came already: the next one is set off by a tab
    // A closed <details> shows its first <summary> child and nothing else.
    bool closedDetails = false;
    bool summarySeen = false;
};

// Walks the tree with a stack of its own: a page may nest elements deeper than the call stack allows.
void Render(const GumboNode* root, detail::TextRenderer& renderer) {
    std::vector<Frame> stack{{root, 0, Layout::Inline, false}};
    int preformattedDepth = 0;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const GumboElement& element = frame.node->v.element;
        if (frame.nextChild == element.children.length) {
            if (frame.layout == Layout::Block) renderer.RequireBreaks(1);
            if (frame.layout == Layout::Cell) renderer.RequireBreaks(0);
            if (frame.layout == Layout::Paragraph) renderer.RequireBreaks(2);
            if (frame.layout == Layout::Preformatted) {
                renderer.RequireBreaks(1);
                --preformattedDepth;
            }
            stack.pop_back();
            continue;
        }
        const auto* child = static_cast<const GumboNode*>(element.children.data[frame.nextChild++]);
        if (frame.closedDetails) {
            if (frame.summarySeen || !IsSummary(*child)) continue;
            frame.summarySeen = true;
        }
        switch (child->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
            case GUMBO_NODE_CDATA:
                renderer.Text(child->v.text.text, preformattedDepth > 0);
                break;
            case GUMBO_NODE_ELEMENT: {
                const Layout layout = LayoutOf(child->v.element);
                if (layout == Layout::Hidden || IsHidden(child->v.element)) break;
                if (layout == Layout::LineBreak) {
                    renderer.LineBreak();
                    break;
                }
                if (layout == Layout::Block || layout == Layout::Preformatted) renderer.RequireBreaks(1);
                if (layout == Layout::Paragraph) renderer.RequireBreaks(2);
                if (layout == Layout::Cell) {
                    if (frame.cellSeen) renderer.CellSeparator();
                    frame.cellSeen = true;
                }
                if (layout == Layout::Preformatted) ++preformattedDepth;
                // `frame` is not used after this
                stack.push_back({child, 0, layout, false, IsClosedDetails(child->v.element), false});
                break;
            }
            default:  // comments, templates, the document
                break;
        }
    }
}

}  // namespace

namespace detail {

std::string ParsedFragmentText(std::string_view htmlFragment) {
    std::string utf8 = Cp936ToUtf8(UpToZero(htmlFragment));
    if (auto limited = LimitNesting(utf8)) utf8 = std::move(*limited);
    if (auto replaced = ReplaceReferencesBeyondUnicode(utf8)) utf8 = std::move(*replaced);
    TextRenderer renderer;
    GumboOptions options = kGumboDefaultOptions;
    options.fragment_context = GUMBO_TAG_BODY;
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, utf8.data(), utf8.size());
    if (!output) return std::string();
    if (output->root && output->root->type == GUMBO_NODE_ELEMENT) Render(output->root, renderer);
    gumbo_destroy_output(&options, output);
    return Utf8ToCp936(renderer.Take());
}

}  // namespace detail

std::string HtmlToText(std::string_view htmlFragment) {
    htmlFragment = detail::UpToZero(htmlFragment);
    // Most titles are plain text, perhaps with a common character reference or an inline element or
    // two: no parser needed.
    if (auto text = detail::InlineFragmentText(htmlFragment)) return std::move(*text);
    return detail::ParsedFragmentText(htmlFragment);
}

}  // namespace text
