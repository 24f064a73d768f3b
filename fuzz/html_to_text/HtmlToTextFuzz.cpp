// HtmlToText over any bytes: no crash, no hang, text out; and the quick bound on its text never says
// more than it shows.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "text/CharacterSize.h"
#include "text/HtmlTextBound.h"
#include "text/HtmlToText.h"

namespace {

std::size_t ShownCharacters(std::string_view shown) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < shown.size();) {
        const std::size_t size = text::CharacterSize(shown, i);
        if (size > 1 || static_cast<unsigned char>(shown[i]) > ' ') ++count;
        i += size;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html = fuzzsupport::AsText(data, size);
    const std::size_t shown = ShownCharacters(text::HtmlToText(html));
    for (const std::size_t wanted : {1, 8, 300})
        if (text::ShowsAtLeast(html, wanted) && shown < wanted) std::abort();
    return 0;
}
