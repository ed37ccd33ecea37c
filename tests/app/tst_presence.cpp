// The main window following the receiver and the cable as they come and go: interface names, the
// arrival and removal flows with their notices, the model switch, device events during an apply,
// and devices this user may not open. Driven through the watcher the emulated mouse announces its
// plugging to, with the window's delays on manual timers.

#include "app/battery.h"
#include "app/deviceeventqueue.h"
#include "app/interfacename.h"
#include "app/mousecfgwidget.h"
#include "app/presence.h"
#include "app/traymenu.h"
#include "app/windowfixture.h"
#include "device/applyworker.h"
#include "device/devices.h"
#include "device/pollcontroller.h"
#include "device/pollthread.h"
#include "emulator/emulatedmouse.h"
#include "emulator/plugcontrol.h"
#include "platform/devicewatcher.h"
#include "platform/hid.h"
#include "platform/hidnames.h"
#include "storage/settings.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(InterfaceKind)

namespace {

const char kReceiver[] = "/dev/hidraw0";
const char kCable[] = "/dev/hidraw1";
const char kSecondReceiver[] = "/dev/hidraw2";

// The name and path the receiver's control collection is announced under.
HidInterfaceName receiverControl()
{
    HidNodeInfo n;
    n.path = kReceiver;
    n.vendorId = EmulatedMouse::kVendorId;
    n.productId = EmulatedMouse::kReceiverProductId;
    n.reportDescriptor = EmulatedMouse::mouseInterfaceDescriptor();
    return hidInterfaceNames(n).at(3);
}

QStringList shownTexts()
{
    QStringList out;
    for (const MivoMessageBox::Shown& s : MivoMessageBox::takeShownForTest())
        out << s.text;
    return out;
}

}  // namespace

class TestPresence : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void interfaceNames_data();
    void interfaceNames();
    void announcedNamesClassify();

    void firstArrivalClosesTheNotice();
    void lastRemoval_data();
    void lastRemoval();
    void cableBesideReceiver();
    void releaseWindow();
    void repeatedRemovalAndForeignDevices();
    void lateReloadReportsNothing();
    void deviceBackBeforeTheNotice();
    void modelSwitch();
    void eventDuringApply();
    void pauseDuringApply();
    void permissionAtStartup();
    void permissionAtArrival();
    void registrationRefused();

private:
    std::unique_ptr<MousecfgWidget> makeWindow();
    // Moves time on until no device work runs, waits or is queued, and no delay is due within a
    // second.
    void settle(MousecfgWidget& w);
    // Runs `trigger`, which opens a modal box; while the box is open, `whileOpen` runs from its
    // event loop, then time moves on by the box's look for an arrival. The outcome: the box's type
    // (0 when none opened) and whether it closed itself. A box still open is rejected.
    struct ModalOutcome {
        int type = 0;
        bool closedItself = false;
    };
    ModalOutcome duringModalBox(const std::function<void()>& trigger, const std::function<void()>& whileOpen);

    std::unique_ptr<WindowFixture> m_fix;
    std::unique_ptr<ManualDeviceWatcher> m_watcher;
};

void TestPresence::init()
{
    m_fix = std::make_unique<WindowFixture>();
    QVERIFY(m_fix->seeded());
    m_watcher = std::make_unique<ManualDeviceWatcher>();
    announcePlugging(m_fix->mouse(), *m_watcher);
    setDeviceWatcher(m_watcher.get());
    setTrayAvailabilityForTest(true);
    warningPending = false;
    mouseOffFlag = 0;
}

void TestPresence::cleanup()
{
    setTrayAvailabilityForTest(std::nullopt);
    setDeviceWatcher(nullptr);
    m_fix->mouse().setPlugListener(nullptr);
    m_watcher.reset();
    m_fix.reset();
    MivoMessageBox::clearTestAnswers();
    mouseOffFlag = 0;
}

std::unique_ptr<MousecfgWidget> TestPresence::makeWindow()
{
    return std::make_unique<MousecfgWidget>();
}

void TestPresence::settle(MousecfgWidget& w)
{
    for (int i = 0; i < 200; ++i) {
        const int next = m_fix->timers().msUntilNext();
        if (w.presence().idle() && (next < 0 || next > 1000))
            return;
        m_fix->timers().advance(next < 0 ? 10 : std::max(next, 1));
    }
    QFAIL("the device work did not come to rest");
}

