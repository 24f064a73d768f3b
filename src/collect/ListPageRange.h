#pragma once
// A list address may name several list pages with one range in braces: "list_{1-5}.html" gives
// pages 1 to 5, "{5-1}" counts down, "{2-10/2}" steps by two. A start written with leading zeros
// keeps its width ("{01-12}" gives 01 ... 12). An address without a range is the one page it names.

#include <string>
#include <string_view>
#include <vector>

namespace collect {

inline constexpr int kMostListPages = 1000;

struct ListPages {
    std::vector<std::string> addresses;  // in the order to fetch
    std::string refusal;                 // program text; when set, no address is given
    bool ranged = false;                 // the address held a range
};

ListPages ExpandListAddress(std::string_view address);

}  // namespace collect
