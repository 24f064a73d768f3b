#include "images/ArticleImages.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <optional>

#include "http/AddressResolution.h"
#include "text/Cp936.h"
#include "text/HtmlEscape.h"

namespace images {
namespace {

// The lazy-loading attributes, in the order they are asked.
constexpr std::array<const char*, 2> kLazyAttributes = {"data-src", "data-original"};

// File names that lazy-loading scripts and page builders put in src until the real image loads.
constexpr std::array<std::string_view, 22> kPlaceholderNames = {
    "blank.gif",       "blank.png",       "spacer.gif",      "pixel.gif", "pixel.png", "1x1.gif",
    "1x1.png",         "transparent.gif", "transparent.png", "clear.gif", "grey.gif",  "gray.gif",
    "loading.gif",     "loading.png",     "loading.svg",     "lazy.gif",  "lazy.png",  "lazyload.gif",
    "placeholder.gif", "placeholder.png", "placeholder.jpg", "none.gif"};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

bool IsUrlBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// As a browser reads an address from an attribute: blanks around it dropped, tabs and line breaks
// inside it removed.
std::string CleanAddress(std::string_view value) {
    while (!value.empty() && IsUrlBlank(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsUrlBlank(value.back())) value.remove_suffix(1);
    std::string clean;
    for (char c : value)
        if (c != '\t' && c != '\n' && c != '\r') clean += c;
    return clean;
}

bool IsPlaceholder(std::string_view address) {
    if (address.empty() || StartsWithNoCase(address, "data:") || StartsWithNoCase(address, "about:blank"))
        return true;
    std::string_view path = address.substr(0, address.find_first_of("?#"));
    std::string name(
        path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
    std::transform(name.begin(), name.end(), name.begin(), Lower);
    return std::find(kPlaceholderNames.begin(), kPlaceholderNames.end(), name) != kPlaceholderNames.end();
}

// The value of an attribute as written (program text, quotes included when it has them) with its
// character references decoded, by the same parser that read the content.
std::string DecodeAttribute(std::string_view written) {
    const std::string fragment = "<img a=" + text::Cp936ToUtf8(written) + ">";
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, fragment.data(), fragment.size());
    std::string decoded;
    std::vector<const GumboNode*> pending = {output->root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT) continue;
        if (node->v.element.tag == GUMBO_TAG_IMG) {
            if (const GumboAttribute* a = gumbo_get_attribute(&node->v.element.attributes, "a"))
                decoded = text::Utf8ToCp936(a->value);
            break;
        }
        for (unsigned i = 0; i < node->v.element.children.length; ++i)
            pending.push_back(static_cast<const GumboNode*>(node->v.element.children.data[i]));
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return decoded;
}

class ImageCollector {
public:
    ImageCollector(std::string_view content, std::string_view articleAddress)
        : content_(content), articleAddress_(articleAddress) {}

    void Visit(const GumboNode* node) {
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) return;
        const GumboElement& element = node->v.element;
        if (element.tag == GUMBO_TAG_IMG && element.tag_namespace == GUMBO_NAMESPACE_HTML) Collect(element);
        for (unsigned i = 0; i < element.children.length; ++i)
            Visit(static_cast<const GumboNode*>(element.children.data[i]));
    }

    std::vector<ArticleImage> Take() { return std::move(images_); }

private:
    struct Value {
        AttributeValueSpan span;
        std::string address;  // cleaned, not yet resolved
    };

    bool InContent(const char* data, std::size_t length) const {
        return data >= content_.data() && length <= content_.size() &&
               static_cast<std::size_t>(data - content_.data()) <= content_.size() - length;
    }

    // The attribute's value and where it lies; nullopt when the tag has no such attribute or it
    // has no value written.
    std::optional<Value> ValueOf(const GumboElement& element, const char* name) const {
        const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
        if (attribute == nullptr) return std::nullopt;
        const GumboStringPiece& written = attribute->original_value;
        // Written without a value, the attribute's "value as written" is its name.
        if (written.length == 0 || written.data == attribute->original_name.data ||
            !InContent(written.data, written.length))
            return std::nullopt;
        const std::string_view raw(written.data, written.length);
        Value value;
        value.span.offset = static_cast<std::size_t>(written.data - content_.data());
        value.span.length = raw.size();
        value.span.quoted =
            raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front();
        if (value.span.quoted) {
            value.span.offset += 1;
            value.span.length -= 2;
        }
        value.address = CleanAddress(DecodeAttribute(raw));
        return value;
    }

    void Collect(const GumboElement& element) {
        if (element.original_tag.length == 0 ||
            !InContent(element.original_tag.data, element.original_tag.length))
            return;
        const std::optional<Value> src = ValueOf(element, "src");
        // Each attribute is decoded once; the choice and the collection below both use it.
        std::array<std::optional<Value>, std::size(kLazyAttributes)> lazyValues;
        for (std::size_t i = 0; i < lazyValues.size(); ++i)
            lazyValues[i] = ValueOf(element, kLazyAttributes[i]);
        std::optional<Value> chosen = src;
        if (!src || IsPlaceholder(src->address)) {
            for (const std::optional<Value>& candidate : lazyValues) {
                if (candidate && !IsPlaceholder(candidate->address)) {
                    chosen = candidate;
                    break;
                }
            }
        }
        if (!chosen) return;
        const std::optional<std::string> address = http::ResolveAddress(articleAddress_, chosen->address);
        if (!address) return;

        ArticleImage image{.address = *address, .relative = *address != chosen->address};
        // A written src either is the address or holds the placeholder that the lazy one stands for.
        if (src) image.values.push_back(src->span);
        for (const std::optional<Value>& value : lazyValues) {
            if (value && http::ResolveAddress(articleAddress_, value->address) == address)
                image.values.push_back(value->span);
        }
        if (!src) image.srcInsertAt = TagNameEnd(element);
        image.srcset = WholeAttribute(element, "srcset");
        images_.push_back(std::move(image));
    }

    // The attribute from the blanks before its name to the end of its value.
    std::optional<ContentSpan> WholeAttribute(const GumboElement& element, const char* name) const {
        const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
        if (attribute == nullptr) return std::nullopt;
        const GumboStringPiece& written = attribute->original_value;
        const GumboStringPiece& named = attribute->original_name;
        if (!InContent(named.data, named.length) || !InContent(written.data, written.length))
            return std::nullopt;
        const std::size_t tagStart = static_cast<std::size_t>(element.original_tag.data - content_.data());
        std::size_t start = static_cast<std::size_t>(named.data - content_.data());
        const std::size_t end = std::max(
            start + named.length, static_cast<std::size_t>(written.data - content_.data()) + written.length);
        while (start > tagStart + 1 && IsUrlBlank(content_[start - 1])) --start;
        return ContentSpan{start, end - start};
    }

    // The position just after "<img" (or however the tag name was written).
    std::size_t TagNameEnd(const GumboElement& element) const {
        std::size_t at = static_cast<std::size_t>(element.original_tag.data - content_.data()) + 1;
        while (at < content_.size() && ((Lower(content_[at]) >= 'a' && Lower(content_[at]) <= 'z') ||
                                        (content_[at] >= '0' && content_[at] <= '9')))
            ++at;
        return at;
    }

    std::string_view content_;
    std::string_view articleAddress_;
    std::vector<ArticleImage> images_;
};

struct Edit {
    std::size_t offset;
    std::size_t length;
    std::string text;
};

}  // namespace

std::vector<ArticleImage> FindArticleImages(std::string_view content, std::string_view articleAddress) {
    // Parsed as the cp936 bytes they are: every byte the markup is made of is ASCII and never the
    // second byte of a cp936 character, so tags and attributes are found where they are and every
    // position the parser reports is a byte position of the content.
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, content.data(), content.size());
    ImageCollector collector(content, articleAddress);
    collector.Visit(output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return collector.Take();
}

std::string ReplaceImageAddresses(std::string_view content, const std::vector<ArticleImage>& images,
                                  const std::map<std::string, std::string>& newAddresses) {
    std::vector<Edit> edits;
    for (const ArticleImage& image : images) {
        const auto found = newAddresses.find(image.address);
        if (found == newAddresses.end()) continue;
        const std::string escaped = text::EscapeHtml(found->second);
        for (const AttributeValueSpan& span : image.values)
            edits.push_back({span.offset, span.length, span.quoted ? escaped : "\"" + escaped + "\""});
        if (image.srcset) edits.push_back({image.srcset->offset, image.srcset->length, {}});
        if (image.srcInsertAt != std::string::npos)
            edits.push_back({image.srcInsertAt, 0, " src=\"" + escaped + "\""});
    }
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.offset < b.offset; });
    std::string result;
    result.reserve(content.size());
    std::size_t from = 0;
    for (const Edit& edit : edits) {
        if (edit.offset < from || edit.offset + edit.length > content.size()) continue;
        result.append(content.substr(from, edit.offset - from)).append(edit.text);
        from = edit.offset + edit.length;
    }
    result.append(content.substr(from));
    return result;
}

}  // namespace images
