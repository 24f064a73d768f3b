#pragma once
// The publishing queue in 编辑框6 (and the titles beside it in 编辑框13): built from the ticked rows
// of the article list, read back as a list of addresses by the batch publisher.

#include <string>
#include <string_view>
#include <vector>

#include "form/ControlModel.h"
#include "rules/Rule.h"

namespace collect {

// Puts every ticked row of the article list in front of the queue, first row first, so the queue
// lists them in reverse list order followed by what it held before. Each address is completed as the
// rule says (AddressCompletion.h). The row's title goes in front of 编辑框13
// likewise. Each line is inserted at the start of its box, never by setting the whole text again, so queuing
// stays linear however long the queue grows. Runs on the window thread.
void QueueCheckedArticles(form::ControlModel& model, const rules::Rule& rule);
// The same with the rule the window shows.
void QueueCheckedArticles(form::ControlModel& model);

// The queue text split at every CR LF. An empty piece is an empty address; a CR LF at the very end
// gives no piece of its own, and an empty text gives no address at all. A lone CR or LF is part of
// its address.
std::vector<std::string> SplitQueueText(std::string_view queueText);

}  // namespace collect
