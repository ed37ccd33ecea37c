// The recorder of the macro page, fed through the keyboard hook's injection seam on a test clock:
// the key of a hook record (the Alt rule, right Alt), delays in the three modes, auto-repeat, the
// row limits, START and STOP with and without a macro, the macro STOP saves into, the key row
// editor taking keys from the hook, and no key in the log.

#include "macropagefixture.h"

#include "macro/macrorecorder.h"
#include "platform/clock.h"
#include "platform/desktopkeys.h"
#include "platform/keyboardhook.h"
#include "storage/keycodes.h"
#include "widgets/mivolabel.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QWindow>

namespace {

constexpr quint32 kA = 0x1E, kB = 0x30, kHome = 0x47, kAlt = 0x38;

int usageOf(int code)
{
    int usage = 0;
    scanCodeToHidUsage(code, usage);
    return usage;
}

void hookKey(quint32 scanCode, quint32 flags, bool rightAlt = false)
{
    KeyHookRecord record;
    record.scanCode = scanCode;
    record.flags = flags;
    record.rightAlt = rightAlt;
    KeyboardHook::injectForTest(record);
}

// Plays a script: "+30" a key-down of scan code 30 (flags 0), "-30" its release (0x80), "i30" a
// key-down made by software (0x10), "@n" n ms passing on the clock.
void play(const QString& script, TestClock& clock)
{
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const quint32 value = step.mid(1).toUInt();
        switch (step.at(0).toLatin1()) {
        case '+': hookKey(value, 0); break;
        case '-': hookKey(value, 0x80); break;
        case 'i': hookKey(value, 0x10); break;
        case '@': clock.sleepMs(int(value)); break;
        default: QFAIL("bad script step");
        }
    }
}

// Collects the log lines written while it lives, with every debug category switched on.
class LogCapture {
public:
    LogCapture()
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.*.debug=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList s_lines;

private:
    static void handler(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        s_lines << QLatin1String(context.category) + QLatin1String(": ") + text;
    }
    QtMessageHandler m_previous = nullptr;
};
QStringList LogCapture::s_lines;

// A page with the macros "a" (current) and "b", a test clock for its recorder.
struct RecorderFixture : MacroPageFixture {
    explicit RecorderFixture(int delayType = 1)
    {
        writeMacro(QStringLiteral("a"), QStringLiteral("k9 K9"), delayType);
        writeMacro(QStringLiteral("b"), QStringLiteral("k7 K7"), delayType);
        listMacros({QStringLiteral("a"), QStringLiteral("b")});
        open();
        page->setRecorderClock(&clock);
    }
    TestClock clock;
};

} // namespace

class TestMacroRecorder : public QObject {
    Q_OBJECT

private slots:
    void keyOfARecord_data();
    void keyOfARecord();
    void recordedRows_data();
    void recordedRows();
    void rowLimits_data();
    void rowLimits();
    void altHeldAcrossAKeyMakesStopWarn();
    void rawReleaseRepeatedIsRecordedOnce();
    void releasesOfTheLastRecordingAreForgottenAtStart();
    void recordingReplacesTheMacroStartRecordedInto();
    void startAndStopWithoutAMacro();
    void keyRowEditorTakesKeysFromTheHook();
    void noKeyIsLogged();
};

