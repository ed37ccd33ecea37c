// The recorder against a real X server (Xvfb): keys typed through XTEST into another client's
// window, and into the page's own, are recorded once each with their delays, and STOP writes them
// into the macro file. Key combinations (Shift, Ctrl, Alt, two modifiers) give one row for every
// press and every release, whichever window has the focus.

#include "macropagefixture.h"

#include "platform/clock.h"
#include "platform/desktopkeys.h"

// Last: the X11 headers define names that Qt headers use.
#include "support/fakekeyboard.h"

namespace {

constexpr int kA = 30, kB = 48, kC = 46, kK = 37, kTab = 15;
constexpr int kLeftShift = 42, kLeftCtrl = 29, kLeftAlt = 56, kRightShift = 54, kRightCtrl = 97;

} // namespace

Q_DECLARE_METATYPE(QVector<int>)

class TestRecorderX11 : public QObject {
    Q_OBJECT

private slots:
    void recordsKeysTypedAnywhere();
    void combinationsRecordEachKeyOnce_data();
    void combinationsRecordEachKeyOnce();
};

void TestRecorderX11::recordsKeysTypedAnywhere()
{
    QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k9 K9"), 1);
    f.listMacros({QStringLiteral("a")});
    MacroDialog* page = f.open();
    TestClock clock;
    page->setRecorderClock(&clock);
    FakeKeyboard keyboard;

    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page));
    f.click("macroStart");
    QVERIFY(page->isKeyboardHookInstalled());

    // Typed into the page's own window: recorded once, though the X server reports it twice.
    keyboard.tap(kA);
    QTRY_COMPARE(f.table(), QStringLiteral("k4 d1 K4"));
    QTest::qWait(2 * DesktopKeyMonitor::kRawGraceMs);
    QCOMPARE(f.table(), QStringLiteral("k4 d1 K4"));

    // Typed into another client's window.
    keyboard.focusForeignWindow();
    clock.sleepMs(1234);
    keyboard.key(kB, true);
    QTRY_COMPARE(f.table(), QStringLiteral("k4 d1 K4 d123 k5"));
    clock.sleepMs(250);
    keyboard.key(kB, false);
    QTRY_COMPARE(f.table(), QStringLiteral("k4 d1 K4 d123 k5 d25 K5"));
    QTRY_COMPARE(keyboard.foreignKeyEvents(), 2);  // the keys went on to the window

    f.click("macroStop");
    QVERIFY(!page->isKeyboardHookInstalled());
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    std::vector<MacroEvent> saved;
    readMacroFile(QStringLiteral("a"), saved);
    QCOMPARE(tokens(saved), QStringLiteral("k4 d1 K4 d123 k5 d25 K5"));
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("DelayType")).toInt(), 1);
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("WriteSign")).toInt(), 1);

    // Stopped: keys are no longer recorded.
    keyboard.tap(kA);
    QTRY_COMPARE(keyboard.foreignKeyEvents(), 4);
    QCOMPARE(f.table(), QStringLiteral("k4 d1 K4 d123 k5 d25 K5"));
}

void TestRecorderX11::combinationsRecordEachKeyOnce_data()
{
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<QVector<int>>("keys");  // a positive number presses that key, a negative one releases it
    QTest::addColumn<QString>("rows");        // without delays (delay mode 0)

    struct Combination {
        const char* name;
        QVector<int> keys;
        const char* rows;
    };
    const Combination combinations[] = {
        {"Shift+A", {kLeftShift, kA, -kA, -kLeftShift}, "k225 k4 K4 K225"},
        {"Ctrl+C", {kLeftCtrl, kC, -kC, -kLeftCtrl}, "k224 k6 K6 K224"},
        {"Alt+Tab+Tab", {kLeftAlt, kTab, -kTab, kTab, -kTab, -kLeftAlt}, "k226 k43 K43 k43 K43 K226"},
        {"Ctrl+Shift+A", {kLeftCtrl, kLeftShift, kA, -kA, -kLeftShift, -kLeftCtrl}, "k224 k225 k4 K4 K225 K224"},
        {"Ctrl+Alt+K", {kLeftCtrl, kLeftAlt, kK, -kK, -kLeftAlt, -kLeftCtrl}, "k224 k226 k14 K14 K226 K224"},
        {"right Ctrl+right Shift+B", {kRightCtrl, kRightShift, kB, -kB, -kRightShift, -kRightCtrl},
         "k228 k229 k5 K5 K229 K228"},
    };
    for (bool foreign : {false, true})
        for (const Combination& c : combinations)
            QTest::addRow("%s into %s", c.name, foreign ? "another window" : "the page")
                << foreign << c.keys << QString::fromLatin1(c.rows);
}

// Each combination typed twice at once, as a script or a quick hand repeats a shortcut: the
// server often takes a modifier's release and its next press within one millisecond. Every press
// and every release is one row, in the order typed.
void TestRecorderX11::combinationsRecordEachKeyOnce()
{
    QFETCH(bool, foreign);
    QFETCH(QVector<int>, keys);
    QFETCH(QString, rows);
    QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QString(), 0);
    f.listMacros({QStringLiteral("a")});
    MacroDialog* page = f.open();
    FakeKeyboard keyboard;

    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page));
    f.click("macroStart");
    QVERIFY(page->isKeyboardHookInstalled());
    if (foreign)
        keyboard.focusForeignWindow();

    keyboard.typeAtOnce(keys + keys);
    const QString twice = rows + QLatin1Char(' ') + rows;
    QTRY_COMPARE(f.table(), twice);
    // Nothing comes late: a key reported by both of its ways would add a row after the grace.
    QTest::qWait(4 * DesktopKeyMonitor::kRawGraceMs);
    QCOMPARE(f.table(), twice);
    if (foreign)
        QTRY_COMPARE(keyboard.foreignKeyEvents(), 2 * keys.size());  // the keys went on to the window

    f.click("macroStop");
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());  // every press was released
    std::vector<MacroEvent> saved;
    readMacroFile(QStringLiteral("a"), saved);
    QCOMPARE(tokens(saved), twice);
}

QTEST_MAIN(TestRecorderX11)
#include "tst_recorder_x11.moc"
