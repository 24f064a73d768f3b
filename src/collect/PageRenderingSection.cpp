#include "collect/PageRenderingSection.h"

#include "settings/SettingCodings.h"

namespace collect {

const settings::SettingTable<PageRendering>& PageRenderingTable() {
    static const settings::SettingTable<PageRendering> table{
        .fields = {
            {"打开", &PageRendering::pages, settings::WordCoding<RenderedPages>{kRenderedPagesWords}},
            // A selector is kept as UTF-8, as the browser takes it.
            {"等待", &PageRendering::waitFor, settings::Utf8TextCoding{}},
            {"时限秒", &PageRendering::timeLimitSeconds,
             settings::WholeNumberCoding{.least = 1, .most = kLongestRenderSeconds}},
        }};
    return table;
}

}  // namespace collect
