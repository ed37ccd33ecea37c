// The names a hidraw node is announced under, the node read from what udev tells of it, and the
// watcher's memory of announced nodes (removal of a node present before start included).

#include "emulator/emulatedmouse.h"
#include "platform/devicewatcher.h"
#include "platform/hid.h"
#include "platform/hidnames.h"
#include "platform/udevwatcher.h"

#include <QSignalSpy>
#include <QtTest>

// Registering the type lets data rows carry a whole HidNodeInfo through QVariant, so addColumn and
// QFETCH accept it.
Q_DECLARE_METATYPE(HidNodeInfo)

namespace {

// Every node built here has vendor 0x248A; by default it is a non-composite node at interface 0,
// as the receiver rows want, and fields not set here keep the type's defaults.
HidNodeInfo node(const std::string& path, uint16_t pid, const QByteArray& descriptor, bool composite = false,
                 int interfaceNumber = 0)
{
    HidNodeInfo n;
    n.path = path;
    n.vendorId = 0x248A;
    n.productId = pid;
    n.reportDescriptor = descriptor;
    n.composite = composite;
    n.interfaceNumber = interfaceNumber;
    return n;
}

// The arrivals or removals a spy saw, as "name|path".
QStringList seen(const QSignalSpy& spy)
{
    // Signals are listed in the order they were emitted, so comparing lists checks the order as
    // well as the names.
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << args[0].toString() + QLatin1Char('|') + args[1].toString();
    return out;
}

}  // namespace

class TestDeviceWatcher : public QObject {
    Q_OBJECT

private slots:
    // Tests point the HID layer at an EmulatedMouse on their own stack, so the backend is cleared
    // after each one before that object is gone.
    void cleanup() { setHidBackend(nullptr); }

    void namesOfANode_data()
    {
        QTest::addColumn<HidNodeInfo>("node");
        QTest::addColumn<QStringList>("expected");
        // The same suffix ends every name below; only the part before it changes from row to row.
        const QString guid = QStringLiteral("#{4d1e55b2-f16f-11cf-88cb-001111000030}");
        // The mouse interface descriptor has four top-level collections: names count from 0000 to
        // 0003 after the node name, while Col and the path suffix count from 01 to 04.
        QTest::newRow("receiver: one interface, four collections")
            << node("/dev/hidraw3", 0xFA02, EmulatedMouse::mouseInterfaceDescriptor())
            << QStringList{QStringLiteral("HID#VID_248A&PID_FA02&Col01#hidraw3&0000") + guid + "|/dev/hidraw3&col01",
                           QStringLiteral("HID#VID_248A&PID_FA02&Col02#hidraw3&0001") + guid + "|/dev/hidraw3&col02",
                           QStringLiteral("HID#VID_248A&PID_FA02&Col03#hidraw3&0002") + guid + "|/dev/hidraw3&col03",
                           QStringLiteral("HID#VID_248A&PID_FA02&Col04#hidraw3&0003") + guid + "|/dev/hidraw3&col04"};
        // On a composite device the interface number goes in as MI_00 before the collection
        // number; the paths match the receiver's.
        QTest::newRow("cable: interface 0 of a composite device")
            << node("/dev/hidraw1", 0xFB01, EmulatedMouse::mouseInterfaceDescriptor(), true, 0)
            << QStringList{
                   QStringLiteral("HID#VID_248A&PID_FB01&MI_00&Col01#hidraw1&0000") + guid + "|/dev/hidraw1&col01",
                   QStringLiteral("HID#VID_248A&PID_FB01&MI_00&Col02#hidraw1&0001") + guid + "|/dev/hidraw1&col02",
                   QStringLiteral("HID#VID_248A&PID_FB01&MI_00&Col03#hidraw1&0002") + guid + "|/dev/hidraw1&col03",
                   QStringLiteral("HID#VID_248A&PID_FB01&MI_00&Col04#hidraw1&0003") + guid + "|/dev/hidraw1&col04"};
        // With a single collection the name leaves out ColNN, yet the path still ends in &col01,
        // so every announced path has the same form.
        QTest::newRow("composite, interface 2, one collection: no collection number")
            << node("/dev/hidraw7", 0x1234, EmulatedMouse::descriptor({{1, 6, 0}}), true, 2)
            << QStringList{QStringLiteral("HID#VID_248A&PID_1234&MI_02#hidraw7&0000") + guid + "|/dev/hidraw7&col01"};
        // A descriptor with no top-level collection, and an empty one, give no names, so such a
        // node announces nothing.
        QTest::newRow("no top-level collection: nothing announced")
            << node("/dev/hidraw2", 0xFA02, QByteArray::fromHex("05010902")) << QStringList{};
        QTest::newRow("empty descriptor") << node("/dev/hidraw2", 0xFA02, QByteArray()) << QStringList{};
    }
    void namesOfANode()
    {
        QFETCH(HidNodeInfo, node);
        QFETCH(QStringList, expected);
        QStringList got;
        // Each name is paired with its path as "name|path", the same form that seen() gives for
        // signals.
        for (const HidInterfaceName& n : hidInterfaceNames(node))
            got << n.name + QLatin1Char('|') + n.path;
        QCOMPARE(got, expected);
        // Each path opens the node itself, as the enumeration's paths do.
        for (const HidInterfaceName& n : hidInterfaceNames(node))
            QCOMPARE(hidNodePath(n.path.toStdString()), node.path);
    }

