#include "text/HtmlElementRemoval.h"

#include <gumbo.h>

#include <algorithm>
#include <vector>

#include "text/HtmlNesting.h"

namespace text {
namespace {

struct Range {
    std::size_t from;
    std::size_t to;  // one past the last byte
};

enum class Removal { Keep, Whole, TagsOnly };

Removal RemovalOf(GumboTag tag, const RemovedElements& removed) {
    switch (tag) {
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_NOSCRIPT:
            return removed.scriptsAndStyles ? Removal::Whole : Removal::Keep;
        case GUMBO_TAG_IFRAME:
            return removed.iframes ? Removal::Whole : Removal::Keep;
        case GUMBO_TAG_FORM:
        case GUMBO_TAG_INPUT:
        case GUMBO_TAG_BUTTON:
        case GUMBO_TAG_SELECT:
        case GUMBO_TAG_TEXTAREA:
            return removed.forms ? Removal::Whole : Removal::Keep;
        case GUMBO_TAG_IMG:
            return removed.images ? Removal::Whole : Removal::Keep;
        case GUMBO_TAG_A:
            return removed.linkTags ? Removal::TagsOnly : Removal::Keep;
        default:
            return Removal::Keep;
    }
}

class RangeCollector {
public:
    RangeCollector(std::string_view html, const RemovedElements& removed) : html_(html), removed_(removed) {}

    void Visit(const GumboNode* node) {
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT) return;
        const GumboVector& children =
            node->type == GUMBO_NODE_ELEMENT ? node->v.element.children : node->v.document.children;
        if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboElement& element = node->v.element;
            const Removal removal = element.tag_namespace == GUMBO_NAMESPACE_HTML
                                        ? RemovalOf(element.tag, removed_)
                                        : Removal::Keep;
            // An element the parser made up (for a stray end tag, or to mend the tree) has no tags of
            // its own in the text, so nothing of it can be cut.
            const bool written = element.original_tag.length > 0 && InText(element.original_tag);
            if (removal == Removal::Whole && written) {
                AddWhole(element);
                return;
            }
            if (removal == Removal::TagsOnly && written) {
                Add(element.start_pos.offset, element.start_pos.offset + element.original_tag.length);
                if (element.original_end_tag.length > 0 && InText(element.original_end_tag))
                    Add(element.end_pos.offset, element.end_pos.offset + element.original_end_tag.length);
            }
        }
        for (unsigned i = 0; i < children.length; ++i) Visit(static_cast<const GumboNode*>(children.data[i]));
    }

    std::vector<Range> Take() { return std::move(ranges_); }

private:
    bool InText(const GumboStringPiece& piece) const {
        return piece.data >= html_.data() && piece.data + piece.length <= html_.data() + html_.size();
    }

    // From the start tag to the end of the end tag. Where the parser keeps no end tag (it drops the
    // one of <form>, and an element may be closed by what follows), to the end of what the element
    // holds, and a matching end tag written right there.
    void AddWhole(const GumboElement& element) {
        const std::size_t tagEnd = element.start_pos.offset + element.original_tag.length;
        if (element.tag == GUMBO_TAG_IMG || element.tag == GUMBO_TAG_INPUT) {
            Add(element.start_pos.offset, tagEnd);  // void: the tag is the element
            return;
        }
        std::size_t to = std::max(tagEnd, ContentEnd(element.children));
        if (element.original_end_tag.length > 0 && InText(element.original_end_tag)) {
            to = std::max(to, element.end_pos.offset + element.original_end_tag.length);
        } else {
            to = std::max(to, static_cast<std::size_t>(element.end_pos.offset));
            to += EndTagLengthAt(to, gumbo_normalized_tagname(element.tag));
        }
        Add(element.start_pos.offset, to);
    }

