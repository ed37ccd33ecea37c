// The recorder against a real X server (Xvfb): keys typed through XTEST into another client's
// window, and into the page's own, are recorded once each with their delays, and STOP writes them
// into the macro file.

#include "macropagefixture.h"

#include "platform/clock.h"
#include "platform/desktopkeys.h"

// Last: the X11 headers define names that Qt headers use.
#include "support/fakekeyboard.h"

namespace {

constexpr int kA = 30, kB = 48;

} // namespace

class TestRecorderX11 : public QObject {
    Q_OBJECT

private slots:
    void recordsKeysTypedAnywhere();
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

QTEST_MAIN(TestRecorderX11)
#include "tst_recorder_x11.moc"
