#pragma once
// Lines from standard input as they come, without blocking the browser's event loop.

#include <QObject>
#include <QSocketNotifier>
#include <string>

namespace render {

class RequestReader : public QObject {
    Q_OBJECT
public:
    explicit RequestReader(QObject* parent = nullptr);

signals:
    void lineRead(const std::string& line);
    // The program's end closed: no more requests come.
    void ended();

private:
    void ReadAvailable();

    QSocketNotifier notifier_;
    std::string pending_;
};

}  // namespace render