TestPresence::ModalOutcome TestPresence::duringModalBox(const std::function<void()>& trigger,
                                                     const std::function<void()>& whileOpen)
{
    ModalOutcome out;
    QTimer inside;  // local: it never fires after this function
    inside.setSingleShot(true);
    connect(&inside, &QTimer::timeout, [&] {
        auto* box = qobject_cast<MivoMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        out.type = box->type();
        whileOpen();
        m_fix->timers().advance(100);
        out.closedItself = box->result() == QDialog::Accepted && !box->isVisible();
        if (box->isVisible())
            box->reject();
    });
    inside.start(0);
    trigger();
    return out;
}

// ---- names ----

void TestPresence::interfaceNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<InterfaceKind>("kind");
    QTest::addColumn<uint>("vid");
    QTest::addColumn<uint>("pid");
    const auto mouse = InterfaceKind::MouseCollection;
    const auto control = InterfaceKind::ControlCollection;
    const auto other = InterfaceKind::Other;
    QTest::newRow("receiver control") << "HID#VID_248A&PID_FA02&col04#7&1a2b&0&0003" << control << 0x248Au << 0xFA02u;
    QTest::newRow("any letter case") << "hid#vid_248a&pid_fa02&Col04#x" << control << 0x248Au << 0xFA02u;
    QTest::newRow("receiver mouse") << "HID#VID_248A&PID_FA02&Col01#x" << mouse << 0x248Au << 0xFA02u;
    QTest::newRow("cable control: interface 0") << "HID#VID_248A&PID_FB01&MI_00&col04#x" << control << 0x248Au
                                                << 0xFB01u;
    QTest::newRow("cable mouse: interface 0") << "HID#VID_248A&PID_FB01&MI_00&col01#x" << mouse << 0x248Au << 0xFB01u;
    QTest::newRow("another interface number") << "HID#VID_248A&PID_FB01&MI_01&col04#x" << other << 0u << 0u;
    QTest::newRow("another collection") << "HID#VID_248A&PID_FA02&Col02#x" << other << 0u << 0u;
    QTest::newRow("anywhere in the name") << "\\\\?\\HID#VID_248A&PID_FA02&COL04#x" << control << 0x248Au << 0xFA02u;
    QTest::newRow("ids not hexadecimal") << "HID#VID_ZZZZ&PID_FA02&col01" << mouse << 0u << 0xFA02u;
    QTest::newRow("not a HID name") << "USB#VID_248A&PID_FA02#x" << other << 0u << 0u;
    QTest::newRow("empty") << "" << other << 0u << 0u;
}

void TestPresence::interfaceNames()
{
    QFETCH(QString, name);
    QFETCH(InterfaceKind, kind);
    QFETCH(uint, vid);
    QFETCH(uint, pid);
    const InterfaceName got = classifyInterfaceName(name);
    QCOMPARE(got.kind, kind);
    QCOMPARE(uint(got.vendorId), vid);
    QCOMPARE(uint(got.productId), pid);
}

// What a hidraw node is announced under is read back as the collections it names.
void TestPresence::announcedNamesClassify()
{
    for (const bool cable : {false, true}) {
        HidNodeInfo n;
        n.path = cable ? kCable : kReceiver;
        n.vendorId = EmulatedMouse::kVendorId;
        n.productId = cable ? EmulatedMouse::kCableProductId : EmulatedMouse::kReceiverProductId;
        n.composite = cable;
        n.reportDescriptor = EmulatedMouse::mouseInterfaceDescriptor();
        const std::vector<HidInterfaceName> names = hidInterfaceNames(n);
        QCOMPARE(names.size(), size_t(4));
        const InterfaceKind expected[] = {InterfaceKind::MouseCollection, InterfaceKind::Other, InterfaceKind::Other,
                                          InterfaceKind::ControlCollection};
        for (size_t k = 0; k < names.size(); ++k) {
            const InterfaceName id = classifyInterfaceName(names[k].name);
            QCOMPARE(id.kind, expected[k]);
            if (id.kind != InterfaceKind::Other)
                QCOMPARE(id.productId, uint32_t(n.productId));
        }
    }
}

// ---- arrival and removal ----