    // The first four columns are the udev attributes given; the rest are what the node read from
    // them should hold.
    void nodeFromUdev_data()
    {
        QTest::addColumn<QByteArray>("hidId");
        QTest::addColumn<QByteArray>("interfaceNumber");
        QTest::addColumn<QByteArray>("interfaceCount");
        QTest::addColumn<QByteArray>("release");
        QTest::addColumn<bool>("isNode");
        QTest::addColumn<int>("productId");
        QTest::addColumn<bool>("composite");
        QTest::addColumn<int>("iface");
        QTest::addColumn<int>("releaseNumber");
        // The receiver's interface count of 1 gives a non-composite node, and its release "0105"
        // is read as hex, giving 0x0105.
        QTest::newRow("receiver") << QByteArray("0003:0000248A:0000FA02") << QByteArray("00") << QByteArray("1")
                                  << QByteArray("0105") << true << 0xFA02 << false << 0 << 0x0105;
        QTest::newRow("cable, interface 0 of 2") << QByteArray("0003:0000248A:0000FB01") << QByteArray("00")
                                                 << QByteArray("2") << QByteArray("0100") << true << 0xFB01 << true
                                                 << 0 << 0x0100;
        // "0a" becomes interface 10, so the interface number is read as hex; a count of 12 still
        // marks the node composite, and an empty release gives 0.
        QTest::newRow("interface number in hex") << QByteArray("0003:0000248A:0000FB01") << QByteArray("0a")
                                                 << QByteArray("12") << QByteArray("") << true << 0xFB01 << true
                                                 << 10 << 0;
        QTest::newRow("Bluetooth: not announced") << QByteArray("0005:0000248A:0000FA02") << QByteArray()
                                                  << QByteArray() << QByteArray() << false << 0 << false << 0 << 0;
        QTest::newRow("no ids") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << false << 0
                                << false << 0 << 0;
        // The vendor field here does not fit in 16 bits, so no node is made, as with a wrong bus,
        // missing ids or non-hex digits.
        QTest::newRow("ids out of range") << QByteArray("0003:0001248A:0000FA02") << QByteArray() << QByteArray()
                                          << QByteArray() << false << 0 << false << 0 << 0;
        QTest::newRow("not hexadecimal") << QByteArray("0003:zz:0000FA02") << QByteArray() << QByteArray()
                                         << QByteArray() << false << 0 << false << 0 << 0;
    }
    // The expected fields are fetched only once a node is known to exist; for rejected rows they
    // are only placeholders.
    void nodeFromUdev()
    {
        QFETCH(QByteArray, hidId);
        QFETCH(QByteArray, interfaceNumber);
        QFETCH(QByteArray, interfaceCount);
        QFETCH(QByteArray, release);
        QFETCH(bool, isNode);
        UdevHidrawAttributes a;
        a.devnode = "/dev/hidraw4";
        a.hidId = hidId;
        a.interfaceNumber = interfaceNumber;
        a.interfaceCount = interfaceCount;
        a.release = release;
        a.reportDescriptor = EmulatedMouse::mouseInterfaceDescriptor();
        // The devnode becomes the node's path, and the descriptor passes through unchanged, as the
        // checks below show.
        const std::optional<HidNodeInfo> n = hidNodeFromUdev(a);
        QCOMPARE(n.has_value(), isNode);
        if (!isNode)
            return;
        QFETCH(int, productId);
        QFETCH(bool, composite);
        QFETCH(int, iface);
        QFETCH(int, releaseNumber);
        QCOMPARE(n->path, std::string("/dev/hidraw4"));
        QCOMPARE(int(n->vendorId), 0x248A);
        QCOMPARE(int(n->productId), productId);
        QCOMPARE(n->composite, composite);
        QCOMPARE(n->interfaceNumber, iface);
        QCOMPARE(int(n->releaseNumber), releaseNumber);
        QCOMPARE(n->reportDescriptor, a.reportDescriptor);
    }

