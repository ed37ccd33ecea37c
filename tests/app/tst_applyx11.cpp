// The program driven as a person drives it, on a private X server with the emulated mouse:
// clicks on the laid-out Apply, SAVE and LOAD buttons and Qt's own file dialog, typed with the
// keyboard. What the emulated mouse then holds must be what the configuration says.
//
// The program is a separate process, so the test waits on what it can see: the emulated mouse's
// state dump (the tables committed, the status rounds of the poll) and the windows on the screen.
// Every wait is bounded; a slow machine makes the test slower, not red.

#include "support/foldercopy.h"
#include "support/runtool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kProgram = QStringLiteral(MOUSECFG_BUILD_APP_DIR "/mousecfg");
const QString kShippedConfigs = QStringLiteral(MOUSECFG_BUILD_APP_DIR "/Configs");
// The longest the program may take for one thing the test waits on.
constexpr int kWaitMs = 60000;

ToolRun xdotool(const QStringList& args)
{
    ToolRun run = runTool(QStringLiteral("xdotool"), args);
    run.output = run.output.trimmed();
    return run;
}

// The product's top-level window as its id and its place on the screen.
struct Window {
    QString id;
    int x = 0;
    int y = 0;
};

ToolRun productWindow(Window& window)
{
    const ToolRun tree = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    const QRegularExpression line(
        QStringLiteral("(0x[0-9a-f]+) \"VELDRAKE2\".*\\s\\d+x\\d+\\+(\\d+)\\+(\\d+)\\s"));
    const auto m = line.match(tree.output);
    window = m.hasMatch() ? Window{m.captured(1), m.captured(2).toInt(), m.captured(3).toInt()} : Window{};
    return tree;
}

// Whether the busy dialog, a 128 x 128 top-level window of the program, is on the screen.
ToolRun busyDialogShown(bool& shown)
{
    shown = false;
    const ToolRun children = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    const QRegularExpression line(
        QStringLiteral("(0x[0-9a-f]+) \"[^\"]*\": \\(\"mousecfg\" \"mousecfg\"\\)\\s+128x128\\+"));
    auto it = line.globalMatch(children.output);
    while (it.hasNext()) {
        const ToolRun info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), it.next().captured(1)});
        if (!info.ok())
            return info;
        shown = shown || info.output.contains(QStringLiteral("Map State: IsViewable"));
    }
    return children;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "key=value" of one section of the emulated mouse's state dump.
QString stateValue(const QString& state, const QString& section, const QString& key)
{
    const int at = state.indexOf(QLatin1Char('[') + section + QLatin1Char(']'));
    if (at < 0)
        return QString();
    const QRegularExpression re(QStringLiteral("\\n") + key + QStringLiteral("=([^\\n]*)"));
    const auto m = re.match(state, at);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

class TestApplyX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void applyWritesTheConfiguration();
    void saveThenLoad();

private:
    QString profileDir() const { return m_userConfigs + QStringLiteral("/Profile/"); }
    QString state() const;
    int stateNumber(const char* section, const char* key) const;
    // Waits until each of the four tables of the state dump has been committed `commits` times.
    bool waitForCommits(int commits);
    // Waits until the program is idle again: the emulated mouse has seen `rounds` status rounds
    // (the poll's first round after the start or an apply) and the busy dialog is off the screen.
    ToolRun waitForIdle(int rounds);
    ToolRun clickAt(int x, int y);
    // Waits for Qt's file dialog of that caption, then types the path and confirms it.
    ToolRun answerFileDialog(const QString& caption, const QString& path);

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QTemporaryDir m_work;
    QString m_userConfigs;
    QString m_statePath;
    QProcess m_program;
    Window m_window;
};