// Started with nothing there, the notice waits; the receiver plugged in meanwhile completes its
// pair, the configuration is reloaded, the notice closes itself and the window stays.
void TestPresence::firstArrivalClosesTheNotice()
{
    auto w = makeWindow();
    QCOMPARE(w->connectedCount(), 0);
    writeConfigDiff(0);
    int arrivedAfter199 = -1;
    const ModalOutcome notice = duringModalBox([&] { m_fix->timers().advance(200); }, [&] {
        // Both collections arrive at once; the second one completes the pair.
        m_fix->mouse().addReceiver(kReceiver);
        m_fix->timers().advance(199);
        arrivedAfter199 = w->presence().deviceArrived();
        settle(*w);
    });
    QCOMPARE(notice.type, int(MessageBoxReceiver));
    QCOMPARE(arrivedAfter199, 0);
    QVERIFY(notice.closedItself);
    QCOMPARE(w->presence().deviceArrived(), 1);
    QVERIFY(w->isVisible());
    QVERIFY(!warningPending);
    QCOMPARE(w->connectedCount(), 1);
    QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
    QCOMPARE(readConfigDiff(), 1);
    QCOMPARE(w->battery().connectionState(), int(ConnectionReceiverOnly));
    QVERIFY(dongleControlHandle && dongleMouseHandle);
    QVERIFY(w->pollController().isPolling());
}

void TestPresence::lastRemoval_data()
{
    QTest::addColumn<bool>("tray");
    QTest::addColumn<int>("answer");
    QTest::newRow("confirmed: to the tray") << true << 1;
    QTest::newRow("confirmed without a tray: minimised") << false << 1;
    QTest::newRow("escape: stays") << true << 0;
}

// The last device pulled: handles closed at once, the notice 200 ms after the removal that
// emptied the table; what confirming it does depends on the tray.
void TestPresence::lastRemoval()
{
    QFETCH(bool, tray);
    QFETCH(int, answer);
    m_fix->mouse().addReceiver(kReceiver);
    auto w = makeWindow();
    m_fix->timers().advance(200);
    QVERIFY(shownTexts().isEmpty());
    QVERIFY(dongleControlHandle);

    setTrayAvailabilityForTest(tray);
    m_fix->mouse().unplug(kReceiver);
    // The mouse collection went first: the devices are opened again after a pause (nothing left).
    QVERIFY(!dongleControlHandle);
    m_fix->timers().advance(500);
    QCOMPARE(w->connectedCount(), 0);
    QVERIFY(!dongleControlHandle && !dongleMouseHandle);
    QCOMPARE(w->presence().deviceArrived(), 0);
    QVERIFY(warningPending);
    QCOMPARE(w->battery().connectionState(), int(ConnectionNone));
    MivoMessageBox::queueTestAnswer(answer);
    m_fix->timers().advance(199);
    QVERIFY(shownTexts().isEmpty());
    m_fix->timers().advance(1);
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Dongle Disconnect!")});
    QVERIFY(!warningPending);
    if (answer == 0) {
        QVERIFY(w->isVisible() && !w->isMinimized());
    } else if (tray) {
        QVERIFY(w->isHidden());
    } else {
        QVERIFY(!w->isHidden());
        QVERIFY(w->isMinimized());
    }
}

// The cable plugged in beside the receiver: the pair completes, both are opened, the traffic goes
// through the cable, and the next apply sends everything.
void TestPresence::cableBesideReceiver()
{
    m_fix->mouse().addReceiver(kReceiver);
    auto w = makeWindow();
    m_fix->timers().advance(200);
    QCOMPARE(w->battery().connectionState(), int(ConnectionReceiverOnly));
    writeConfigDiff(0);
    m_fix->mouse().addCable(kCable);
    settle(*w);
    QCOMPARE(w->connectedCount(), 1);
    QCOMPARE(w->battery().connectionState(), int(ConnectionCableAndReceiver));
    QVERIFY(cableControlHandle && dongleControlHandle);
    {
        std::lock_guard<std::mutex> lock(deviceMutex());
        QCOMPARE(trafficHandle(), cableControlHandle);
    }
    QCOMPARE(readConfigDiff(), 1);
    QCOMPARE(QString::fromLatin1(deviceModelTable.entries[0].cableControlPath), QStringLiteral("/dev/hidraw1&col04"));
    QVERIFY(w->pollController().isPolling());
    QVERIFY(shownTexts().isEmpty());

    // The cable pulled again: the receiver carries on.
    m_fix->mouse().unplug(kCable);
    settle(*w);
    QCOMPARE(w->battery().connectionState(), int(ConnectionReceiverOnly));
    QVERIFY(!cableControlHandle && dongleControlHandle);
    QVERIFY(shownTexts().isEmpty());
}

