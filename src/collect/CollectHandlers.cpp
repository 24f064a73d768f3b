#include "collect/CollectHandlers.h"

#include "collect/BatchPublisher.h"
#include "collect/CollectNames.h"
#include "collect/FetchArticleList.h"

namespace collect {

void InstallCollectHandlers(form::ControlModel& model, blog::BlogSession& session) {
    model.Connect(kFetchListButton, form::ControlEvent::Clicked, [&model] { FetchArticleList(model); });
    model.Connect(kPublishButton, form::ControlEvent::Clicked,
                  [&model, &session] { StartBatchPublishing(model, session); });
}

}  // namespace collect