void TestMacroRecorder::keyOfARecord_data()
{
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<bool>("rightAlt");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("flagsAfter");
    QTest::newRow("A") << 0x1Eu << 0x00u << false << 30 << 0x00;
    QTest::newRow("A released") << 0x1Eu << 0x80u << false << 30 << 0x80;
    QTest::newRow("A made by software") << 0x1Eu << 0x10u << false << 30 << 0x10;
    QTest::newRow("A pressed with Alt held") << 0x1Eu << 0x20u << false << 30 << 0x00;
    QTest::newRow("A released with Alt held") << 0x1Eu << 0xA0u << false << 30 << 0xA0;
    // The flags are cleared before the remap: Home pressed with Alt held counts as keypad 7.
    QTest::newRow("Home pressed with Alt held") << 0x47u << 0x21u << false << 235 << 0x00;
    QTest::newRow("Home released with Alt held") << 0x47u << 0xA1u << false << 71 << 0xA1;
    QTest::newRow("Home") << 0x47u << 0x01u << false << 71 << 0x01;
    QTest::newRow("keypad 1") << 0x4Fu << 0x00u << false << 230 << 0x00;
    QTest::newRow("keypad Enter") << 0x1Cu << 0x01u << false << 229 << 0x01;
    QTest::newRow("right Alt pressed") << 0x38u << 0x21u << true << 239 << 0x00;
    QTest::newRow("right Alt released") << 0x38u << 0x81u << true << 239 << 0x81;
    QTest::newRow("left Alt pressed") << 0x38u << 0x20u << false << 56 << 0x00;
    QTest::newRow("left Alt released") << 0x38u << 0x80u << false << 56 << 0x80;
    // Right Alt only by the record's mark, never by its flags.
    QTest::newRow("extended Alt without the mark") << 0x38u << 0x01u << false << 56 << 0x01;
}

void TestMacroRecorder::keyOfARecord()
{
    QFETCH(uint, scanCode);
    QFETCH(uint, flags);
    QFETCH(bool, rightAlt);
    KeyHookRecord record;
    record.scanCode = scanCode;
    record.flags = flags;
    record.rightAlt = rightAlt;
    const RecorderKey key = recorderKey(record);
    QTEST(key.code, "code");
    QTEST(key.flags, "flagsAfter");
}

void TestMacroRecorder::recordedRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("defaultDelay");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("rows");
    QTest::newRow("mode 1: a pause of 1234 ms") << 1 << "10" << "+30 @1234 -30" << "k4 d123 K4";
    QTest::newRow("mode 1: the same tick") << 1 << "10" << "+30 -30" << "k4 d1 K4";
    QTest::newRow("mode 1: 5 ms") << 1 << "10" << "+30 @5 -30" << "k4 d1 K4";
    QTest::newRow("mode 1: 700 s wraps") << 1 << "10" << "+30 @700000 -30" << "k4 t6.17.112 K4";
    QTest::newRow("mode 2: default 25") << 2 << "25" << "+30 @1234 -30" << "k4 d2 K4";
    QTest::newRow("mode 2: default 5") << 2 << "5" << "+30 @1234 -30" << "k4 d0 K4";
    QTest::newRow("mode 0") << 0 << "10" << "+30 @1234 -30 +48 -48" << "k4 K4 k5 K5";
    // Held: the repeated key-downs add nothing and do not restart the measured pause.
    QTest::newRow("auto-repeat") << 1 << "10" << "+30 @10 +30 @10 +30 @10 -30" << "k4 d3 K4";
    QTest::newRow("overlapping keys") << 0 << "10" << "+30 +48 -30 -48" << "k4 k5 K4 K5";
    QTest::newRow("a key-down made by software") << 0 << "10" << "i30" << "K4";
    QTest::newRow("a key held before START") << 0 << "10" << "-30 +48 -48" << "K4 k5 K5";
    // A key released and pressed again is a new press.
    QTest::newRow("a key pressed twice") << 0 << "10" << "+30 -30 +30 -30" << "k4 K4 k4 K4";
    // A release that comes twice is one row, and the second adds no delay either.
    QTest::newRow("Shift+A with Shift's release repeated") << 1 << "10" << "+42 +30 -30 -42 -42"
                                                          << "k225 d1 k4 d1 K4 d1 K225";
    QTest::newRow("a key held before START released twice") << 0 << "10" << "-30 -30 +48 -48" << "K4 k5 K5";
}

