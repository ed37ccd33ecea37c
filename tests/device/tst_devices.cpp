// Discovery of the receiver and the cable, and the four interface handles.

#include "device/devices.h"
#include "device/report.h"
#include "emulator/emulatedmouse.h"
#include "platform/clock.h"
#include "storage/settings.h"
#include "support/debuglines.h"
#include "support/realdevice.h"
#include "support/testenv.h"

#include <QSettings>
#include <QtTest>
#include <cstring>

namespace {
// Checks how discovery fills entry 0 of the model table, first from the shipped configuration and
// then from HID interface lists. It then opens and closes the receiver and cable interfaces
// through an emulated backend. init writes the model name into the shipped config before
// initDeviceTable reads it, installs a test clock and builds a fresh EmulatedMouse. Each test
// registers nodes, hands the emulator to setHidBackend and calls enumerateDevices before
// openDevicesByName. itf builds interface records that are fed straight to matchDeviceInterfaces.
// cleanup closes the handles before the emulator they were opened on is destroyed.
HidInterfaceInfo itf(const std::string& path, uint16_t pid, uint16_t page, uint16_t usage, uint16_t release = 0x100,
                     uint16_t vid = 0x248A)
{
    HidInterfaceInfo i;
    i.path = path;
    i.vendorId = vid;
    i.productId = pid;
    i.usagePage = page;
    i.usage = usage;
    i.releaseNumber = release;
    return i;
}

// The four found flags of entry 0 as ints, so tests can compare them or add them up.
struct Found {
    int dongleMouse, dongleControl, cableMouse, cableControl;
};

Found foundFlags()
{
    const DeviceModelEntry& e = deviceModelTable.entries[0];
    return {int(e.dongleMouseFound), int(e.dongleControlFound), int(e.cableMouseFound), int(e.cableControlFound)};
}
}  // namespace

using Interfaces = std::vector<HidInterfaceInfo>;
Q_DECLARE_METATYPE(Interfaces)

