#pragma once
// The section "用浏览器打开页面" of a named configuration: which pages the embedded browser opens,
// what it waits for and how long a page may take (PageRendering).

#include "collect/PageRendering.h"
#include "rules/FieldSection.h"

namespace collect {

inline constexpr std::string_view kPageRenderingSection = "用浏览器打开页面";

const settings::SettingTable<PageRendering>& PageRenderingTable();

class PageRenderingSection : public rules::FieldSection<PageRendering> {
public:
    // Reads and writes `rendering`, which must outlive the section.
    explicit PageRenderingSection(PageRendering& rendering)
        : FieldSection(kPageRenderingSection, PageRenderingTable(), rendering) {}
};

}  // namespace collect
