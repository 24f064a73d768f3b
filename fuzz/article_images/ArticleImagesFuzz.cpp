// The images of any content, and every address replaced: no crash, no hang, and without a new
// address the content comes back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <map>

#include "FuzzSupport.h"
#include "images/ArticleImages.h"
#include "images/ImageKind.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(fuzzsupport::AsText(data, size));
    images::DetectImageKind(content);
    const std::vector<images::ArticleImage> found =
        images::FindArticleImages(content, "https://src.example/a.html");
    if (images::ReplaceImageAddresses(content, found, {}) != content) std::abort();
    std::map<std::string, std::string> everywhere;
    for (const images::ArticleImage& image : found)
        everywhere[image.address] = "http://blog.example/u/x.png?a&b";
    images::ReplaceImageAddresses(content, found, everywhere);
    return 0;
}