class TstDevices : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_env.reset(new TestEnv);
        // Writing the name before initDeviceTable is what gives entry 0 the name VELDRAKE2 that
        // the tests open by.
        QSettings(shippedConfigIniPath(), QSettings::IniFormat).setValue("Mouse_List/0", "VELDRAKE2");
        // Device code takes its time from m_clock until cleanup clears it.
        setDeviceClock(&m_clock);
        m_mouse.reset(new EmulatedMouse);
        initDeviceTable();
    }
    void cleanup()
    {
        // Handles are closed first, while the backend they were opened through is still installed;
        // only then are the backend, clock and emulator removed.
        closeDevices();
        setHidBackend(nullptr);
        setDeviceClock(nullptr);
        m_mouse.reset();
        m_env.reset();
    }

    void fillsEntryZero()
    {
        // One Mouse_List entry yields exactly one table entry, holding ids and usages for both the
        // receiver and the cable variant.
        QCOMPARE(deviceModelTable.entryCount, 1u);
        const DeviceModelEntry& e = deviceModelTable.entries[0];
        QCOMPARE(e.dongleVendorId, 0x248Au);
        QCOMPARE(e.cableVendorId, 0x248Au);
        QCOMPARE(e.dongleProductId, 0xFA02u);
        QCOMPARE(e.cableProductId, 0xFB01u);
        QCOMPARE(e.dongleControlUsagePage, 1u);
        QCOMPARE(e.dongleControlUsage, 0u);
        QCOMPARE(e.cableMouseUsage, 2u);
        QCOMPARE(QByteArray(e.modelName), QByteArray("VELDRAKE2"));
        // A maximum of 0 leaves the release window off, so any release number matches until a test
        // sets one.
        QCOMPARE(e.dongleReleaseMax, 0u);
    }

    // Interface lists in the form the enumeration gives (one entry per top-level collection).
    void matchesInterfaces_data()
    {
        QTest::addColumn<Interfaces>("interfaces");
        QTest::addColumn<QByteArray>("window");  // "min-max" of both variants, empty for none
        QTest::addColumn<QString>("dongleControlPath");
        QTest::addColumn<QString>("cableControlPath");
        QTest::addColumn<QString>("dongleMousePath");

        // A receiver control interface matches only when its path contains col04, in either letter
        // case; the mouse interface matches on usage 2 without that check.
        QTest::newRow("receiver, capital COL04")
            << Interfaces{itf("/dev/hidraw0&COL01", 0xFA02, 1, 2), itf("/dev/hidraw0&COL04", 0xFA02, 1, 0)}
            << QByteArray() << "/dev/hidraw0&COL04" << "" << "/dev/hidraw0&COL01";
        QTest::newRow("receiver control without col04 ignored")
            << Interfaces{itf("/dev/hidraw0&col01", 0xFA02, 1, 2), itf("/dev/hidraw0&col03", 0xFA02, 1, 0)}
            << QByteArray() << "" << "" << "/dev/hidraw0&col01";
        // The cable's control interface is accepted on usage 0 with no col04 in its path.
        QTest::newRow("cable control needs no col04")
            << Interfaces{itf("/dev/hidraw1&col01", 0xFB01, 1, 2), itf("/dev/hidraw1&col02", 0xFB01, 1, 0)}
            << QByteArray() << "" << "/dev/hidraw1&col02" << "";
        // When two interfaces match, the one enumerated later overwrites the earlier path.
        QTest::newRow("later interface wins")
            << Interfaces{itf("/dev/hidraw0&col04", 0xFA02, 1, 0), itf("/dev/hidraw5&col04", 0xFA02, 1, 0)}
            << QByteArray() << "/dev/hidraw5&col04" << "" << "";
        QTest::newRow("other vendor")
            << Interfaces{itf("/dev/hidraw0&col04", 0xFA02, 1, 0, 0x100, 0x046D)} << QByteArray() << "" << "" << "";
        // The window 256-512 includes both ends: release 0x200 (512) matches and 0x201 (513) does
        // not.
        QTest::newRow("release outside the window")
            << Interfaces{itf("/dev/hidraw0&col04", 0xFA02, 1, 0, 0x0201)} << QByteArray("256-512") << "" << "" << "";
        QTest::newRow("release inside the window")
            << Interfaces{itf("/dev/hidraw0&col04", 0xFA02, 1, 0, 0x0200)} << QByteArray("256-512")
            << "/dev/hidraw0&col04" << "" << "";
        QTest::newRow("no window, any release")
            << Interfaces{itf("/dev/hidraw0&col04", 0xFA02, 1, 0, 0xFFFF)} << QByteArray() << "/dev/hidraw0&col04"
            << "" << "";
        // A path of over 300 characters is dropped rather than cut short, so no path is recorded.
        QTest::newRow("path too long is skipped")
            << Interfaces{itf("/dev/" + std::string(300, 'x') + "&col04", 0xFA02, 1, 0)} << QByteArray() << "" << ""
            << "";
    }
    void matchesInterfaces()
    {
        QFETCH(Interfaces, interfaces);
        QFETCH(QByteArray, window);
        QFETCH(QString, dongleControlPath);
        QFETCH(QString, cableControlPath);
        QFETCH(QString, dongleMousePath);
        DeviceModelEntry& e = deviceModelTable.entries[0];
        // An empty window leaves the bounds as initDeviceTable set them; otherwise both variants
        // get the same bounds, e.g. "256-512" gives min 256 and max 512.
        if (!window.isEmpty()) {
            const QList<QByteArray> mm = window.split('-');
            e.dongleReleaseMin = e.cableReleaseMin = mm[0].toUInt();
            e.dongleReleaseMax = e.cableReleaseMax = mm[1].toUInt();
        }
        matchDeviceInterfaces(interfaces);
        QCOMPARE(QString::fromUtf8(e.dongleControlPath), dongleControlPath);
        // Each found flag must be 1 exactly when a path was recorded, and 0 otherwise.
        QCOMPARE(int(e.dongleControlFound), dongleControlPath.isEmpty() ? 0 : 1);
        QCOMPARE(QString::fromUtf8(e.cableControlPath), cableControlPath);
        QCOMPARE(int(e.cableControlFound), cableControlPath.isEmpty() ? 0 : 1);
        QCOMPARE(QString::fromUtf8(e.dongleMousePath), dongleMousePath);
    }

    // The receiver's mouse and control collections share one hidraw node.
    void findsAndOpensTheReceiverOnOneNode()
    {
        EmulatedMouse& mouse = *m_mouse;
        // addReceiver exposes the mouse and control collections as &col01 and &col04 paths on the
        // one node.
        mouse.addReceiver("/dev/hidraw2");
        setHidBackend(&mouse);
        QCOMPARE(enumerateDevices(), 0);
        const DeviceModelEntry& e = deviceModelTable.entries[0];
        QCOMPARE(QByteArray(e.dongleMousePath), QByteArray("/dev/hidraw2&col01"));
        QCOMPARE(QByteArray(e.dongleControlPath), QByteArray("/dev/hidraw2&col04"));
        QCOMPARE(foundFlags().cableControl, 0);
        openDevicesByName("VELDRAKE2");
        QVERIFY(dongleMouseHandle && dongleControlHandle);
        QVERIFY(!cableMouseHandle && !cableControlHandle);
        // Two handles are open, one per collection, even though both are on the same node.
        QCOMPARE(mouse.openHandleCount(), 2);
        QCOMPARE(sendReport(makeReport(CmdBatch, 0, 0, 0)), SendOk);
        // The frame is written to the bare node path, without the collection suffix.
        QCOMPARE(QString::fromStdString(mouse.writtenFrames().at(0).node), QStringLiteral("/dev/hidraw2"));
        closeDevices();
        // closeDevices sets the handles to null as well as closing them.
        QVERIFY(!dongleMouseHandle && !dongleControlHandle);
        QCOMPARE(mouse.openHandleCount(), 0);
        QVERIFY(mouse.protocolErrors().isEmpty());
    }

    void opensOnlyCompleteVariants()
    {
        EmulatedMouse& mouse = *m_mouse;
        HidNodeInfo node;
        node.path = "/dev/hidraw0";
        node.vendorId = 0x248A;
        node.productId = 0xFA02;
        // This descriptor holds only the mouse collection, so a control interface is never found.
        node.reportDescriptor = EmulatedMouse::descriptor({{1, 2, 1}});  // no control collection
        mouse.addNode(node, true);
        setHidBackend(&mouse);
        QCOMPARE(enumerateDevices(), 0);
        QCOMPARE(foundFlags().dongleMouse, 1);
        QCOMPARE(foundFlags().dongleControl, 0);
        // A variant is opened only when both its mouse and control interfaces were found; here
        // neither handle opens and reports get SendNoDevice.
        openDevicesByName("VELDRAKE2");
        QVERIFY(!dongleMouseHandle && !dongleControlHandle);
        QCOMPARE(mouse.openHandleCount(), 0);
        QCOMPARE(sendReport(makeReport(CmdBatch, 0, 0, 0)), SendNoDevice);
    }

    void cableCarriesTrafficWhileOpen()
    {
        EmulatedMouse& mouse = *m_mouse;
        mouse.addReceiver("/dev/hidraw0");
        mouse.addCable("/dev/hidraw1");
        setHidBackend(&mouse);
        QCOMPARE(enumerateDevices(), 0);
        openDevicesByName("VELDRAKE2");
        // With both variants present, all four handles open and reports go to the cable node.
        QVERIFY(dongleMouseHandle && dongleControlHandle && cableMouseHandle && cableControlHandle);
        QCOMPARE(sendReport(makeReport(CmdBatch, 0, 0, 0)), SendOk);
        QCOMPARE(QString::fromStdString(mouse.writtenFrames().back().node), QStringLiteral("/dev/hidraw1"));

        // The close and reopen after unplugging finds no cable, so its handles stay null and
        // traffic falls back to the receiver node.
        mouse.unplug("/dev/hidraw1");
        closeDevices();
        openDevicesByName("VELDRAKE2");
        QVERIFY(dongleControlHandle && !cableControlHandle);
        QCOMPARE(sendReport(makeReport(CmdBatch, 1, 0, 0)), SendOk);
        QCOMPARE(QString::fromStdString(mouse.writtenFrames().back().node), QStringLiteral("/dev/hidraw0"));
    }

    void opensNothingForOtherNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        // Names are compared exactly: an unknown name, a different letter case and the empty
        // string all open nothing.
        QTest::newRow("unknown") << QByteArray("OTHER");
        QTest::newRow("letter case") << QByteArray("veldrake2");
        QTest::newRow("empty") << QByteArray("");
    }
    void opensNothingForOtherNames()
    {
        QFETCH(QByteArray, name);
        EmulatedMouse& mouse = *m_mouse;
        mouse.addReceiver();
        setHidBackend(&mouse);
        QCOMPARE(enumerateDevices(), 0);
        openDevicesByName(name.constData());
        QCOMPARE(mouse.openHandleCount(), 0);
        QVERIFY(!dongleControlHandle);
    }

    void failedOpenLeavesHandleNull()
    {
        EmulatedMouse& mouse = *m_mouse;
        mouse.addReceiver();
        // Opening this node fails, so both receiver handles stay null and no frame is written.
        mouse.setOpenFails("/dev/hidraw0", true);
        setHidBackend(&mouse);
        QCOMPARE(enumerateDevices(), 0);
        openDevicesByName("VELDRAKE2");
        QVERIFY(!dongleMouseHandle && !dongleControlHandle);
        QCOMPARE(sendReport(makeReport(CmdBatch, 0, 0, 0)), SendNoDevice);
        QCOMPARE(mouse.writeCount(), 0);
    }

    void initFailureChangesNothing()
    {
        EmulatedMouse& mouse = *m_mouse;
        mouse.addReceiver();
        // When backend init fails, enumerateDevices returns -1 and leaves the found flags at 0.
        mouse.setInitFails(true);
        setHidBackend(&mouse);
        QCOMPARE(enumerateDevices(), -1);
        QCOMPARE(foundFlags().dongleMouse, 0);
    }

    // A machine without the mouse: the real hidraw backend finds nothing and fails nothing.
    void realEnumerationWithoutDevices()
    {
        if (supportedMouseAttached())
            QSKIP("A supported mouse is attached: this test would open it and send it a frame.");
        // A null backend selects the real hidraw backend.
        setHidBackend(nullptr);
        QCOMPARE(enumerateDevices(), 0);
        const Found f = foundFlags();
        QCOMPARE(f.dongleMouse + f.dongleControl + f.cableMouse + f.cableControl, 0);
        openDevicesByName("VELDRAKE2");
        QVERIFY(!dongleMouseHandle && !dongleControlHandle && !cableMouseHandle && !cableControlHandle);
        QCOMPARE(sendReport(makeReport(CmdBatch, 0, 0, 0)), SendNoDevice);
        // An unknown path yields release number 0 rather than an error.
        QCOMPARE(deviceReleaseNumber("/dev/hidraw-none&col04"), 0u);
        exitHid();
    }

    void modelNamesAreDataAndBounded()
    {
        // The model name is logged as data, never as a format.
        const DebugLines debugLines("mousecfg.device");
        // The percent signs come back unchanged, both in the debug line and in the stored name.
        QSettings(shippedConfigIniPath(), QSettings::IniFormat).setValue("Mouse_List/0", "100% %s %n mouse");
        QTest::ignoreMessage(QtDebugMsg, "100% %s %n mouse");
        initDeviceTable();
        QCOMPARE(QByteArray(deviceModelTable.entries[0].modelName), QByteArray("100% %s %n mouse"));

        // A 400-character name is stored cut down to 255 characters.
        QSettings(shippedConfigIniPath(), QSettings::IniFormat).setValue("Mouse_List/0", QString(400, 'M'));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^M+$"));
        initDeviceTable();
        QCOMPARE(std::strlen(deviceModelTable.entries[0].modelName), size_t(255));
    }

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<EmulatedMouse> m_mouse;  // outlives the handles opened on it
    // Installed as the device clock in init and removed again in cleanup.
    TestClock m_clock;
};

QTEST_GUILESS_MAIN(TstDevices)
#include "tst_devices.moc"
