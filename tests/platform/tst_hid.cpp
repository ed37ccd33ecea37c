// The Linux HID layer above the backend seam: collection splitting, path suffixes, the control
// report filter and the real backend on a machine without the mouse.

#include "emulator/emulatedmouse.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/hidrawbackend.h"
#include "support/realdevice.h"

#include <QtTest>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

using Collections = std::vector<HidCollectionInfo>;
Q_DECLARE_METATYPE(Collections)

class TstHid : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        setDeviceClock(&m_clock);
    }
    void cleanup()
    {
        setHidBackend(nullptr);
        setDeviceClock(nullptr);
    }

    void parsesTopLevelCollections_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<Collections>("expected");
        QTest::newRow("mouse interface") << EmulatedMouse::mouseInterfaceDescriptor()
                                         << Collections{{1, 2}, {0x0C, 1}, {1, 0x80}, {1, 0}};
        QTest::newRow("collection without usage")
            << EmulatedMouse::descriptor({{0xFF00, 0, 5, false}, {1, 6, 2}}) << Collections{{0xFF00, 0}, {1, 6}};
        // Usage Page 1, extended usage 0x000C0001 (consumer control), application collection
        QTest::newRow("extended usage") << QByteArray::fromHex("05010B01000C00A101C0") << Collections{{0x0C, 1}};
        // push page 0x0C, pop back to page 1 before the collection
        QTest::newRow("push and pop") << QByteArray::fromHex("0501A4050CB40902A101C0") << Collections{{1, 2}};
        // nested physical collection is part of its top-level collection
        QTest::newRow("nested") << QByteArray::fromHex("05010902A1010901A100C0C005010906A101C0")
                                << Collections{{1, 2}, {1, 6}};
        // the page a usage belongs to is the one in effect at the collection, also when it is
        // declared after the usage
        QTest::newRow("usage before its page") << QByteArray::fromHex("0902050CA101C0") << Collections{{0x0C, 2}};
        QTest::newRow("page changed after usage")
            << QByteArray::fromHex("05010902A101C009010600FFA101C0") << Collections{{1, 2}, {0xFF00, 1}};
        QTest::newRow("long item skipped") << QByteArray::fromHex("FE0210AABB05010902A101C0") << Collections{{1, 2}};
        QTest::newRow("truncated") << QByteArray::fromHex("05010902A1") << Collections{};
        QTest::newRow("empty") << QByteArray() << Collections{};
    }
    void parsesTopLevelCollections()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(Collections, expected);
        const Collections got = parseTopLevelCollections(descriptor);
        QCOMPARE(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].usagePage, expected[i].usagePage);
            QCOMPARE(got[i].usage, expected[i].usage);
        }
    }

    void nodePathStripsCollectionSuffix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("node");
        QTest::newRow("col04") << "/dev/hidraw3&col04" << "/dev/hidraw3";
        QTest::newRow("capital") << "/dev/hidraw3&COL01" << "/dev/hidraw3";
        QTest::newRow("plain node") << "/dev/hidraw3" << "/dev/hidraw3";
        QTest::newRow("not a suffix") << "/dev/hidraw3&colx" << "/dev/hidraw3&colx";
        QTest::newRow("other suffix") << "/dev/hid&raw" << "/dev/hid&raw";
    }
    void nodePathStripsCollectionSuffix()
    {
        QFETCH(QString, path);
        QFETCH(QString, node);
        QCOMPARE(QString::fromStdString(hidNodePath(path.toStdString())), node);
    }

    void enumeratesOneEntryPerCollection()
    {
        EmulatedMouse mouse;
        mouse.addReceiver("/dev/hidraw0");
        HidNodeInfo other;
        other.path = "/dev/hidraw7";
        other.vendorId = 0x046D;
        other.productId = 0xC077;
        other.releaseNumber = 0x7200;
        other.reportDescriptor = EmulatedMouse::descriptor({{1, 2, 0}});
        mouse.addNode(other);
        setHidBackend(&mouse);

        const std::vector<HidInterfaceInfo> list = hidEnumerate();
        QCOMPARE(list.size(), size_t(5));
        QCOMPARE(QString::fromStdString(list[0].path), QStringLiteral("/dev/hidraw0&col01"));
        QCOMPARE(QString::fromStdString(list[3].path), QStringLiteral("/dev/hidraw0&col04"));
        QCOMPARE(list[3].usagePage, uint16_t(1));
        QCOMPARE(list[3].usage, uint16_t(0));
        QCOMPARE(list[3].vendorId, uint16_t(0x248A));
        QCOMPARE(list[3].productId, uint16_t(0xFA02));
        QCOMPARE(QString::fromStdString(list[4].path), QStringLiteral("/dev/hidraw7&col01"));
        QCOMPARE(hidReleaseNumber("/dev/hidraw7&col01"), 0x7200u);
        QCOMPARE(hidReleaseNumber("/dev/hidraw0&col04"), 0x0100u);
        QCOMPARE(hidReleaseNumber("/dev/hidraw9&col01"), 0u);
    }

    void openStripsSuffixAndSharesTheNode()
    {
        EmulatedMouse mouse;
        mouse.addReceiver("/dev/hidraw0");
        setHidBackend(&mouse);
        HidHandle* a = hidOpenPath("/dev/hidraw0&col01");
        HidHandle* b = hidOpenPath("/dev/hidraw0&col04");
        QVERIFY(a && b);
        QCOMPARE(mouse.openHandleCount(), 2);
        QVERIFY(!hidOpenPath("/dev/hidraw5&col04"));
        hidClose(a);
        hidClose(b);
        QCOMPARE(mouse.openHandleCount(), 0);
        QVERIFY(mouse.protocolErrors().isEmpty());
    }

    // Pointer motion arrives on the same node; reads drop it and keep the caller's deadline.
    void readsDropOtherReportIds()
    {
        EmulatedMouse mouse;
        mouse.addReceiver("/dev/hidraw0");
        mouse.setMotionNoise(30);
        setHidBackend(&mouse);
        HidHandle* h = hidOpenPath("/dev/hidraw0&col04");
        QVERIFY(h);
        uint8_t query[33] = {5, 0x24, 0xFA, 0x48};
        QCOMPARE(hidWrite(h, query, 33), 33);
        uint8_t reply[33] = {};
        QCOMPARE(hidReadTimeout(h, reply, 33, 50), 33);
        QCOMPARE(reply[0], uint8_t(5));
        QCOMPARE(reply[3], uint8_t(0x48));

        // only noise queued: nothing within the timeout, the buffer untouched
        mouse.setMotionNoise(0);
        mouse.setEchoSelectProfile(false);
        mouse.setMotionNoise(10);
        uint8_t select[33] = {5, 0, 0xFA, 0x44};
        QCOMPARE(hidWrite(h, select, 33), 33);
        uint8_t untouched[33];
        std::memset(untouched, 0xEE, sizeof untouched);
        const int64_t before = m_clock.nowMs();
        QCOMPARE(hidReadTimeout(h, untouched, 33, 50), 0);
        QCOMPARE(untouched[0], uint8_t(0xEE));
        QCOMPARE(m_clock.nowMs() - before, int64_t(50));
        hidClose(h);
    }

    // The real backend drains a node at once: reports beyond the kernel's 64 per reader are not
    // lost, and the reports of other IDs (a burst of pointer motion) are dropped as they are read,
    // so the echo behind them is the next report. A handle that reads nothing has no reader. (A
    // packet socket stands in for the hidraw node: one report per read.)
    void hidrawBackendDrainsTheNode()
    {
        setDeviceClock(nullptr);
        int sv[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv), 0);
        int quiet[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, quiet), 0);
        HidrawBackend backend;
        const int h = backend.adopt(sv[0], kControlReportId);
        QVERIFY(h >= 0);
        const int unread = backend.adopt(quiet[0], kReadNothing);
        QVERIFY(unread >= 0);
        QCOMPARE(backend.readerCount(), 1);
        uint8_t motion[8] = {1};
        for (int i = 0; i < 200; ++i)
            QCOMPARE(::write(sv[1], motion, sizeof motion), ssize_t(sizeof motion));
        uint8_t echo[33] = {5, 0x11, 0xFA, 0x02};
        for (int i = 0; i < 100; ++i)
            QCOMPARE(::write(sv[1], echo, sizeof echo), ssize_t(sizeof echo));
        uint8_t buf[33];
        for (int i = 0; i < 100; ++i) {
            QCOMPARE(backend.readTimeout(h, buf, 33, 5000), 33);
            QCOMPARE(buf[0], uint8_t(5));
        }
        QCOMPARE(buf[3], uint8_t(0x02));
        QCOMPARE(backend.readTimeout(h, buf, 33, 20), 0);

        const uint8_t frame[33] = {5, 0x24, 0xFA, 0x48};
        QCOMPARE(backend.write(h, frame, 33), 33);
        uint8_t received[64];
        QCOMPARE(::read(sv[1], received, sizeof received), ssize_t(33));
        QCOMPARE(received[3], uint8_t(0x48));

        QCOMPARE(backend.write(unread, frame, 33), 33);
        QCOMPARE(::read(quiet[1], received, sizeof received), ssize_t(33));
        QCOMPARE(::write(quiet[1], echo, sizeof echo), ssize_t(sizeof echo));
        QCOMPARE(backend.readTimeout(unread, buf, 33, 20), -1);
        backend.close(unread);
        ::close(quiet[1]);

        ::close(sv[1]);  // the device goes away
        QCOMPARE(backend.readTimeout(h, buf, 33, 5000), -1);
        backend.close(h);
        QCOMPARE(backend.readTimeout(h, buf, 33, 0), -1);
        QCOMPARE(backend.readerCount(), 0);
    }

    // The real hidraw backend on a machine without the mouse lists nothing of it and fails nothing.
    void realBackendWithoutTheMouse()
    {
        if (supportedMouseAttached())
            QSKIP("A supported mouse is attached: this test expects a machine without one.");
        setHidBackend(nullptr);
        QCOMPARE(hidInit(), 0);
        for (const HidInterfaceInfo& info : hidEnumerate())
            QVERIFY(!(info.vendorId == 0x248A && (info.productId == 0xFA02 || info.productId == 0xFB01)));
        QVERIFY(!hidOpenPath("/dev/hidraw-does-not-exist&col04"));
        QCOMPARE(hidReleaseNumber("/dev/hidraw-does-not-exist&col04"), 0u);
        hidExit();
    }

private:
    TestClock m_clock;
};

QTEST_GUILESS_MAIN(TstHid)
#include "tst_hid.moc"