void TestApplyX11::initTestCase()
{
    QVERIFY(QFile::exists(kProgram));
    QVERIFY(m_home.isValid() && m_runtime.isValid() && m_work.isValid());
    // The user's configuration: the shipped one, each slot with a polling rate of its own.
    m_userConfigs = m_home.path() + QStringLiteral("/mousecfg/Configs");
    QVERIFY(copyFolder(kShippedConfigs, m_userConfigs));
    const int rates[5] = {8, 4, 2, 1, 4};
    for (int i = 0; i < 5; ++i) {
        QSettings p(profileDir() + QStringLiteral("Profile %1.prof").arg(i + 1), QSettings::IniFormat);
        p.setValue(QStringLiteral("PROFILE/pollrate"), rates[i]);
    }
    {
        QSettings c(m_userConfigs + QStringLiteral("/Config.ini"), QSettings::IniFormat);
        c.setValue(QStringLiteral("Config/LiftHigh"), 1);
    }
    m_statePath = m_work.filePath(QStringLiteral("mouse.state"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MOUSECFG_EMULATE"), QStringLiteral("1"));
    env.insert(QStringLiteral("MOUSECFG_EMULATOR_STATE"), m_statePath);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    m_program.setProcessEnvironment(env);
    m_program.setWorkingDirectory(QFileInfo(kProgram).path());
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(kProgram, QStringList());
    QVERIFY_RAN(waitStarted(m_program));
    // A separate process: its window can only be watched for.
    for (int waited = 0; waited < kWaitMs && m_window.id.isEmpty(); waited += 100) {
        QTest::qWait(100);
        QVERIFY_RAN(productWindow(m_window));
    }
    QVERIFY2(!m_window.id.isEmpty(), "no window");
    // The first status round of the start is over before anything is clicked.
    QVERIFY_RAN(waitForIdle(1));
}

void TestApplyX11::cleanupTestCase()
{
    m_program.kill();
    m_program.waitForFinished(10000);
}

QString TestApplyX11::state() const
{
    QFile f(m_statePath);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int TestApplyX11::stateNumber(const char* section, const char* key) const
{
    return stateValue(state(), QLatin1String(section), QLatin1String(key)).toInt();
}

bool TestApplyX11::waitForCommits(int commits)
{
    for (int waited = 0; waited < kWaitMs; waited += 100) {
        const QString s = state();
        bool all = true;
        for (const char* table : {"settings", "dpi", "buttons", "lighting"})
            all = all && stateValue(s, QLatin1String(table), QStringLiteral("commits")).toInt() >= commits;
        if (all)
            return true;
        QTest::qWait(100);
    }
    return false;
}

ToolRun TestApplyX11::waitForIdle(int rounds)
{
    bool busy = true;
    for (int waited = 0; waited < kWaitMs; waited += 100) {
        if (stateNumber("status", "rounds") >= rounds) {
            const ToolRun run = busyDialogShown(busy);
            if (!run.ok() || !busy)
                return run;
        }
        QTest::qWait(100);
    }
    ToolRun late;
    late.failure = QStringLiteral("the program is not idle after %1 s: %2 of %3 status rounds, busy dialog %4\n%5")
                       .arg(kWaitMs / 1000)
                       .arg(stateNumber("status", "rounds"))
                       .arg(rounds)
                       .arg(busy ? QStringLiteral("shown") : QStringLiteral("gone"))
                       .arg(state());
    return late;
}

ToolRun TestApplyX11::clickAt(int x, int y)
{
    const ToolRun move =
        xdotool({QStringLiteral("mousemove"), QString::number(m_window.x + x), QString::number(m_window.y + y)});
    if (!move.ok())
        return move;
    QTest::qWait(200);
    return xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

ToolRun TestApplyX11::answerFileDialog(const QString& caption, const QString& path)
{
    const QStringList search{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                             QLatin1Char('^') + caption + QLatin1Char('$')};
    QString dialog;
    for (int waited = 0; waited < kWaitMs && dialog.isEmpty(); waited += 100) {
        QTest::qWait(100);
        const ToolRun found = xdotool(search);
        if (!found.ok())
            return found;
        dialog = found.output.section(QLatin1Char('\n'), 0, 0);
    }
    ToolRun run;
    if (dialog.isEmpty()) {
        run.failure = QStringLiteral("no file dialog \"%1\"").arg(caption);
        return run;
    }
    // Without a window manager the keyboard follows the pointer: it rests on the dialog. The
    // file-name field has the focus: what it holds is replaced. Each step with the pause after it.
    const QList<QPair<QStringList, int>> steps{
        {{QStringLiteral("mousemove"), QStringLiteral("--window"), dialog, QStringLiteral("20"), QStringLiteral("20")}, 0},
        {{QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog}, 300},
        {{QStringLiteral("key"), QStringLiteral("--window"), dialog, QStringLiteral("ctrl+a")}, 0},
        {{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), path}, 200},
        {{QStringLiteral("key"), QStringLiteral("Return")}, 0}};
    for (const auto& step : steps) {
        run = xdotool(step.first);
        if (!run.ok())
            return run;
        if (step.second > 0)
            QTest::qWait(step.second);
    }
    for (int waited = 0; waited < kWaitMs; waited += 100) {
        QTest::qWait(100);
        const ToolRun found = xdotool(search);
        if (!found.ok() || found.output.isEmpty())
            return found;
    }
    run.failure = QStringLiteral("the file dialog \"%1\" stayed open").arg(caption);
    return run;
}

void TestApplyX11::applyWritesTheConfiguration()
{
    const int rounds = stateNumber("status", "rounds");
    // Apply, in the bottom bar (597, 588, 76 x 30 at 96 DPI).
    QVERIFY_RAN(clickAt(597 + 38, 588 + 15));
    QVERIFY2(waitForCommits(1), qPrintable(state()));
    QVERIFY_RAN(waitForIdle(rounds + 1));
    const QString s = state();
    // The stored configuration asks for a full write: every table went out (waitForCommits).
    QCOMPARE(stateValue(s, QStringLiteral("settings"), QStringLiteral("poll_rates")), QStringLiteral("8 4 2 1 4"));
    QCOMPARE(stateValue(s, QStringLiteral("settings"), QStringLiteral("lift_high")), QStringLiteral("1"));
    // And what the files now hold is what the mouse holds.
    QSettings c(m_userConfigs + QStringLiteral("/Config.ini"), QSettings::IniFormat);
    QCOMPARE(c.value(QStringLiteral("Config/Diff")).toInt(), 0);
    QCOMPARE(stateValue(s, QStringLiteral("control"), QStringLiteral("profile")),
             c.value(QStringLiteral("Config/ProfileID")).toString());
}

void TestApplyX11::saveThenLoad()
{
    // SAVE (518, 588): the configuration into a file chosen in the dialog.
    const QString file = m_work.filePath(QStringLiteral("mine.conf"));
    QVERIFY_RAN(clickAt(518 + 38, 588 + 15));
    QVERIFY_RAN(answerFileDialog(QStringLiteral("Save Config File"), file));
    // The stamp is written first, the configuration after it (five profiles of over 8,000 keys: a
    // program built with ThreadSanitizer takes many seconds over them).
    for (int waited = 0; waited < kWaitMs && !readAll(file).contains("[PROFILE_4]"); waited += 100)
        QTest::qWait(100);
    QTest::qWait(300);
    QVERIFY(readAll(file).contains("[PROFILE_4]"));
    {
        QSettings conf(file, QSettings::IniFormat);
        QCOMPARE(conf.value(QStringLiteral("MouseName/Name")).toString(), QStringLiteral("VELDRAKE2"));
        QCOMPARE(conf.value(QStringLiteral("PROFILE_1/pollrate")).toInt(), 4);
        // Edited as another user of the mouse would have it.
        const int rates[5] = {1, 2, 4, 8, 2};
        for (int i = 0; i < 5; ++i)
            conf.setValue(QStringLiteral("PROFILE_%1/pollrate").arg(i), rates[i]);
        conf.setValue(QStringLiteral("Config/LiftHigh"), 2);
    }
    const int before = stateNumber("lighting", "commits");
    const int rounds = stateNumber("status", "rounds");
    // LOAD (439, 588): the edited file goes to the mouse.
    QVERIFY_RAN(clickAt(439 + 38, 588 + 15));
    QVERIFY_RAN(answerFileDialog(QStringLiteral("Load Config File"), file));
    QVERIFY2(waitForCommits(before + 1), qPrintable(state()));
    QVERIFY_RAN(waitForIdle(rounds + 1));
    const QString s = state();
    QCOMPARE(stateValue(s, QStringLiteral("settings"), QStringLiteral("poll_rates")), QStringLiteral("1 2 4 8 2"));
    QCOMPARE(stateValue(s, QStringLiteral("settings"), QStringLiteral("lift_high")), QStringLiteral("2"));
    // Everything imported was written, not only what differed (waitForCommits).
    // The slots' files now hold the imported rates.
    QSettings p(profileDir() + QStringLiteral("Profile 4.prof"), QSettings::IniFormat);
    QCOMPARE(p.value(QStringLiteral("PROFILE/pollrate")).toInt(), 8);
}

// A GUI application, so that the test holds a connection to the X server.
QTEST_MAIN(TestApplyX11)
#include "tst_applyx11.moc"
