#pragma once
// Publishing the queued articles in one run on a worker thread of its own. The worker touches the
// window only through the control model (each call carried out on the window thread) and the blog
// only through the session, both of which live until the process ends; it owns nothing the window
// thread destroys, so closing the window ends the process with the worker still running.

#include <string>
#include <string_view>

#include "blog/BlogSession.h"
#include "blog/PostArticle.h"
#include "form/ControlModel.h"

namespace collect {

// The click of 按钮1: disables 按钮1 at once (a second click cannot start a second run), queues the
// ticked rows, brings the publishing page forward and starts BatchPublisher on a detached thread.
// Returns without waiting. Does nothing while a run is in progress (按钮1 disabled); with no ticked row
// and an empty queue it starts nothing and says so.
void StartBatchPublishing(form::ControlModel& model, blog::BlogSession& session);

// One run: every address of the queue in 编辑框6, read once, fetched, cut, published, and logged on
// top of 编辑框5. Each handled address leaves the top of the queue (and its title the top of 编辑框13);
// an address the run has already saved is skipped. 按钮1 is enabled again after the last log line.
// Runs on the worker thread.
void BatchPublisher(form::ControlModel& model, blog::BlogSession& session);

// One queued address from fetch to log line; whether the blog saved it and why not. Nothing is posted
// for a page that could not be fetched, is empty, or whose markers cut out no title or no content.
blog::PublishOutcome PublishQueuedArticle(form::ControlModel& model, blog::BlogSession& session,
                                          std::string_view address);

// "成功：" for a saved article, otherwise "失败：", then the address, the reason of a failure in
// full-width parentheses when one is known, and CR LF, in program text.
std::string LogLine(const blog::PublishOutcome& outcome, std::string_view address);

// "跳过：", the address, the reason (program text) in full-width parentheses and CR LF.
std::string SkipLine(std::string_view address, std::string_view reason);

}  // namespace collect
