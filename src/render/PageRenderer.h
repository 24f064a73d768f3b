#pragma once
// Renders one requested page after another in a page that stays, so the next page costs only its
// own loading. A page whose time limit passes has its renderer killed (a script in an endless loop
// never yields), and a page whose renderer ended is replaced, so the next request finds a fresh one.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rendering/RenderProtocol.h"

class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace render {

class PageRenderer : public QObject {
    Q_OBJECT
public:
    // `answer` gets each answer's head line and page bytes, in the order of the requests.
    using Answer = std::function<void(const std::string& bytes)>;
    PageRenderer(Answer answer, QObject* parent = nullptr);
    ~PageRenderer() override;

    void Take(const std::string& line);
    // Quits the application once the requests taken so far are answered.
    void QuitWhenDone();

private:
    void StartNext();
    void NewPage();
    void OnLoading(const QWebEngineLoadingInfo& info);
    void AwaitReady();
    void Poll();
    void Grab();
    void Finish(const rendering::AnswerHead& head, const QByteArray& page = {});
    void OnTerminated(int status, int exitCode);
    void OnTimeLimit();

    Answer answer_;
    QWebEngineProfile* profile_;
    std::unique_ptr<QWebEngineView> view_;
    QPointer<QWebEnginePage> page_;
    QTimer limit_;
    std::deque<std::string> queue_;
    std::optional<rendering::RenderRequest> current_;
    bool quitWhenDone_ = false;
    unsigned generation_ = 0;  // of the request in hand; late callbacks of earlier ones are ignored
};

}  // namespace render