void TestMacroRecorder::recordedRows()
{
    QFETCH(int, mode);
    QFETCH(QString, defaultDelay);
    QFETCH(QString, script);
    RecorderFixture f(mode);
    f.edit("macroDefaultDelay")->setText(defaultDelay);
    f.click("macroStart");
    QVERIFY(f.page->isRecording());
    play(script, f.clock);
    QTEST(f.table(), "rows");
    QCOMPARE(f.current(), f.page->actionModel()->rowCount() - 1);
    // Every recorded key takes the keyboard focus to the sink, so that it presses nothing on the page.
    QCOMPARE(f.page->focusWidget(), f.page->findChild<MivoLabel*>(QStringLiteral("macroFocusSink")));
    f.click("macroStop");
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    std::vector<MacroEvent> saved;
    readMacroFile(QStringLiteral("a"), saved);
    QCOMPARE(tokens(saved), f.table());
}

void TestMacroRecorder::rowLimits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    QTest::newRow("no delays") << 0 << 40;
    QTest::newRow("measured delays") << 1 << 63;
    QTest::newRow("default delay") << 2 << 63;
}

void TestMacroRecorder::rowLimits()
{
    QFETCH(int, mode);
    QFETCH(int, rows);
    RecorderFixture f(mode);
    f.click("macroStart");
    for (int i = 0; i < 50; ++i) {
        hookKey(kA, 0);
        f.clock.sleepMs(20);
        hookKey(kA, 0x80);
    }
    QCOMPARE(f.page->actionModel()->rowCount(), rows);
    // Rows go to the end of the table whatever the current row is; the events beyond the limit
    // are dropped and the recording goes on.
    f.setCurrent(0);
    hookKey(kB, 0);
    QCOMPARE(f.page->actionModel()->rowCount(), rows);
    QVERIFY(f.page->isRecording());
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);  // B's press has no release
    f.click("macroStop");
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("Count")).toInt(), rows);
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("WriteSign")).toInt(), 1);
}

void TestMacroRecorder::altHeldAcrossAKeyMakesStopWarn()
{
    RecorderFixture f(0);
    f.click("macroStart");
    hookKey(kAlt, 0x20);           // left Alt down
    hookKey(kHome, 0x21);          // Home down with Alt held: keypad 7
    hookKey(kHome, 0xA1);          // Home up with Alt held: Home
    hookKey(kAlt, 0x80);           // left Alt up
    hookKey(kAlt, 0x21, true);     // right Alt down
    hookKey(kAlt, 0x81, true);     // right Alt up
    QCOMPARE(f.table(), QStringLiteral("k%1 k%2 K%3 K%1 k%4 K%4")
                            .arg(usageOf(56))
                            .arg(usageOf(235))
                            .arg(usageOf(71))
                            .arg(usageOf(239)));
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroStop");
    QCOMPARE(f.shownTexts(), QStringList{QStringLiteral("ONE OR MORE KEYS HAS NOT BEEN RELEASED.")});
    // Saved all the same.
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("Count")).toInt(), 6);
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("WriteSign")).toInt(), 1);
}

// Shift+A and Ctrl+C sent by software into another window: the X server's raw stream carries
// each modifier's release twice at one server time. Each key is recorded once down and once up.
void TestMacroRecorder::rawReleaseRepeatedIsRecordedOnce()
{
    RecorderFixture f(0);
    f.click("macroStart");
    auto* monitor = f.page->findChild<DesktopKeyMonitor*>();
    QVERIFY(monitor && monitor->isRunning());
    // Typed elsewhere: no window of the program has the focus (the last one to have it is gone),
    // so raw keys are reported at once.
    {
        QWindow other;
        other.show();
        other.requestActivate();
        QTRY_VERIFY(QGuiApplication::focusWindow() == &other);
    }
    QVERIFY(!QGuiApplication::focusWindow());
    constexpr int kX = 8;  // X key code = evdev code + 8
    constexpr int kShift = 42, kKeyA = 30, kCtrl = 29, kKeyC = 46;
    quint32 time = 1000;
    for (int key : {kShift, kKeyA, -kKeyA, -kShift, -kShift, kCtrl, kKeyC, -kKeyC, -kCtrl, -kCtrl}) {
        monitor->handleRawKey(qAbs(key) + kX, key > 0, time);
        if (key != -kShift && key != -kCtrl)
            ++time;
    }
    QCOMPARE(f.table(), QStringLiteral("k225 k4 K4 K225 k224 k6 K6 K224"));
    f.click("macroStop");
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("DataL_3")).toInt(), 225);
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("DataL_4")).toInt(), 224);
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("Count")).toInt(), 8);
}

