// Start-up benchmark: compares the program's start with the start of a bare Qt Widgets window of
// the same size (startup_bare, next to this program) on the same X server and in the same Qt
// environment.
//
// It starts each of them once to warm the caches (the program's run gives the window's size),
// then `--runs N` times (5 by default) each, turning which goes first, each start in a fresh
// per-user directory and after a pause that lets the previous start's end settle. Every start
// reports the time from its process start (the kernel's start time, so loading the program and
// its libraries counts) to its window's first paint, and the resident memory then. The last line
// holds the medians:
//
//   startup window_ms=<ms> rss_mb=<MB> bare_ms=<ms> bare_mb=<MB> ratio_ms=<..> ratio_mb=<..>
//
// `--floors` also starts the bare window with one line of text, and with that text on the
// program's background picture, as often, and prints their medians on a line before the last:
//
//   floors text_ms=<ms> text_mb=<MB> text_picture_ms=<ms> text_picture_mb=<MB>
//
// `startup_bench --once` is one start of the program itself (application object, single
// instance, the main window against the emulated mouse unless MOUSECFG_EMULATE says otherwise),
// which prints `program window_ms=<ms> rss_mb=<MB> width=<px> height=<px>`.

#include "app/mousecfgwidget.h"
#include "app/startup.h"
#include "benchmarks/firstpaint.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int runOnce(int argc, char** argv)
{
    startupbench::FirstPaint watcher;
    QSize size;
    const int rc = runMousecfg(argc, argv, [&watcher, &size](MousecfgWidget& window) {
        window.installEventFilter(&watcher);
        size = window.size();
    });
    if (!watcher.done) {
        std::fprintf(stderr, "startup_bench: the window was never shown (exit code %d)\n", rc);
        return 1;
    }
    std::printf("program window_ms=%.0f rss_mb=%.1f width=%d height=%d\n", watcher.windowMs, watcher.rssMb,
                size.width(), size.height());
    return 0;
}

struct Start {
    bool ok = false;
    double ms = 0;
    double mb = 0;
    int width = 0;
    int height = 0;
};

// How long each start waits for the system to settle from the one before. Started back to back,
// a start overlaps what the end of the previous process leaves to the kernel and the X server
// (its memory given back, its windows and shared pictures freed): both programs then take some
// 40 to 50 ms longer, which says nothing about either of them.
constexpr unsigned long kSettleMs = 300;

// Starts one program in a fresh per-user world and reads its report.
Start startOne(const QString& program, const QStringList& args)
{
    QThread::msleep(kSettleMs);
    Start result;
    QTemporaryDir config;
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "startup_bench: %s did not report\n", qPrintable(program));
        process.kill();
        process.waitForFinished();
        return result;
    }
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const auto field = [&out](const char* name) {
        const QRegularExpression re(QStringLiteral("\\b%1=([0-9.]+)").arg(QLatin1String(name)));
        const QRegularExpressionMatch m = re.match(out);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    result.ms = field("window_ms");
    result.mb = field("rss_mb");
    result.width = int(field("width"));
    result.height = int(field("height"));
    result.ok = result.ms >= 0 && result.mb >= 0;
    if (result.ok)
        std::printf("%s", qPrintable(out));
    std::fflush(stdout);
    return result;
}

// One of the programs the benchmark starts, and what its starts reported.
struct Subject {
    QString program;
    QStringList args;
    std::vector<double> ms;
    std::vector<double> mb;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--once") == 0)
        return runOnce(argc, argv);

    // The environment the program sets for itself, for both programs.
    prepareQtEnvironment();
    if (qEnvironmentVariableIsEmpty("MOUSECFG_EMULATE"))
        qputenv("MOUSECFG_EMULATE", "1");
    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = QCoreApplication::arguments();
    const int at = args.indexOf(QStringLiteral("--runs"));
    if (at > 0)
        runs = qMax(1, args.value(at + 1).toInt());
    const bool floors = args.contains(QStringLiteral("--floors"));

    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_bare");

    // Warm-up: the program's start gives the window's size.
    const Start first = startOne(self, {QStringLiteral("--once")});
    if (!first.ok || first.width <= 0 || first.height <= 0)
        return 1;
    const QStringList size{QString::number(first.width), QString::number(first.height)};
    std::vector<Subject> subjects{{self, {QStringLiteral("--once")}, {}, {}}, {bare, size, {}, {}}};
    if (floors) {
        // The bare window with a line of text, and with that text on the program's background.
        const QString background = QCoreApplication::applicationDirPath() + QStringLiteral("/skin/cfgMainback.png");
        subjects.push_back({bare, size + QStringList{QStringLiteral("--text")}, {}, {}});
        subjects.push_back(
            {bare, size + QStringList{QStringLiteral("--text"), QStringLiteral("--picture"), background}, {}, {}});
    }
    for (size_t s = 1; s < subjects.size(); ++s) {
        if (!startOne(subjects[s].program, subjects[s].args).ok)
            return 1;
    }

    // Each run starts every program once; which goes first turns from run to run.
    for (int i = 0; i < runs; ++i) {
        for (size_t k = 0; k < subjects.size(); ++k) {
            Subject& subject = subjects[(i + k) % subjects.size()];
            const Start start = startOne(subject.program, subject.args);
            if (!start.ok)
                return 1;
            subject.ms.push_back(start.ms);
            subject.mb.push_back(start.mb);
        }
    }
    const double windowMs = median(subjects[0].ms);
    const double rssMb = median(subjects[0].mb);
    const double floorMs = median(subjects[1].ms);
    const double floorMb = median(subjects[1].mb);
    if (floors) {
        std::printf("floors text_ms=%.0f text_mb=%.1f text_picture_ms=%.0f text_picture_mb=%.1f\n",
                    median(subjects[2].ms), median(subjects[2].mb), median(subjects[3].ms),
                    median(subjects[3].mb));
    }
    std::printf("startup window_ms=%.0f rss_mb=%.1f bare_ms=%.0f bare_mb=%.1f ratio_ms=%.2f ratio_mb=%.2f\n",
                windowMs, rssMb, floorMs, floorMb, windowMs / floorMs, rssMb / floorMb);
    return 0;
}