// An interface outside the variant's release window is not taken; when the pair is there already
// the devices are still opened again.
void TestPresence::releaseWindow()
{
    auto w = makeWindow();
    MivoMessageBox::queueTestAnswer(1);
    m_fix->timers().advance(200);
    shownTexts();
    DeviceModelEntry& e = deviceModelTable.entries[0];
    e.dongleReleaseMin = 0x0200;
    e.dongleReleaseMax = 0x0300;  // the emulated receiver is 0x0100
    m_fix->mouse().addReceiver(kReceiver);
    settle(*w);
    QCOMPARE(w->connectedCount(), 0);
    QCOMPARE(e.dongleMouseFound + e.dongleControlFound, 0u);

    e.dongleReleaseMin = 0x0100;
    m_fix->mouse().unplug(kReceiver);
    m_fix->mouse().replug(kReceiver);
    settle(*w);
    QCOMPARE(w->connectedCount(), 1);
    QVERIFY(dongleControlHandle);

    // Outside the window again, announced under another path: not stored, yet opened again
    // (which now fails).
    e.dongleReleaseMin = 0x0200;
    m_fix->mouse().setOpenFails(kReceiver, true);
    const HidInterfaceName control = receiverControl();
    w->presence().onDeviceInterfaceChanged(control.name, QStringLiteral("/dev/hidraw9&col04"), true);
    settle(*w);
    QCOMPARE(QString::fromLatin1(e.dongleControlPath), QStringLiteral("/dev/hidraw0&col04"));
    QVERIFY(!dongleControlHandle);
}

// A removal of an interface that is gone already does nothing; an interface of another vendor
// changes nothing either, yet the indicator is refreshed and the poll runs again.
void TestPresence::repeatedRemovalAndForeignDevices()
{
    m_fix->mouse().addReceiver(kReceiver);
    auto w = makeWindow();
    m_fix->timers().advance(200);
    m_fix->mouse().unplug(kReceiver);
    MivoMessageBox::queueTestAnswer(1);
    settle(*w);
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Dongle Disconnect!")});

    const HidInterfaceName control = receiverControl();
    w->presence().onDeviceInterfaceChanged(control.name, control.path, false);
    w->presence().onDeviceInterfaceChanged(control.name, control.path, false);
    settle(*w);
    QVERIFY(shownTexts().isEmpty());
    QVERIFY(!warningPending);

    w->stopBatteryThread();
    MivoGetBatteryThread::resetMaxRunningCount();
    w->battery().setConnectionState(ConnectionCableOnly);
    w->presence().onDeviceInterfaceChanged(QStringLiteral("HID#VID_046D&PID_C077&Col04#x"),
                                           QStringLiteral("/dev/hidraw7&col04"), true);
    settle(*w);
    QCOMPARE(w->connectedCount(), 0);
    QCOMPARE(w->battery().connectionState(), int(ConnectionNone));
    // The poll was started again. With no control handle open it ends in its first cycle, so
    // whether it still runs now is a race; once stopped (which waits for it) it is known to have run.
    w->stopBatteryThread();
    QCOMPARE(MivoGetBatteryThread::maxRunningCount(), 1);
}

// A device that completes its pair and is gone again before the reload: the reload does not run,
// and nothing says a device arrived.
void TestPresence::lateReloadReportsNothing()
{
    auto w = makeWindow();
    MivoMessageBox::queueTestAnswer(1);
    m_fix->timers().advance(200);
    shownTexts();
    m_fix->mouse().addReceiver(kReceiver);
    m_fix->mouse().unplug(kReceiver);
    MivoMessageBox::queueTestAnswer(1);
    for (int i = 0; i < 40; ++i) {
        m_fix->timers().advance(50);
        QCOMPARE(w->presence().deviceArrived(), 0);
    }
    settle(*w);
    QCOMPARE(w->presence().deviceArrived(), 0);
    QCOMPARE(w->connectedCount(), 0);
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Dongle Disconnect!")});
    QVERIFY(w->isHidden());
}

