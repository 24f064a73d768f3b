/*
 * Turns queued request lines into rendered pages, one at a time, on one browser page. StartNext
 * takes a line and loads its address, OnLoading reacts to the result, AwaitReady waits as the
 * request asks, Grab reads the document, and Finish answers and posts StartNext again. A passed
 * time limit or an ended renderer also goes through Finish, after which the page is replaced.
 * Callbacks arrive through the event loop and may be late, so they compare generation_ before they
 * touch current_.
 */
#include "render/PageRenderer.h"

#include <signal.h>

#include <QCoreApplication>
#include <QNetworkCookie>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>

namespace render {
namespace {

using rendering::AnswerHead;
using rendering::RenderOutcome;

// A window's size rather than the 0×0 of a page without one: lazy loaders wait to be seen.
constexpr int kPageWidth = 1280;
constexpr int kPageHeight = 900;
constexpr int kPollMs = 50;

// A page that stays quiet: its console lines would reach the program's error stream.
class QuietPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

QString JsString(const std::string& utf8) {
    QString quoted = "\"";
    for (const QChar c : QString::fromStdString(utf8)) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c.unicode() < 0x20 || c == QChar(0x2028) || c == QChar(0x2029)) {
            quoted += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Nine digits at most keep std::stoi within an int. A longer number counts as a selector, which
// querySelector rejects, so the request ends as BadRequest.
bool AllDigits(const std::string& text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "a=1; b=2" as cookies of the page's host.
void SetCookies(QWebEngineCookieStore& store, const std::string& cookieText, const QUrl& address) {
    for (const QString& pair : QString::fromStdString(cookieText).split(';', Qt::SkipEmptyParts)) {
        // The first equals sign divides name from value, so "t=x=y" gives t the value "x=y"; a
        // pair without a name is skipped.
        const qsizetype equals = pair.indexOf('=');
        if (equals <= 0) continue;
        QNetworkCookie cookie(pair.left(equals).trimmed().toUtf8(), pair.mid(equals + 1).trimmed().toUtf8());
        cookie.setDomain(address.host());
        cookie.setPath("/");
        store.setCookie(cookie, address);
    }
}

}  // namespace

PageRenderer::PageRenderer(Answer answer, QObject* parent)
    : QObject(parent), answer_(std::move(answer)), profile_(new QWebEngineProfile(this)) {
    profile_->setHttpAcceptLanguage("zh-CN,zh;q=0.9");
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, &PageRenderer::OnTimeLimit);
    NewPage();
}

// Left to QObject, the children would go in the order they were added, the profile first, so the
// page is deleted by hand here.
PageRenderer::~PageRenderer() {
    // The page goes before its profile.
    view_.reset();
    delete page_;
}

void PageRenderer::NewPage() {
    // The old page may be the one whose signal is being handled, so it is deleted later, from the
    // event loop.
    if (page_) page_->deleteLater();
    page_ = new QuietPage(profile_, this);
    if (!view_) {
        view_ = std::make_unique<QWebEngineView>();
        view_->resize(kPageWidth, kPageHeight);
    }
    view_->setPage(page_);
    view_->show();
    connect(page_, &QWebEnginePage::loadingChanged, this, &PageRenderer::OnLoading);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this, page = page_.data()](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                // A page replaced after its time limit ends late; the request in hand is not its.
                if (page == page_) OnTerminated(static_cast<int>(status), exitCode);
            });
}

// While a page is in hand the line only waits; the StartNext that Finish posts picks it up.
void PageRenderer::Take(const std::string& line) {
    queue_.push_back(line);
    if (!current_) StartNext();
}

void PageRenderer::QuitWhenDone() {
    quitWhenDone_ = true;
    if (!current_ && queue_.empty()) QCoreApplication::quit();
}

void PageRenderer::StartNext() {
    if (quitWhenDone_ && !current_ && queue_.empty()) return QCoreApplication::quit();
    // An unusable line is answered at once and the loop goes on to the next; a usable one sets
    // current_, which ends the loop.
    while (!current_ && !queue_.empty()) {
        const std::string line = queue_.front();
        queue_.pop_front();
        std::optional<rendering::RenderRequest> request = rendering::ParseRequestLine(line);
        const QUrl address = request ? QUrl(QString::fromStdString(request->address)) : QUrl();
        if (!request || !address.isValid() || (address.scheme() != "http" && address.scheme() != "https")) {
            answer_(
                rendering::AnswerLine({.outcome = RenderOutcome::BadRequest, .detail = "no http address"}));
            continue;
        }
        current_ = std::move(request);
        ++generation_;
        // One limit covers loading, waiting and grabbing together.
        limit_.start(current_->timeLimitMs);
        if (!current_->userAgent.empty())
            profile_->setHttpUserAgent(QString::fromStdString(current_->userAgent));
        SetCookies(*profile_->cookieStore(), current_->cookie, address);
        QWebEngineHttpRequest http(address);
        if (!current_->referer.empty())
            http.setHeader("Referer", QByteArray::fromStdString(current_->referer));
        page_->load(http);
    }
}

