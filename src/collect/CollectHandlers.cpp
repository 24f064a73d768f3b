/*
 * Ties two button clicks to the list fetch and the batch start; the setup is called at each click,
 * so both use the settings of that moment.
 */
#include "collect/CollectHandlers.h"

#include "collect/BatchPublisher.h"
#include "collect/CollectNames.h"
#include "collect/FetchArticleList.h"

namespace collect {

void InstallCollectHandlers(form::ControlModel& model, blog::BlogSession& session, BatchRunSetup setup) {
    // Captures a copy of the setup, because the second handler moves it away.
    model.Connect(kFetchListButton, form::ControlEvent::Clicked, [&model, setup] {
        FetchArticleList(model, {.extraHeaders = setup ? UserAgentHeader(setup().settings) : std::string()});
    });
    model.Connect(kPublishButton, form::ControlEvent::Clicked, [&model, &session, setup = std::move(setup)] {
        StartBatchPublishing(model, session, setup);
    });
}

}  // namespace collect
