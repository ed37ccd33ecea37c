// The tray and the closing rule of the main window: the tray click on a hidden, shown and
// minimised window, the close requests and the other hides (the confirmed "Dongle Disconnect!"
// among them) with and without a tray, the icon of a tray that comes after the program,
// "&Load Config" on a minimised window, and the window's buttons while the macro editor records.

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/windowfixture.h"
#include "app/presence.h"
#include "app/traymenu.h"
#include "macro/macrodialog.h"
#include "emulator/emulatedmouse.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/timers.h"
#include "storage/paths.h"
#include "support/testenv.h"
#include "widgets/mivoaction.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

namespace {

enum WindowState { Hidden, Shown, Minimised };

WindowState stateOf(const QWidget& w)
{
    if (w.isHidden())
        return Hidden;
    return w.isMinimized() ? Minimised : Shown;
}

void putInState(QWidget& w, WindowState state)
{
    switch (state) {
    case Hidden:
        w.hide();
        break;
    case Shown:
        w.showNormal();
        break;
    case Minimised:
        w.showMinimized();
        break;
    }
    QCOMPARE(stateOf(w), state);
}

}  // namespace

class TestTray : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void trayActivation_data();
    void trayActivation();
    void closeRequests_data();
    void closeRequests();
    void otherHidesMinimiseWithoutTray_data();
    void otherHidesMinimiseWithoutTray();
    void confirmedDongleNoticeHides_data();
    void confirmedDongleNoticeHides();
    void iconAppearsWithLaterTray();
    void loadConfigRestoresMinimisedWindow();
    void buttonsWhileTheMacroEditorRecords();

private:
    std::unique_ptr<MousecfgWidget> makeWindow();

    std::unique_ptr<WindowFixture> m_fix;
};

void TestTray::init()
{
    m_fix = std::make_unique<WindowFixture>();
    QVERIFY(m_fix->seeded());
    // The program's icon, so that the tray icon has its picture.
    QVERIFY(QDir().mkpath(m_fix->env().appDir() + QStringLiteral("/skin")));
    QVERIFY(QFile::copy(QStringLiteral(MOUSECFG_BUILD_APP_DIR "/skin/icon.ico"),
                        m_fix->env().appDir() + QStringLiteral("/skin/icon.ico")));
    warningPending = false;
    setTrayAvailabilityForTest(true);
}

void TestTray::cleanup()
{
    setTrayAvailabilityForTest(std::nullopt);
    m_fix.reset();
    MivoMessageBox::clearTestAnswers();
    MivoMessageBox::takeShownForTest();
    warningPending = false;
}

std::unique_ptr<MousecfgWidget> TestTray::makeWindow()
{
    auto w = std::make_unique<MousecfgWidget>();
    // "&Quit" ends no test: the tests watch its action instead.
    QObject::disconnect(w->tray().quitAction(), &QAction::triggered, qApp, nullptr);
    return w;
}

void TestTray::trayActivation_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("notices");
    const auto click = QSystemTrayIcon::Trigger;
    const auto twice = QSystemTrayIcon::DoubleClick;
    QTest::newRow("hidden, click: shown") << int(Hidden) << true << false << click << int(Shown) << 0;
    QTest::newRow("hidden, double click: shown") << int(Hidden) << true << false << twice << int(Shown) << 0;
    QTest::newRow("hidden without device: shown with the notice")
        << int(Hidden) << false << false << click << int(Shown) << 1;
    QTest::newRow("hidden, context menu: stays") << int(Hidden) << true << false << QSystemTrayIcon::Context
                                                 << int(Hidden) << 0;
    QTest::newRow("hidden, middle click: stays") << int(Hidden) << true << false << QSystemTrayIcon::MiddleClick
                                                 << int(Hidden) << 0;
    QTest::newRow("shown, click: hidden") << int(Shown) << true << false << click << int(Hidden) << 0;
    QTest::newRow("shown, double click: hidden") << int(Shown) << true << false << twice << int(Hidden) << 0;
    QTest::newRow("shown, context menu: stays") << int(Shown) << true << false << QSystemTrayIcon::Context
                                                << int(Shown) << 0;
    QTest::newRow("shown, notice pending: stays") << int(Shown) << false << true << click << int(Shown) << 0;
    QTest::newRow("minimised, click: restored") << int(Minimised) << true << false << click << int(Shown) << 0;
    QTest::newRow("minimised, double click: restored")
        << int(Minimised) << true << false << twice << int(Shown) << 0;
    QTest::newRow("minimised, notice pending: restored")
        << int(Minimised) << false << true << click << int(Shown) << 0;
}

void TestTray::trayActivation()
{
    QFETCH(int, before);
    QFETCH(bool, device);
    QFETCH(bool, pending);
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(int, after);
    QFETCH(int, notices);
    if (device)
        m_fix->mouse().addReceiver();
    auto w = makeWindow();
    putInState(*w, WindowState(before));
    warningPending = pending;
    // Escape: the notice stays pending and the window shown.
    MivoMessageBox::queueTestAnswer(0);
    emit w->tray().trayIcon()->activated(reason);
    QCOMPARE(int(stateOf(*w)), after);
    QCOMPARE(MivoMessageBox::takeShownForTest().size(), notices);
}

void TestTray::closeRequests_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<bool>("tray");
    QTest::newRow("close button, tray") << false << true;
    QTest::newRow("close button, no tray") << false << false;
    QTest::newRow("window manager, tray") << true << true;
    QTest::newRow("window manager, no tray") << true << false;
}

