#include "app/FirstPaint.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace app {
namespace {

// Ends the loop after the first paint of the watched widget; the toolkit puts the painted pixels on
// the screen before the loop looks at its end.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QEventLoop& loop) : loop_(loop) {}
    bool painted = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            loop_.quit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

}  // namespace

bool ServeEventsUntilPainted(QWidget& window, std::chrono::milliseconds limit) {
    QEventLoop loop;
    PaintWatch watch(loop);
    window.installEventFilter(&watch);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    window.removeEventFilter(&watch);
    return watch.painted;
}

}  // namespace app
