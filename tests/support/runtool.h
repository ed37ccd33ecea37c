#pragma once
// Outside programs in tests (xwininfo, xdotool, xrdb, Xvfb, a shell, the program itself): one road
// to start them, wait for them and say what went wrong, so that a program that is missing, crashes
// or hangs fails the test at once with its name, instead of reading as an empty answer that a later
// check trips over.
//
//   QVERIFY_RAN(runTool("xrdb", {"-remove"}));          // fails the test function when it did not run
//   const ToolRun tree = runTool("xwininfo", {"-root", "-tree"});
//   QVERIFY_RAN(tree);                                   // then tree.output is what it printed
//
//   process.start(program, args);                        // a program the test keeps running
//   QVERIFY_RAN(waitStarted(process));
//
// A program that ran to its end counts as run whatever its exit code (xdotool search ends with 1
// when it finds nothing); callers that care look at exitCode. Helpers that are no test function
// return the ToolRun, or the first one that failed, for the test function to check.

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtTest>

// What became of one outside program. failure is empty when it started (and, where the caller
// waited for its end, ended by itself in time); else a sentence that names the program.
struct [[nodiscard]] ToolRun {
    QString output;  // what it printed on standard output (runTool)
    QString errors;  // what it printed on standard error (runTool)
    int exitCode = 0;
    QString failure;

    bool ok() const { return failure.isEmpty(); }
};

// Fails the calling test function with the run's failure, once; the run is evaluated once.
#define QVERIFY_RAN(run)                                                   \
    do {                                                                   \
        const ToolRun mousecfgToolRun = (run);                             \
        QVERIFY2(mousecfgToolRun.ok(), qPrintable(mousecfgToolRun.failure)); \
    } while (false)

// Why `program` could not be started: missing (not on PATH, or no such file), or the system's reason.
inline QString startFailureText(const QString& program, const QString& reason)
{
    const bool onPath = !program.contains(QLatin1Char('/'));
    if (onPath && QStandardPaths::findExecutable(program).isEmpty())
        return program + QStringLiteral(" is missing: it is not installed or not on PATH "
                                        "(bash scripts/deps.sh installs what the tests run)");
    if (!onPath && !QFileInfo::exists(program))
        return program + QStringLiteral(" is missing: no such file (is the build complete?)");
    return program + QStringLiteral(" cannot be started: ") + reason;
}

// Waits until a process the caller started is running.
inline ToolRun waitStarted(QProcess& process, int timeoutMs = 30000)
{
    ToolRun run;
    if (!process.waitForStarted(timeoutMs)) {
        run.failure = process.error() == QProcess::FailedToStart
            ? startFailureText(process.program(), process.errorString())
            : process.program() + QStringLiteral(" did not start within %1 s").arg(timeoutMs / 1000.0);
    }
    return run;
}

// Waits until a started process has ended by itself; one that crashes or is still running after
// timeoutMs (it is killed then) is a failure. The output is left to the caller to read.
inline ToolRun waitFinished(QProcess& process, int timeoutMs)
{
    ToolRun run;
    const QString name = QFileInfo(process.program()).fileName();
    if (!process.waitForFinished(timeoutMs)) {
        if (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart) {
            run.failure = startFailureText(process.program(), process.errorString());
            return run;
        }
        run.failure = name + QStringLiteral(" did not end within %1 s").arg(timeoutMs / 1000.0);
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        run.failure = name + QStringLiteral(" crashed: ") + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    return run;
}

// Runs a command-line tool to its end, at most timeoutMs, with `input` on its standard input, and
// gives what it printed; a failure also quotes what it printed on standard error.
inline ToolRun runTool(const QString& program, const QStringList& args, const QByteArray& input = {},
                       int timeoutMs = 20000)
{
    QProcess p;
    p.start(program, args);
    ToolRun run = waitStarted(p);
    if (!run.ok())
        return run;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    run = waitFinished(p, timeoutMs);
    run.output = QString::fromLocal8Bit(p.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(p.readAllStandardError());
    if (!run.ok() && !run.errors.trimmed().isEmpty())
        run.failure += QStringLiteral("; it said: ") + run.errors.trimmed();
    return run;
}