void TestTray::closeRequests()
{
    QFETCH(bool, windowManager);
    QFETCH(bool, tray);
    m_fix->mouse().addReceiver();
    auto w = makeWindow();
    w->show();
    QSignalSpy quit(w->tray().quitAction(), &QAction::triggered);
    // The tray may come or go while the program runs: the answer of the moment counts.
    setTrayAvailabilityForTest(tray);
    if (windowManager)
        w->close();
    else
        w->ui().closeButton->click();
    // With a tray the window hides to it; without one the program ends as "&Quit" ends it.
    QCOMPARE(w->isHidden(), tray);
    QCOMPARE(quit.size(), tray ? 0 : 1);
    QVERIFY(!w->isMinimized());
}

void TestTray::otherHidesMinimiseWithoutTray_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("tray") << true;
    QTest::newRow("no tray") << false;
}

void TestTray::otherHidesMinimiseWithoutTray()
{
    QFETCH(bool, tray);
    m_fix->mouse().addReceiver();
    auto w = makeWindow();
    w->show();
    setTrayAvailabilityForTest(tray);
    QSignalSpy quit(w->tray().quitAction(), &QAction::triggered);
    w->tray().hideOrMinimiseWindow();
    QCOMPARE(int(stateOf(*w)), int(tray ? Hidden : Minimised));
    QCOMPARE(quit.size(), 0);
    // The minimise button minimises either way.
    w->showNormal();
    w->ui().minimizeButton->click();
    QCOMPARE(int(stateOf(*w)), int(Minimised));
}

void TestTray::confirmedDongleNoticeHides_data() { otherHidesMinimiseWithoutTray_data(); }

void TestTray::confirmedDongleNoticeHides()
{
    QFETCH(bool, tray);
    auto w = makeWindow();
    setTrayAvailabilityForTest(tray);
    // No device: the window comes with the notice, and its confirmation puts the window away.
    MivoMessageBox::queueTestAnswer(1);
    w->showMainWindow();
    QCOMPARE(MivoMessageBox::takeShownForTest().size(), 1);
    QCOMPARE(int(stateOf(*w)), int(tray ? Hidden : Minimised));
    QVERIFY(!warningPending);
}

void TestTray::iconAppearsWithLaterTray()
{
    setTrayAvailabilityForTest(false);
    m_fix->mouse().addReceiver();
    auto w = makeWindow();
    QSystemTrayIcon* icon = w->tray().trayIcon();
    QVERIFY(!icon->isVisible());
    QCOMPARE(icon->toolTip(), QStringLiteral("VELDRAKE2"));
    QVERIFY(!icon->icon().isNull());
    m_fix->timers().advance(10 * TrayMenu::kTrayWatchMs);
    QVERIFY(!icon->isVisible());
    // A tray's host starts: the icon shows at the next look.
    setTrayAvailabilityForTest(true);
    m_fix->timers().advance(TrayMenu::kTrayWatchMs);
    QVERIFY(icon->isVisible());
    // Nothing looks any more.
    QCOMPARE(m_fix->timers().pendingCount(), 0);
}

void TestTray::loadConfigRestoresMinimisedWindow()
{
    m_fix->mouse().addReceiver();
    auto w = makeWindow();
    putInState(*w, Minimised);
    w->tray().loadConfigAction()->trigger();
    QCOMPARE(int(stateOf(*w)), int(Shown));
    putInState(*w, Hidden);
    w->tray().loadConfigAction()->trigger();
    QCOMPARE(int(stateOf(*w)), int(Shown));
    // Minimised, then hidden (a hide while minimised): the menu and the click bring it back in
    // its normal size.
    putInState(*w, Minimised);
    w->hide();
    w->tray().loadConfigAction()->trigger();
    QCOMPARE(int(stateOf(*w)), int(Shown));
    putInState(*w, Minimised);
    w->hide();
    emit w->tray().trayIcon()->activated(QSystemTrayIcon::Trigger);
    QCOMPARE(int(stateOf(*w)), int(Shown));
}

void TestTray::buttonsWhileTheMacroEditorRecords()
{
    m_fix->mouse().addReceiver();
    auto w = makeWindow();
    const MainWindowUi& ui = w->ui();
    // The buttons that put the window away or change the configuration, and those that stay.
    QList<MivoPushButton*> disabled{ui.languageButton, ui.closeButton,       ui.minimizeButton,
                                    ui.firmwareButton, ui.slotMenuButton,    ui.profileListButton,
                                    ui.modelButton};
    for (int i = 0; i < ToolButtonCount; ++i)
        disabled << ui.toolButtons[i];
    QList<MivoPushButton*> kept{ui.upButton, ui.downButton, ui.frontViewButton, ui.sideViewButton};
    for (MivoPushButton* b : ui.slotButtons)
        kept << b;
    for (int i = 0; i < kHotspotCount; ++i)
        kept << ui.frontHotspots[i] << ui.sideHotspots[i];
    for (bool enable : {false, true}) {
        emit w->macroDialog()->EnableButtonsSignal(enable);
        for (int i = 0; i < disabled.size(); ++i)
            QVERIFY2(disabled[i]->isButtonEnabled() == enable, qPrintable(QString::number(i)));
        for (MivoPushButton* b : kept)
            QVERIFY(b->isButtonEnabled());
        QCOMPARE(ui.nameEdit->isEnabled(), enable);
    }
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