    std::size_t ContentEnd(const GumboVector& children) const {
        std::size_t end = 0;
        for (unsigned i = 0; i < children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) {
                const GumboElement& element = child->v.element;
                if (element.original_tag.length > 0 && InText(element.original_tag))
                    end = std::max(end, element.start_pos.offset + element.original_tag.length);
                if (element.original_end_tag.length > 0 && InText(element.original_end_tag))
                    end = std::max(end, element.end_pos.offset + element.original_end_tag.length);
                end = std::max(end, ContentEnd(element.children));
            } else if (InText(child->v.text.original_text)) {
                end = std::max(end, child->v.text.start_pos.offset + child->v.text.original_text.length);
            }
        }
        return end;
    }

    // The length of "</name>" (any case, blanks before ">") written at `at`; 0 when none is.
    std::size_t EndTagLengthAt(std::size_t at, std::string_view name) const {
        if (at + 2 + name.size() >= html_.size() || html_.compare(at, 2, "</") != 0) return 0;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char c = html_[at + 2 + i];
            if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != name[i]) return 0;
        }
        std::size_t end = at + 2 + name.size();
        while (end < html_.size() &&
               (html_[end] == ' ' || html_[end] == '\t' || html_[end] == '\r' || html_[end] == '\n'))
            ++end;
        return end < html_.size() && html_[end] == '>' ? end + 1 - at : 0;
    }

    void Add(std::size_t from, std::size_t to) {
        to = std::min(to, html_.size());
        if (from < to) ranges_.push_back({from, to});
    }

    std::string_view html_;
    const RemovedElements& removed_;
    std::vector<Range> ranges_;
};

// Whether a tag of a kind asked for may be in the text at all: most articles hold none, and the
// parse costs a hundred times the look. Bytes, not characters: "<" is never the second byte of a
// cp936 character.
bool MayHoldAny(std::string_view html, const RemovedElements& removed) {
    std::vector<std::string_view> names;
    if (removed.scriptsAndStyles) names.insert(names.end(), {"script", "style", "noscript"});
    if (removed.iframes) names.push_back("iframe");
    if (removed.forms) names.insert(names.end(), {"form", "input", "button", "select", "textarea"});
    if (removed.linkTags) names.push_back("a");
    if (removed.images) names.push_back("img");
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        for (std::string_view name : names) {
            if (at + 1 + name.size() > html.size()) continue;
            bool same = true;
            for (std::size_t i = 0; same && i < name.size(); ++i) {
                const char c = html[at + 1 + i];
                same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c) == name[i];
            }
            if (!same) continue;
            // The name must end there: "<a" is no "<abbr".
            const std::size_t after = at + 1 + name.size();
            if (after == html.size()) return true;
            const char next = html[after];
            if (next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\r' || next == '\n' ||
                next == '\f')
                return true;
        }
    }
    return false;
}

}  // namespace

std::string RemoveElements(std::string_view html, const RemovedElements& removed) {
    if (!removed.scriptsAndStyles && !removed.iframes && !removed.forms && !removed.linkTags &&
        !removed.images)
        return std::string(html);
    if (!MayHoldAny(html, removed) || detail::LimitNesting(html)) return std::string(html);
    // Parsed as the cp936 bytes they are: every byte of the markup is ASCII and never the second byte
    // of a cp936 character, so the positions the parser reports are byte positions of the fragment.
    // Those bytes are no UTF-8, and the parser would note an error for each: none is kept.
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
    RangeCollector collector(html, removed);
    collector.Visit(output->document);
    gumbo_destroy_output(&options, output);

    std::vector<Range> ranges = collector.Take();
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.from < b.from; });
    std::string result;
    result.reserve(html.size());
    std::size_t copied = 0;
    for (const Range& range : ranges) {
        if (range.to <= copied) continue;  // inside a range already cut (a tree the parser mended)
        const std::size_t from = std::max(range.from, copied);
        result.append(html.substr(copied, from - copied));
        copied = range.to;
    }
    result.append(html.substr(copied));
    return result;
}

}  // namespace text
