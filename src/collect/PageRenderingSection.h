#pragma once
// The section "用浏览器打开页面" of a named configuration: which pages the embedded browser opens,
// what it waits for and how long a page may take (PageRendering).

#include "collect/PageRendering.h"
#include "rules/ConfigurationSection.h"

namespace collect {

inline constexpr std::string_view kPageRenderingSection = "用浏览器打开页面";

class PageRenderingSection : public rules::ConfigurationSection {
public:
    // Reads and writes `rendering`, which must outlive the section.
    explicit PageRenderingSection(PageRendering& rendering) : rendering_(rendering) {}

    std::string_view SectionNameUtf8() const override { return kPageRenderingSection; }
    std::vector<std::pair<std::string, std::string>> SavedValues() const override;
    // A missing key or a value that does not read gives that option's default.
    void LoadValues(const rules::StoredValue& stored) override;
    void Reset() override { rendering_ = {}; }

private:
    PageRendering& rendering_;
};

}  // namespace collect
