// Start-up benchmark: runs the program's own start-up (application object, single instance, the
// main window against the emulated mouse unless MOUSECFG_EMULATE says otherwise) in a fresh
// per-user configuration, waits until the window has painted for the first time and prints, as
// its last line,
//
//   startup window_ms=<milliseconds from process start to the window shown> rss_mb=<resident MB>
//
// Process start is the kernel's start time of this process, so the time includes loading the
// program and its libraries.

#include "app/mousecfgwidget.h"
#include "app/startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since this process started, from its start time in /proc (clock ticks since
// boot) and the boot-time clock.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields.at(19).toDouble();  // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Reports on the window's first paint and ends the event loop.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            m_windowMs = msSinceProcessStart();
            m_rssMb = residentMb();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    bool m_done = false;
    double m_windowMs = -1;
    double m_rssMb = -1;
};

}  // namespace

int main(int argc, char** argv)
{
    // A fresh per-user world, so that a running instance does not stop the benchmark and the
    // first-run seeding is part of what is measured.
    QTemporaryDir config;
    QTemporaryDir runtime;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("MOUSECFG_EMULATE"))
        qputenv("MOUSECFG_EMULATE", "1");

    FirstPaint watcher;
    const int rc = runMousecfg(argc, argv, [&watcher](MousecfgWidget& window) {
        window.installEventFilter(&watcher);
        // Without a device the window appears after its 200 ms notice timer.
    });
    if (!watcher.m_done) {
        std::fprintf(stderr, "startup_bench: the window was never shown (exit code %d)\n", rc);
        return 1;
    }
    std::printf("startup window_ms=%.0f rss_mb=%.1f\n", watcher.m_windowMs, watcher.m_rssMb);
    return 0;
}
