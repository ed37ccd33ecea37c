// The program started as a person starts it, on a private X server with the emulated mouse: the
// window's size, place and shape at two DPIs, a start that prints nothing, and the single instance.

#include "support/runtool.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kProgram = QStringLiteral(MOUSECFG_BUILD_APP_DIR "/mousecfg");

// The top-level windows titled like the product, as "ID WxH+X+Y" strings.
ToolRun productWindows(QStringList& found)
{
    found.clear();
    const ToolRun tree = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    const QRegularExpression line(
        QStringLiteral("(0x[0-9a-f]+) \"VELDRAKE2\".*\\s(\\d+x\\d+\\+\\d+\\+\\d+)\\s"));
    auto it = line.globalMatch(tree.output);
    while (it.hasNext()) {
        const auto m = it.next();
        found << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    return tree;
}

}  // namespace

class TestStartX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowAndSingleInstance();
    void windowAt144Dpi();

private:
    // Starts the program; its standard error is kept for the test when asked, else passed on.
    ToolRun start(QProcess& p, bool keepErrors = false);
    // The first product window once there is one ("ID WxH+X+Y"); empty when none came.
    ToolRun waitForWindow(QString& window);
    // Until no product window is left, or 10 s have passed.
    ToolRun waitForNoWindow();

    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
};

void TestStartX11::initTestCase()
{
    QVERIFY(QFile::exists(kProgram));
    QVERIFY(m_config.isValid() && m_runtime.isValid());
}

ToolRun TestStartX11::start(QProcess& p, bool keepErrors)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MOUSECFG_EMULATE"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));  // must not count
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QFileInfo(kProgram).path());
    p.setProcessChannelMode(keepErrors ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    p.start(kProgram, QStringList());
    return waitStarted(p);
}

ToolRun TestStartX11::waitForWindow(QString& window)
{
    QStringList windows;
    // The program is a separate process: its window can only be watched for.
    for (int i = 0; i < 200; ++i) {
        QTest::qWait(100);
        const ToolRun run = productWindows(windows);
        if (!run.ok() || !windows.isEmpty()) {
            window = windows.value(0);
            return run;
        }
    }
    window.clear();
    return ToolRun();
}

ToolRun TestStartX11::waitForNoWindow()
{
    QStringList windows;
    for (int i = 0; i < 100; ++i) {
        const ToolRun run = productWindows(windows);
        if (!run.ok() || windows.isEmpty())
            return run;
        QTest::qWait(100);
    }
    return ToolRun();
}

void TestStartX11::windowAndSingleInstance()
{
    QProcess first;
    QVERIFY_RAN(start(first, true));
    QString window;
    QVERIFY_RAN(waitForWindow(window));
    QVERIFY2(!window.isEmpty(), "no window");
    // A normal start prints nothing.
    QCOMPARE(QString::fromLocal8Bit(first.readAllStandardError()), QString());
    // 96 DPI: 999 x 640, centred on the 1920 x 1200 screen.
    QCOMPARE(window.section(QLatin1Char(' '), 1), QStringLiteral("999x640+460+280"));
    // The outline is cut by the background's alpha: the shape is smaller than the window.
    const ToolRun shape = runTool(QStringLiteral("xwininfo"),
                                  {QStringLiteral("-shape"), QStringLiteral("-id"),
                                   window.section(QLatin1Char(' '), 0, 0)});
    QVERIFY_RAN(shape);
    const QRegularExpression extents(QStringLiteral("Window shape extents:\\s+(\\d+)x(\\d+)"));
    const auto m = extents.match(shape.output);
    QVERIFY2(m.hasMatch(), qPrintable(shape.output));
    QVERIFY(m.captured(1).toInt() < 999);

    // A second start ends with 1, shows no window and says why.
    QProcess second;
    QVERIFY_RAN(start(second, true));
    QVERIFY_RAN(waitFinished(second, 30000));
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(second.readAllStandardError()),
             QStringLiteral("mousecfg: The program is already running.\n"));
    QStringList windows;
    QVERIFY_RAN(productWindows(windows));
    QCOMPARE(windows.size(), 1);

    // Once the first is killed, a new start succeeds.
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY_RAN(waitForNoWindow());
    QProcess third;
    QVERIFY_RAN(start(third));
    QVERIFY_RAN(waitForWindow(window));
    QVERIFY(!window.isEmpty());
    third.kill();
    QVERIFY(third.waitForFinished(10000));
    QVERIFY_RAN(waitForNoWindow());
}

void TestStartX11::windowAt144Dpi()
{
    QVERIFY_RAN(runTool(QStringLiteral("xrdb"), {QStringLiteral("-merge")}, "Xft.dpi: 144\n"));
    QProcess p;
    QVERIFY_RAN(start(p));
    QString window;
    QVERIFY_RAN(waitForWindow(window));
    QVERIFY_RAN(runTool(QStringLiteral("xrdb"), {QStringLiteral("-remove")}));
    QCOMPARE(window.section(QLatin1Char(' '), 1), QStringLiteral("1498x960+211+120"));
    p.kill();
    QVERIFY(p.waitForFinished(10000));
}

// A GUI application, so that the test holds a connection to the X server: the server keeps its
// resources (Xft.dpi) only while a client is connected.
QTEST_MAIN(TestStartX11)
#include "tst_startx11.moc"
