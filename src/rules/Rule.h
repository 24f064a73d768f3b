#pragma once
// A collection rule as a value: where the list page is and how its rows are found, how an article's
// title and content are cut out of its page, and how its relative image addresses are completed.
// Rule files and configurations load and save it, the batch and the rule tester read it once per
// run, and the window shows it in its boxes (RuleBoxes.h). Every text is program text (cp936), line
// ends as typed.

#include <string>

namespace rules {

struct Rule {
    std::string name{};  // the configuration it is saved as (编辑框10)
    // The list page (编辑框9) and the patterns of a row's title and address (编辑框8, 编辑框12).
    std::string listAddress{};
    std::string titlePattern{};
    std::string addressPattern{};
    // The article page's markers (编辑框1 to 编辑框4).
    std::string titleLeft{};
    std::string titleRight{};
    std::string contentLeft{};
    std::string contentRight{};
    // With completeAddresses (选择框2): the text between the replaced markers (编辑框23, 编辑框24)
    // becomes the prefix (编辑框14) followed by the text between the relative markers (编辑框21,
    // 编辑框22); the prefix also completes the list's relative addresses.
    bool completeAddresses = false;
    std::string addressPrefix{};
    std::string relativeImageLeft{};
    std::string relativeImageRight{};
    std::string replacedImageLeft{};
    std::string replacedImageRight{};

    friend bool operator==(const Rule&, const Rule&) = default;
};

}  // namespace rules
