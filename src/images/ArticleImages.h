#pragma once
// The images of an article's cut content (cp936 HTML) and their addresses, found with an HTML5
// parser so that an <img> inside a comment, a script or an attribute is not taken for one, and
// the byte positions of their attribute values, so that addresses are replaced without touching
// any other byte of the content.
//
// An image's address is its `src`, unless `src` is missing, empty or a placeholder while
// `data-src` or `data-original` (in that order) holds one: pages that load images lazily keep the
// real address there. A placeholder is what such pages put in `src` meanwhile: a data: URI,
// about:blank, or a file whose name lazy-loading scripts use for their stand-in (blank.gif,
// spacer.gif, pixel.gif, 1x1.gif, transparent.png, loading.gif, lazy.png, placeholder.png, grey.gif
// and the like; see kPlaceholderNames). An address written relative to the article ("pic.png",
// "/img/a.png", "//host/a.png") is resolved against the article's address, as the browser resolves
// it; only what resolves to http or https is taken.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace images {

// Where one attribute value lies in the content: its bytes without the quotes around them.
struct AttributeValueSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool quoted = true;
};

// A run of bytes of the content.
struct ContentSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

struct ArticleImage {
    // Absolute http or https address in program text, character references decoded.
    std::string address{};
    // Written relative to the article: on the blog, only `address` still finds the image.
    bool relative = false;
    // The values that hold this address (src and the lazy attributes that name the same one).
    std::vector<AttributeValueSpan> values{};
    // When the address came from a lazy attribute and src is missing or written without a value:
    // where ` src="…"` goes, right after the tag name, so that it is the first src and the one the
    // browser takes. npos otherwise (a placeholder value of src is among `values`).
    std::size_t srcInsertAt = std::string::npos;
    // The tag's srcset attribute with the blanks before it: a browser prefers its addresses (of the
    // source site) to src, so it goes when the image gets its new address.
    std::optional<ContentSpan> srcset{};
};

// Every <img> of the content with an http or https address, in content order; an image that
// appears twice is listed twice.
std::vector<ArticleImage> FindArticleImages(std::string_view content, std::string_view articleAddress);

// The content with every listed image whose address is a key of `newAddresses` pointing at the
// mapped address instead (written with HTML escapes) and without its srcset; all other bytes as
// they were.
std::string ReplaceImageAddresses(std::string_view content, const std::vector<ArticleImage>& images,
                                  const std::map<std::string, std::string>& newAddresses);

}  // namespace images
