// The real program started as a user starts it from a terminal: on a normal start it prints nothing,
// and with the diagnostics variable set it lets Qt's and the browser engine's messages through.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "app/Diagnostics.h"

namespace app {
namespace {

// Without a runtime folder Qt warns on every start, so there is always something to hold back.
QProcessEnvironment ProgramEnvironment(const QString& home, bool diagnostics) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.remove(QString::fromLatin1(kDiagnosticsVariable));
    if (diagnostics) environment.insert(QString::fromLatin1(kDiagnosticsVariable), QStringLiteral("1"));
    return environment;
}

// Runs the program until `enough` says its output suffices or the time is up, then ends it.
QByteArray RunProgram(const QProcessEnvironment& environment, int milliseconds,
                      const std::function<bool(const QByteArray&)>& enough) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QUILLMERE_PROGRAM), {});
    EXPECT_TRUE(program.waitForStarted(10000));
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds && program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        output += program.readAll();
        if (enough && enough(output)) break;
    }
    program.kill();
    program.waitForFinished(10000);
    return output + program.readAll();
}

TEST(QuietStartTest, PrintsNothingUnlessDiagnosticsAreAsked) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    // The browser engine reports its set-up once the write page's editor is being loaded.
    QElapsedTimer clock;
    clock.start();
    const QByteArray asked =
        RunProgram(ProgramEnvironment(home.path(), true), 120000, [](const QByteArray& out) {
            return out.contains("XDG_RUNTIME_DIR") && out.contains("qt.webenginecontext");
        });
    EXPECT_TRUE(asked.contains("XDG_RUNTIME_DIR")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("qt.webenginecontext")) << asked.toStdString();

    // Given twice the time the diagnostics took to appear, a normal start stays silent.
    const int waited = static_cast<int>(clock.elapsed()) * 2 + 2000;
    const QByteArray normal = RunProgram(ProgramEnvironment(home.path(), false), waited, {});
    EXPECT_EQ(normal.toStdString(), "");
}

}  // namespace
}  // namespace app
