/*
 * Reads standard input once per notifier signal and emits each complete line, keeping the
 * unfinished rest for the next chunk.
 */
#include "render/RequestReader.h"

#include <unistd.h>

#include <cerrno>

namespace render {

RequestReader::RequestReader(QObject* parent)
    : QObject(parent), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, &RequestReader::ReadAvailable);
}

void RequestReader::ReadAvailable() {
    char chunk[16384];
    const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got <= 0) {
        // At its end the descriptor stays readable, so an enabled notifier would fire again and
        // again.
        notifier_.setEnabled(false);
        emit ended();
        return;
    }
    pending_.append(chunk, static_cast<std::size_t>(got));
    std::size_t end;
    while ((end = pending_.find('\n')) != std::string::npos) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        emit lineRead(line);
    }
}

}  // namespace render
