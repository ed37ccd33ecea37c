// The program on a private X server with the emulated receiver, unplugged and plugged in again
// while it runs, as a person does it (by signal): the "Dongle Disconnect!" box appears, closes
// itself when the receiver is back, and the battery is read again.

#include "support/runtool.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/types.h>

namespace {

const QString kProgram = QStringLiteral(MOUSECFG_BUILD_APP_DIR "/mousecfg");

// The program's mapped top-level windows, as "WxH" sizes. The first xwininfo run that failed is
// kept in `failed`, and from then on nothing is looked at.
QStringList viewableWindows(ToolRun& failed)
{
    QStringList sizes;
    if (!failed.ok())
        return sizes;
    const ToolRun children = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    if (!children.ok()) {
        failed = children;
        return sizes;
    }
    const QRegularExpression line(QStringLiteral("(0x[0-9a-f]+) \"[^\"]*\": \\(\"mousecfg\" \"mousecfg\"\\)\\s+(\\d+x\\d+)"));
    auto it = line.globalMatch(children.output);
    while (it.hasNext()) {
        const auto m = it.next();
        const ToolRun info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), m.captured(1)});
        if (!info.ok()) {
            failed = info;
            return sizes;
        }
        if (info.output.contains(QStringLiteral("Map State: IsViewable")))
            sizes << m.captured(2);
    }
    return sizes;
}

// Battery queries the emulated mouse received so far.
int batteryQueries(const QString& log)
{
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int n = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> bytes = line.split(' ');
        if (bytes.size() == 33 && bytes[3] == "48")
            ++n;
    }
    return n;
}

// Waits until the condition holds, at most ms; ends early once a tool failed.
bool waitFor(const std::function<bool()>& condition, int ms, const ToolRun& tools)
{
    for (int waited = 0; waited < ms && tools.ok(); waited += 200) {
        if (condition())
            return true;
        QTest::qWait(200);
    }
    return tools.ok() && condition();
}

}  // namespace

class TestReplugX11 : public QObject {
    Q_OBJECT

private slots:
    void unplugAndReplugTheReceiver();
};

void TestReplugX11::unplugAndReplugTheReceiver()
{
    QTemporaryDir config;
    QTemporaryDir runtime;
    QTemporaryDir files;
    QVERIFY(config.isValid() && runtime.isValid() && files.isValid());
    const QString log = files.filePath(QStringLiteral("reports.log"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MOUSECFG_EMULATE"), QStringLiteral("1"));
    env.insert(QStringLiteral("MOUSECFG_EMULATOR_LOG"), log);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QFileInfo(kProgram).path());
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(kProgram, QStringList());
    QVERIFY_RAN(waitStarted(p));
    const auto pid = static_cast<pid_t>(p.processId());

    ToolRun xwininfo;
    const QString main = QStringLiteral("999x640");
    bool seen = waitFor([&] { return viewableWindows(xwininfo) == QStringList{main}; }, 30000, xwininfo);
    QVERIFY_RAN(xwininfo);
    QVERIFY2(seen, "no window");
    QVERIFY2(waitFor([&] { return batteryQueries(log) > 0; }, 30000, xwininfo), "the battery is not read");

    // Unplugged: the notice comes up beside the window.
    QCOMPARE(::kill(pid, SIGUSR1), 0);
    QStringList shown;
    seen = waitFor([&] { return (shown = viewableWindows(xwininfo)).size() == 2; }, 30000, xwininfo);
    QVERIFY_RAN(xwininfo);
    QVERIFY2(seen, "no notice");
    QVERIFY(shown.contains(main));
    QTest::qWait(1000);  // the poll's own pass ends with the receiver gone
    const int before = batteryQueries(log);

    // Plugged in again: the notice closes itself, the window stays, the battery is read again.
    QCOMPARE(::kill(pid, SIGUSR1), 0);
    seen = waitFor([&] { return (shown = viewableWindows(xwininfo)) == QStringList{main}; }, 30000, xwininfo);
    QVERIFY_RAN(xwininfo);
    QVERIFY2(seen, qPrintable(shown.join(QLatin1Char(' '))));
    QVERIFY2(waitFor([&] { return batteryQueries(log) > before; }, 30000, xwininfo), "the battery is not read again");

    p.kill();
    QVERIFY(p.waitForFinished(10000));
}

QTEST_MAIN(TestReplugX11)
#include "tst_replugx11.moc"
