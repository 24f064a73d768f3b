#include "collect/FetchArticleList.h"

#include <string>

#include "collect/CollectNames.h"
#include "http/SessionFetch.h"
#include "text/EventHook.h"
#include "text/HtmlToText.h"
#include "text/RegexObject.h"

namespace collect {

void FetchArticleList(form::ControlModel& model) {
    const std::string page = http::SessionFetch(model.Text(kListAddressBox));

    text::RegexObject titles;
    text::RegexObject addresses;
    titles.Create(model.Text(kTitlePatternBox), page);
    addresses.Create(model.Text(kAddressPatternBox), page);

    const int count = titles.MatchCount();
    for (int match = 1; match <= count; ++match) {
        // The row is filled as soon as it exists: events served below may add or remove other rows
        // (a second fill, "清空"), and the index returned here is only good until then.
        const int row = model.InsertRow(kArticleList, -1);
        if (row >= 0) {
            model.SetCellText(kArticleList, row, kNumberColumn, std::to_string(match - 1));
            model.SetCellText(kArticleList, row, kTitleColumn, text::HtmlToText(titles.SubMatch(match, 1)));
            model.SetCellText(kArticleList, row, kAddressColumn, addresses.SubMatch(match, 1));
        }
        text::ServeWindowEvents();
    }
}

}  // namespace collect
