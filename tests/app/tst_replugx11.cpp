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

// The program's mapped top-level windows, as "WxH" sizes.
QStringList viewableWindows()
{
    QStringList sizes;
    const QString children = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    const QRegularExpression line(QStringLiteral("(0x[0-9a-f]+) \"[^\"]*\": \\(\"mousecfg\" \"mousecfg\"\\)\\s+(\\d+x\\d+)"));
    auto it = line.globalMatch(children);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), m.captured(1)});
        if (info.contains(QStringLiteral("Map State: IsViewable")))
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

bool waitFor(const std::function<bool()>& condition, int ms)
{
    for (int waited = 0; waited < ms; waited += 200) {
        if (condition())
            return true;
        QTest::qWait(200);
    }
    return condition();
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
    QVERIFY(p.waitForStarted());
    const auto pid = static_cast<pid_t>(p.processId());

    const QString main = QStringLiteral("999x640");
    QVERIFY2(waitFor([&] { return viewableWindows() == QStringList{main}; }, 30000), "no window");
    QVERIFY2(waitFor([&] { return batteryQueries(log) > 0; }, 30000), "the battery is not read");

    // Unplugged: the notice comes up beside the window.
    QCOMPARE(::kill(pid, SIGUSR1), 0);
    QStringList shown;
    QVERIFY2(waitFor([&] { return (shown = viewableWindows()).size() == 2; }, 30000), "no notice");
    QVERIFY(shown.contains(main));
    QTest::qWait(1000);  // the poll's own pass ends with the receiver gone
    const int before = batteryQueries(log);

    // Plugged in again: the notice closes itself, the window stays, the battery is read again.
    QCOMPARE(::kill(pid, SIGUSR1), 0);
    QVERIFY2(waitFor([&] { return viewableWindows() == QStringList{main}; }, 30000),
             qPrintable(viewableWindows().join(QLatin1Char(' '))));
    QVERIFY2(waitFor([&] { return batteryQueries(log) > before; }, 30000), "the battery is not read again");

    p.kill();
    QVERIFY(p.waitForFinished(10000));
}

QTEST_MAIN(TestReplugX11)
#include "tst_replugx11.moc"
