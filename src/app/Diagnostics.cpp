/*
 * Replaces Qt's message handler with an empty one, so even a fatal message's text is lost, though
 * Qt still aborts.
 */
#include "app/Diagnostics.h"

#include <QtGlobal>

namespace app {
namespace {

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

bool DiagnosticsWanted() {
    return !qEnvironmentVariableIsEmpty(kDiagnosticsVariable);
}

void KeepDiagnosticsQuiet() {
    if (!DiagnosticsWanted()) qInstallMessageHandler(DropMessage);
}

}  // namespace app
