#include "collect/CollectHandlers.h"

#include "collect/BatchPublisher.h"
#include "collect/CollectNames.h"
#include "collect/FetchArticleList.h"
#include "collect/SourceRequests.h"

namespace collect {

void InstallCollectHandlers(form::ControlModel& model, blog::BlogSession& session, BatchRunSetup setup) {
    model.Connect(kFetchListButton, form::ControlEvent::Clicked, [&model, setup] {
        const BatchRunOptions options = setup ? setup() : BatchRunOptions{};
        const SourceRequests requests = SourceRequestsFor(options.settings, options.processing);
        FetchArticleList(
            model,
            {.extraHeaders = requests.pageHeaders, .proxy = requests.proxy, .rendering = options.rendering});
    });
    model.Connect(kPublishButton, form::ControlEvent::Clicked, [&model, &session, setup = std::move(setup)] {
        StartBatchPublishing(model, session, setup);
    });
}

}  // namespace collect
