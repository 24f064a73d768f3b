#include "collect/PublishQueue.h"

#include "collect/CollectNames.h"

namespace collect {
namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

void QueueCheckedArticles(form::ControlModel& model) {
    // Nothing serves window events while the queue is built, so the prefix cannot change in between;
    // it is read once rather than for every row.
    const std::string prefix =
        model.Checked(kCompleteAddressesCheck) ? model.Text(kAddressPrefixBox) : std::string();
    const int rows = model.RowCount(kArticleList);
    for (int row = 0; row < rows; ++row) {
        if (!model.RowChecked(kArticleList, row)) continue;
        std::string address = prefix + model.CellText(kArticleList, row, kAddressColumn);
        model.PrependText(kQueueBox, address.append(kCrLf));
        std::string title = model.CellText(kArticleList, row, kTitleColumn);
        model.PrependText(kQueuedTitlesBox, title.append(kCrLf));
    }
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
