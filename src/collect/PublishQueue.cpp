#include "collect/PublishQueue.h"

#include "collect/AddressCompletion.h"
#include "collect/CollectNames.h"
#include "rules/RuleBoxes.h"

namespace collect {
namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

void QueueCheckedArticles(form::ControlModel& model) {
    QueueCheckedArticles(model, rules::RuleInBoxes(model));
}

void QueueCheckedArticles(form::ControlModel& model, const rules::Rule& rule) {
    // The list is read in one call.
    const std::string prefix = CompletionPrefix(rule);
    const std::vector<form::ListRow> rows = model.Rows(kArticleList);
    // Each ticked row goes in front of the queue: the last one ends up first, as one prepend per row
    // leaves them, written in one prepend per box.
    std::string addresses;
    std::string titles;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!row->checked) continue;
        auto cell = [&](size_t column) {
            return column < row->cells.size() ? row->cells[column] : std::string();
        };
        addresses.append(CompletedAddress(prefix, cell(kAddressColumn))).append(kCrLf);
        titles.append(cell(kTitleColumn)).append(kCrLf);
    }
    if (addresses.empty()) return;
    model.PrependText(kQueueBox, addresses);
    model.PrependText(kQueuedTitlesBox, titles);
}

std::vector<std::string> SplitQueueText(std::string_view queueText) {
    std::vector<std::string> addresses;
    size_t from = 0;
    while (from < queueText.size()) {
        const size_t end = queueText.find(kCrLf, from);
        if (end == std::string_view::npos) {
            addresses.emplace_back(queueText.substr(from));
            break;
        }
        addresses.emplace_back(queueText.substr(from, end - from));
        from = end + kCrLf.size();
    }
    return addresses;
}

}  // namespace collect