// The device back while the notice is due: the notice waits for the pair to complete and closes
// itself; the window stays. Shown with a device there, the window clears the pending notice.
void TestPresence::deviceBackBeforeTheNotice()
{
    m_fix->mouse().addReceiver(kReceiver);
    auto w = makeWindow();
    m_fix->timers().advance(200);
    m_fix->mouse().unplug(kReceiver);
    m_fix->timers().advance(500);
    QVERIFY(warningPending);
    m_fix->mouse().replug(kReceiver);
    const ModalOutcome notice = duringModalBox([&] { m_fix->timers().advance(200); }, [&] { settle(*w); });
    QCOMPARE(notice.type, int(MessageBoxReceiver));
    QVERIFY(notice.closedItself);
    QVERIFY(!warningPending);
    QVERIFY(w->isVisible());
    QCOMPARE(w->connectedCount(), 1);
    QCOMPARE(w->presence().deviceArrived(), 1);
    QVERIFY(dongleControlHandle);

    warningPending = true;
    w->showMainWindow();
    QVERIFY(!warningPending);
    QVERIFY(shownTexts().isEmpty());
}

// Two models: the model button offers both; picking one opens its devices and reloads; when the
// current one goes, the other takes its place.
void TestPresence::modelSwitch()
{
    m_fix->mouse().addReceiver(kReceiver);
    auto w = makeWindow();
    m_fix->timers().advance(200);
    DeviceModelEntry& second = deviceModelTable.entries[1];
    second = deviceModelTable.entries[0];
    second.dongleProductId = EmulatedMouse::kSecondModelProductId;
    second.cableProductId = 0;
    second.dongleMouseFound = second.dongleControlFound = second.cableMouseFound = second.cableControlFound = 0;
    std::memset(second.modelName, 0, sizeof second.modelName);
    std::strcpy(second.modelName, "VELDRAKE3");
    deviceModelTable.entryCount = 2;

    m_fix->mouse().addReceiver(kSecondReceiver, EmulatedMouse::kSecondModelProductId);
    settle(*w);
    QCOMPARE(w->connectedCount(), 2);
    QCOMPARE(w->presence().modelNames(), (QStringList{QStringLiteral("VELDRAKE2"), QStringLiteral("VELDRAKE3")}));
    QVERIFY(w->ui().modelButton->isVisibleTo(w.get()));
    QCOMPARE(w->ui().modelButton->text(), QStringLiteral("VELDRAKE2"));
    QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
    const QList<QAction*> actions = w->ui().modelMenu->actions();
    QCOMPARE(actions.size(), 2);

    // Opening the first model would now fail: a handle after the switch is the second one's.
    m_fix->mouse().setOpenFails(kReceiver, true);
    actions[1]->trigger();
    m_fix->timers().advance(99);
    QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
    QVERIFY(!dongleControlHandle);
    m_fix->timers().advance(51);
    QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE3"));
    QCOMPARE(w->ui().modelButton->text(), QStringLiteral("VELDRAKE3"));
    QVERIFY(dongleControlHandle);
    QVERIFY(w->pollController().isPolling());
    QVERIFY(w->presence().idle());

    // The current model pulled: the first one is current again, opened and reloaded.
    m_fix->mouse().setOpenFails(kReceiver, false);
    m_fix->mouse().unplug(kSecondReceiver);
    settle(*w);
    QCOMPARE(w->connectedCount(), 1);
    QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
    QVERIFY(!w->ui().modelButton->isVisibleTo(w.get()));
    QVERIFY(dongleControlHandle);
    QVERIFY(shownTexts().isEmpty());
}

// A device event that comes while an apply runs is handled, whole, after the apply's end has
// reached the window.
void TestPresence::eventDuringApply()
{
    m_fix->mouse().addReceiver(kReceiver);
    auto w = makeWindow();
    m_fix->timers().advance(200);
    mouseOffFlag = 1;  // the worker ends at once
    MivoProcessThread worker;
    QVERIFY(worker.startApply());
    QVERIFY(worker.wait(120000));  // it saves every profile first: slow under ThreadSanitizer
    QVERIFY(applyRunning());

    m_fix->mouse().addCable(kCable);
    m_fix->timers().advance(1000);
    QCOMPARE(deviceModelTable.entries[0].cableMouseFound, 0u);
    QVERIFY(!w->presence().idle());
    QCoreApplication::processEvents();
    QVERIFY(!applyRunning());
    QCOMPARE(deviceModelTable.entries[0].cableMouseFound, 0u);
    m_fix->timers().advance(DeviceEventQueue::kApplyCheckMs);
    QCOMPARE(deviceModelTable.entries[0].cableMouseFound, 1u);
    settle(*w);
    QCOMPARE(w->battery().connectionState(), int(ConnectionCableAndReceiver));
    QVERIFY(cableControlHandle);
}