    // A node present at start is remembered without an announcement, and its removal is told
    // under the names it was there with; a node never seen, or gone already, tells nothing.
    void remembersNodes()
    {
        EmulatedMouse mouse;
        mouse.addReceiver("/dev/hidraw0");
        setHidBackend(&mouse);
        ManualDeviceWatcher watcher;
        QSignalSpy arrived(&watcher, &DeviceWatcher::interfaceArrived);
        QSignalSpy removed(&watcher, &DeviceWatcher::interfaceRemoved);
        // Nodes already present at start are taken into memory with no interfaceArrived, so a
        // consumer that enumerates at start does not see them twice.
        QVERIFY(watcher.start());
        QVERIFY(arrived.isEmpty());
        QVERIFY(watcher.remembers("/dev/hidraw0"));

        // The expected names come from hidInterfaceNames on an equal node, so removal must report
        // exactly the names the node would have been announced under.
        const QStringList receiver = [] {
            QStringList out;
            for (const HidInterfaceName& n :
                 hidInterfaceNames(node("/dev/hidraw0", 0xFA02, EmulatedMouse::mouseInterfaceDescriptor())))
                out << n.name + QLatin1Char('|') + n.path;
            return out;
        }();
        // Removing a remembered node emits one interfaceRemoved for each of its names and then
        // forgets the node.
        watcher.unplug("/dev/hidraw0");
        QCOMPARE(seen(removed), receiver);
        QVERIFY(!watcher.remembers("/dev/hidraw0"));
        removed.clear();
        // A second unplug of the same node, or of a node never seen, emits nothing.
        watcher.unplug("/dev/hidraw0");
        watcher.unplug("/dev/hidraw9");
        QVERIFY(removed.isEmpty());

        // Plugged in again: announced, then removed under the same names.
        watcher.plug(node("/dev/hidraw0", 0xFA02, EmulatedMouse::mouseInterfaceDescriptor()));
        // arrived has been empty since start, so it holds only this plug's announcements.
        QCOMPARE(seen(arrived), receiver);
        watcher.unplug("/dev/hidraw0");
        // removed was cleared after the first removal, so here it holds only this second removal.
        QCOMPARE(seen(removed), receiver);

        // A node without collections is remembered, yet announces nothing either way.
        arrived.clear();
        removed.clear();
        // The node is remembered even though it has no collection names, so its unplug is still
        // handled without emitting anything.
        watcher.plug(node("/dev/hidraw5", 0xFA02, QByteArray()));
        QVERIFY(watcher.remembers("/dev/hidraw5"));
        watcher.unplug("/dev/hidraw5");
        QVERIFY(arrived.isEmpty() && removed.isEmpty());
    }

    void refusedStartAnnouncesNothing()
    {
        EmulatedMouse mouse;
        mouse.addReceiver("/dev/hidraw0");
        setHidBackend(&mouse);
        ManualDeviceWatcher watcher;
        // When start fails, the nodes present are not remembered either, so nothing can later be
        // reported as removed.
        watcher.setStartFails(true);
        QVERIFY(!watcher.start());
        QVERIFY(!watcher.remembers("/dev/hidraw0"));
    }

    // Windows follow the installed watcher; without one each gets a udev watcher of its own.
    void installedWatcherIsShared()
    {
        ManualDeviceWatcher watcher;
        // While a watcher is installed, deviceWatcherFor hands it to every owner instead of making
        // one.
        setDeviceWatcher(&watcher);
        QObject owner;
        QCOMPARE(deviceWatcherFor(&owner), static_cast<DeviceWatcher*>(&watcher));
        setDeviceWatcher(nullptr);
        // With none installed, a new watcher is made with the owner as its QObject parent, so it
        // is deleted together with the owner.
        DeviceWatcher* own = deviceWatcherFor(&owner);
        QVERIFY(own != &watcher);
        QCOMPARE(own->parent(), &owner);
    }
};

// No GUI is needed, only a QCoreApplication, so QSignalSpy and Qt's signal delivery can run.
QTEST_GUILESS_MAIN(TestDeviceWatcher)
#include "tst_devicewatcher.moc"