// A release dropped as a repeat is one of the same recording: Shift released at the end of one
// recording, pressed again while none runs and released after the next START is one release row.
void TestMacroRecorder::releasesOfTheLastRecordingAreForgottenAtStart()
{
    RecorderFixture f(0);
    f.click("macroStart");
    play(QStringLiteral("+42 +30 -30 -42"), f.clock);
    QCOMPARE(f.table(), QStringLiteral("k225 k4 K4 K225"));
    f.click("macroStop");
    play(QStringLiteral("+42"), f.clock);  // held down between the two recordings
    f.click("macroStart");
    play(QStringLiteral("-42"), f.clock);
    QCOMPARE(f.table(), QStringLiteral("K225"));
    f.click("macroStop");
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    std::vector<MacroEvent> saved;
    readMacroFile(QStringLiteral("a"), saved);
    QCOMPARE(tokens(saved), QStringLiteral("K225"));
}

void TestMacroRecorder::recordingReplacesTheMacroStartRecordedInto()
{
    RecorderFixture f(0);
    QSignalSpy enabled(f.page.get(), &MacroDialog::EnableButtonsSignal);
    QCOMPARE(f.table(), QStringLiteral("k9 K9"));
    f.click("macroStart");
    QCOMPARE(f.table(), QString());
    QVERIFY(!f.button("macroStart")->isVisible() && f.button("macroStop")->isVisible());
    QVERIFY(f.page->isKeyboardHookInstalled());
    QCOMPARE(enabled.count(), 1);
    QVERIFY(!enabled.at(0).at(0).toBool());
    QVERIFY(!f.box("macroBatch")->isEnabled() && !f.button("macroGunSet")->isEnabled());
    QVERIFY(!f.page->macroList()->isEnabled());

    hookKey(kA, 0);
    hookKey(kA, 0x80);
    // A delay mode switched on during the recording counts from the next key.
    f.clickBox("macroRecordDelay");
    f.clock.sleepMs(500);
    hookKey(kB, 0);
    // A relayout (a new scale, a language) keeps the recorded rows.
    f.page->resize(f.page->width() + 3, f.page->height());
    f.page->updateTexts();
    // Should another macro become current, the recording still belongs to "a".
    f.page->macroList()->setCurrentRow(1);
    f.clock.sleepMs(30);
    hookKey(kB, 0x80);
    QCOMPARE(f.table(), QStringLiteral("k4 K4 d50 k5 d3 K5"));

    f.click("macroStop");
    QVERIFY(f.button("macroStart")->isVisible() && !f.button("macroStop")->isVisible());
    QVERIFY(!f.page->isRecording() && !f.page->isKeyboardHookInstalled());
    QCOMPARE(enabled.count(), 2);
    QVERIFY(enabled.at(1).at(0).toBool());
    QVERIFY(f.box("macroBatch")->isEnabled() && f.button("macroGunSet")->isEnabled());
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    std::vector<MacroEvent> saved;
    readMacroFile(QStringLiteral("a"), saved);
    QCOMPARE(tokens(saved), QStringLiteral("k4 K4 d50 k5 d3 K5"));
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("WriteSign")).toInt(), 1);
    readMacroFile(QStringLiteral("b"), saved);
    QCOMPARE(tokens(saved), QStringLiteral("k7 K7"));
    // The table shows the current macro again.
    QCOMPARE(f.table(), QStringLiteral("k7 K7"));

    // After STOP keys are no longer recorded.
    hookKey(kA, 0);
    QCOMPARE(f.table(), QStringLiteral("k7 K7"));
}