// A pause of the device work that is still running when an apply starts ends only after it.
void TestPresence::pauseDuringApply()
{
    m_fix->mouse().addReceiver(kReceiver);
    auto w = makeWindow();
    m_fix->timers().advance(200);
    writeConfigDiff(0);
    m_fix->mouse().addCable(kCable);  // the cable's mouse collection: closed, opened again in 500 ms
    QVERIFY(!dongleControlHandle);
    mouseOffFlag = 1;
    MivoProcessThread worker;
    QVERIFY(worker.startApply());
    QVERIFY(worker.wait(20000));
    m_fix->timers().advance(1000);
    QVERIFY(!dongleControlHandle);
    QCOMPARE(readConfigDiff(), 0);
    QCOMPARE(deviceModelTable.entries[0].cableControlFound, 0u);
    QCoreApplication::processEvents();
    QVERIFY(!applyRunning());
    // The pause ends, then the collections that waited behind it follow.
    m_fix->timers().advance(DeviceEventQueue::kApplyCheckMs);
    QCOMPARE(readConfigDiff(), 1);
    QCOMPARE(deviceModelTable.entries[0].cableControlFound, 1u);
    settle(*w);
    QCOMPARE(w->battery().connectionState(), int(ConnectionCableAndReceiver));
}

// ---- devices this user may not open ----

void TestPresence::permissionAtStartup()
{
    m_fix->mouse().addReceiver(kReceiver);
    m_fix->mouse().setOpenDenied(kReceiver, true);
    auto w = makeWindow();
    QCOMPARE(w->connectedCount(), 0);
    QCOMPARE(deviceModelTable.entries[0].dongleControlFound, 0u);
    QCOMPARE(w->battery().connectionState(), int(ConnectionNone));
    MivoMessageBox::queueTestAnswer(1);
    m_fix->timers().advance(200);
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].heading, QStringLiteral("Warning"));
    QVERIFY2(shown[0].text.contains(QStringLiteral("packaging/60-mousecfg.rules")), qPrintable(shown[0].text));
    QVERIFY(shown[0].text.contains(QStringLiteral("sudo udevadm control --reload-rules && sudo udevadm trigger")));
    QVERIFY(!warningPending);
    QVERIFY(w->isVisible());
}

// Once per arrival of a node this user may not open, however many collections it brings.
void TestPresence::permissionAtArrival()
{
    auto w = makeWindow();
    MivoMessageBox::queueTestAnswer(1);
    m_fix->timers().advance(200);
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Dongle Disconnect!")});
    QVERIFY(w->isHidden());

    // Added and pulled before it could be seen, then refused.
    m_fix->mouse().setPlugListener(nullptr);
    m_fix->mouse().addReceiver(kReceiver);
    m_fix->mouse().unplug(kReceiver);
    announcePlugging(m_fix->mouse(), *m_watcher);
    m_fix->mouse().setOpenDenied(kReceiver, true);
    for (int round = 0; round < 2; ++round) {
        MivoMessageBox::queueTestAnswer(1);
        MivoMessageBox::queueTestAnswer(1);
        m_fix->mouse().replug(kReceiver);
        settle(*w);
        const QStringList texts = shownTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].contains(QStringLiteral("60-mousecfg.rules")));
        QCOMPARE(w->connectedCount(), 0);
        QVERIFY(!dongleControlHandle);
        MivoMessageBox::clearTestAnswers();
        MivoMessageBox::queueTestAnswer(1);
        m_fix->mouse().unplug(kReceiver);
        settle(*w);
        shownTexts();
        MivoMessageBox::clearTestAnswers();
    }
    // With the rule in place the next arrival is the device itself.
    m_fix->mouse().setOpenDenied(kReceiver, false);
    m_fix->mouse().replug(kReceiver);
    settle(*w);
    QCOMPARE(w->connectedCount(), 1);
    QVERIFY(dongleControlHandle);
    QVERIFY(shownTexts().isEmpty());
}

// Without device notifications the window knows what it found at start-up and goes on.
void TestPresence::registrationRefused()
{
    m_watcher->setStartFails(true);
    m_fix->mouse().addReceiver(kReceiver);
    auto w = makeWindow();
    m_fix->timers().advance(200);
    QCOMPARE(w->connectedCount(), 1);
    m_fix->mouse().addCable(kCable);
    settle(*w);
    QCOMPARE(deviceModelTable.entries[0].cableMouseFound, 0u);
    QCOMPARE(w->battery().connectionState(), int(ConnectionReceiverOnly));
}

QTEST_MAIN(TestPresence)
#include "tst_presence.moc"