void PageRenderer::OnLoading(const QWebEngineLoadingInfo& info) {
    if (!current_ || sender() != page_) return;
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        AwaitReady();
    } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        // Only an HTTP error has a status to report, such as 404; a failure below HTTP, such as an
        // unknown host, reports 0.
        const bool http = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
        Finish({.outcome = RenderOutcome::LoadFailed,
                .httpStatus = http ? info.errorCode() : 0,
                .detail = info.errorString().toStdString()});
    }
}

// An empty waitFor grabs at once, "1500" grabs after 1.5 seconds, and other text is a selector
// polled until it matches.
void PageRenderer::AwaitReady() {
    const std::string& waitFor = current_->waitFor;
    if (waitFor.empty()) return Grab();
    if (AllDigits(waitFor)) {
        QTimer::singleShot(std::stoi(waitFor), this, [this, generation = generation_] {
            if (generation == generation_ && current_) Grab();
        });
        return;
    }
    Poll();
}

void PageRenderer::Poll() {
    const QString script = "(function(){try{return document.querySelector(" + JsString(current_->waitFor) +
                           ")!==null;}"
                           "catch(e){return 'bad';}})()";
    // The script yields true, false or "bad", the last when querySelector throws on the selector.
    // A selector that never matches is polled until the time limit ends the request.
    page_->runJavaScript(script, [this, generation = generation_](const QVariant& found) {
        if (generation != generation_ || !current_) return;
        if (found.toString() == "bad")
            return Finish(
                {.outcome = RenderOutcome::BadRequest, .detail = "the wait selector does not read"});
        if (found.toBool()) return Grab();
        // The pause starts after the answer to the last check, so checks do not pile up on a slow
        // page.
        QTimer::singleShot(kPollMs, this, [this, generation] {
            if (generation == generation_ && current_) Poll();
        });
    });
}

void PageRenderer::Grab() {
    page_->runJavaScript("document.documentElement ? document.documentElement.outerHTML : ''",
                         [this, generation = generation_](const QVariant& html) {
                             if (generation != generation_ || !current_) return;
                             Finish({.outcome = RenderOutcome::Rendered}, html.toString().toUtf8());
                         });
}

void PageRenderer::Finish(const AnswerHead& head, const QByteArray& page) {
    AnswerHead sent = head;
    // The length counts UTF-8 bytes, not characters, because the reader cuts the page out of the
    // stream by it.
    sent.length = static_cast<std::size_t>(page.size());
    answer_(rendering::AnswerLine(sent) + page.toStdString());
    limit_.stop();
    current_.reset();
    ++generation_;
    // Leaves the finished page before the next request loads, so its scripts stop.
    if (page_) page_->triggerAction(QWebEnginePage::Stop);
    // Posted rather than called, so that OnTerminated and OnTimeLimit can put in a new page after
    // Finish returns and before the next request loads.
    QTimer::singleShot(0, this, &PageRenderer::StartNext);
}

void PageRenderer::OnTerminated(int status, int exitCode) {
    // A renderer may also end between requests; then nothing is answered and only the page is
    // replaced.
    const bool inHand = current_.has_value();
    if (inHand)
        Finish({.outcome = RenderOutcome::Crashed,
                .detail = "renderer ended: status " + std::to_string(status) + ", exit " +
                          std::to_string(exitCode)});
    NewPage();
}

void PageRenderer::OnTimeLimit() {
    if (!current_) return;
    // A renderer stuck in a script ignores a stop; only its end frees the page.
    const qint64 renderer = page_ ? page_->renderProcessPid() : 0;
    Finish({.outcome = RenderOutcome::TimedOut, .detail = "time limit passed"});
    // A pid of 0 must not reach kill(), which would signal the helper's own process group.
    if (renderer > 0) kill(static_cast<pid_t>(renderer), SIGKILL);
    // Once page_ is another page, the killed renderer's late termination signal no longer matches
    // it and cannot fail the next request.
    NewPage();
}

}  // namespace render