void TestMacroRecorder::startAndStopWithoutAMacro()
{
    MacroPageFixture f;
    f.open();
    QSignalSpy enabled(f.page.get(), &MacroDialog::EnableButtonsSignal);
    f.click("macroStart");
    QVERIFY(!f.button("macroStart")->isVisible() && f.button("macroStop")->isVisible());
    QVERIFY(!f.page->isRecording() && !f.page->isKeyboardHookInstalled());
    QCOMPARE(enabled.count(), 0);
    QVERIFY(f.button("macroNew")->isEnabled());
    hookKey(kA, 0);
    QCOMPARE(f.table(), QString());

    f.click("macroStop");
    QVERIFY(f.button("macroStart")->isVisible() && !f.button("macroStop")->isVisible());
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QVERIFY(QDir(macroDirPath()).entryList(QDir::Files).isEmpty());
    QVERIFY(f.storedList().isEmpty());
}

void TestMacroRecorder::keyRowEditorTakesKeysFromTheHook()
{
    RecorderFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 d1 b1 K4"));
    f.page->loadMacroFile();
    f.setCurrent(0);
    f.click("macroEdit");
    QVERIFY(f.page->isKeyboardHookInstalled());
    QVERIFY(!f.button("macroStart")->isEnabled());

    hookKey(kB, 0);
    QCOMPARE(f.table(), QStringLiteral("k5 d1 b1 K4"));
    QCOMPARE(f.button("macroKeyEdit")->text(), QStringLiteral("B"));
    // Alt held: the same rule as the recorder's.
    hookKey(kHome, 0x21);
    QCOMPARE(f.table(), QStringLiteral("k%1 d1 b1 K4").arg(usageOf(235)));
    // A release sets the key as well; the row stays a press.
    hookKey(kA, 0x80);
    QCOMPARE(f.table(), QStringLiteral("k4 d1 b1 K4"));

    // Other rows take no key and the hook goes; a key row again installs it.
    f.setCurrent(1);
    QVERIFY(!f.page->isKeyboardHookInstalled());
    f.setCurrent(2);
    QVERIFY(!f.page->isKeyboardHookInstalled());
    hookKey(kB, 0);
    QCOMPARE(f.table(), QStringLiteral("k4 d1 b1 K4"));
    f.setCurrent(3);
    QVERIFY(f.page->isKeyboardHookInstalled());
    hookKey(kB, 0x80);
    QCOMPARE(f.table(), QStringLiteral("k4 d1 b1 K5"));
    // Nothing was recorded meanwhile.
    QCOMPARE(f.page->actionModel()->rowCount(), 4);

    f.click("macroSave");
    QVERIFY(!f.page->isKeyboardHookInstalled());
    std::vector<MacroEvent> saved;
    readMacroFile(QStringLiteral("a"), saved);
    QCOMPARE(tokens(saved), QStringLiteral("k4 d1 b1 K5"));

    f.setCurrent(0);
    f.click("macroEdit");
    QVERIFY(f.page->isKeyboardHookInstalled());
    f.click("macroCancel");
    QVERIFY(!f.page->isKeyboardHookInstalled());
}

void TestMacroRecorder::noKeyIsLogged()
{
    RecorderFixture f;
    f.click("macroStart");
    {
        LogCapture log;
        play(QStringLiteral("+30 @100 -30 i48 +56"), f.clock);
        QCOMPARE(LogCapture::s_lines, QStringList());
    }
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroStop");
    f.setCurrent(0);
    f.click("macroEdit");
    {
        LogCapture log;
        play(QStringLiteral("+48 -48"), f.clock);
        QCOMPARE(LogCapture::s_lines, QStringList());
    }
    QCOMPARE(f.table().left(2), QStringLiteral("k5"));
}

QTEST_MAIN(TestMacroRecorder)
#include "tst_macrorecorder.moc"
