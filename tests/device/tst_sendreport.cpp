// The report frame and the send routine against scripted faults of the emulated mouse.

#include "device/devices.h"
#include "device/report.h"
#include "emulator/emulatedmouse.h"
#include "platform/clock.h"
#include "storage/settings.h"
#include "support/debuglines.h"
#include "support/testenv.h"

#include <cstring>

#include <QSettings>
#include <QtTest>
#include <atomic>
#include <thread>

using Fault = EmulatedMouse::Fault;
using Rules = std::vector<EmulatedMouse::FaultRule>;
// Registering the fault-rule vector lets it travel through a QTest data column and come back out
// with QFETCH.
Q_DECLARE_METATYPE(Rules)

namespace {
// Holds the text of every message logged while captureMessage is installed; init empties it so
// each test counts only its own lines.
QStringList capturedMessages;
// Type and context are ignored, so debug lines and warnings alike end up in the list.
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text) { capturedMessages << text; }
}  // namespace

class TstSendReport : public QObject {
    Q_OBJECT
private slots:
    // The trace lines these tests look for are debug lines of the device layer.
    void initTestCase() { m_debugLines.reset(new DebugLines("mousecfg.device")); }
    void cleanupTestCase() { m_debugLines.reset(); }
    void init()
    {
        // The test environment comes first so that shippedConfigIniPath below points into it.
        m_env.reset(new TestEnv);
        // Lists the emulated mouse's name as the first entry of the shipped mouse list before the
        // device table is built from it.
        QSettings(shippedConfigIniPath(), QSettings::IniFormat).setValue("Mouse_List/0", "VELDRAKE2");
        m_clock.reset(new TestClock);
        // Clock and HID backend are installed before the device table is built and devices are
        // opened, so every pause, write and read of those calls goes through the emulated mouse.
        setDeviceClock(m_clock.get());
        m_mouse.reset(new EmulatedMouse);
        m_mouse->addReceiver();
        setHidBackend(m_mouse.get());
        initDeviceTable();
        QCOMPARE(enumerateDevices(), 0);
        openDevicesByName("VELDRAKE2");
        // Every test below sends on this handle; without it sendReport would return SendNoDevice.
        QVERIFY(dongleControlHandle);
        capturedMessages.clear();
    }
    void cleanup()
    {
        // The handler is removed first, so teardown's own log lines never reach capturedMessages.
        qInstallMessageHandler(nullptr);
        closeDevices();
        setHidBackend(nullptr);
        setDeviceClock(nullptr);
        // The backend pointer is cleared above before the mouse is destroyed, so it never points
        // at a freed object.
        m_mouse.reset();
        m_env.reset();
    }

    void checksum_data()
    {
        QTest::addColumn<QByteArray>("b2to7");
        QTest::addColumn<int>("checksum");
        // Checksum of these rows: the sum of bytes 2-7 modulo 256, XOR 0x66; here
        // 0xFA+0x01+0x12+0x34+0x03+0xD1 = 533, 533 mod 256 = 0x15, and 0x15 ^ 0x66 = 0x73.
        QTest::newRow("table frame") << QByteArray::fromHex("FA01123403D1") << 0x73;
        QTest::newRow("battery query") << QByteArray::fromHex("FA4800000000") << 0x24;
        // 0xFA + 5 * 0xFF = 1525, which wraps to 0xF5, so the expected value is 0xF5 ^ 0x66 =
        // 0x93.
        QTest::newRow("sum wraps") << QByteArray::fromHex("FAFFFFFFFFFF") << (((0xFA + 5 * 0xFF) & 0xFF) ^ 0x66);
    }
    void checksum()
    {
        QFETCH(QByteArray, b2to7);
        QFETCH(int, checksum);
        OutputReport r{};
        r[0] = 5;
        // Fills only bytes 2-7, leaving byte 1 (where the poller below stores the checksum) and
        // everything after byte 7 at zero.
        std::memcpy(r.data() + 2, b2to7.constData(), 6);
        QCOMPARE(int(reportChecksum(r.data())), checksum);
    }

    void compareReply_data()
    {
        // The expected values are 0 for a match, 1 for a differing header byte (0 or 2-6) and 2
        // for a differing data byte (8-10 here); bytes 1 and 7 never count.
        QTest::addColumn<int>("index");  // byte changed in the reply, -1 none
        QTest::addColumn<bool>("dataFlag");
        QTest::addColumn<int>("expected");
        QTest::newRow("equal") << -1 << true << 0;
        QTest::newRow("b1 ignored") << 1 << true << 0;
        QTest::newRow("b7 ignored") << 7 << true << 0;
        for (int i : {0, 2, 3, 4, 5, 6})
            QTest::addRow("header b%d", i) << i << true << 1;
        QTest::newRow("first data byte") << 8 << true << 2;
        QTest::newRow("last data byte") << 10 << true << 2;
        // With three data bytes the data ends at byte 10, so byte 11 is never compared.
        QTest::newRow("past the data") << 11 << true << 0;
        QTest::newRow("data not compared") << 8 << false << 0;
    }
    void compareReply()
    {
        QFETCH(int, index);
        QFETCH(bool, dataFlag);
        QFETCH(int, expected);
        const uint8_t data[] = {1, 2, 3};
        const OutputReport sent = makeTableFrame(CmdDpi, 0x10, PhaseNext, data, 3);
        OutputReport reply = sent;
        if (index >= 0)
            reply[size_t(index)] ^= 0x40;
        QCOMPARE(int(::compareReply(sent.data(), reply.data(), dataFlag)), expected);
    }

    // Every row states exactly how many frames the mouse received, how many reads and pauses it took.
    void scriptedFaults_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("dataLength");
        QTest::addColumn<Rules>("rules");
        QTest::addColumn<int>("readErrors");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("writes");
        QTest::addColumn<int>("reads");
        // The number of 50-ms pauses the send routine took while reading.
        QTest::addColumn<int>("pauses50");

        QTest::newRow("echo at once") << int(CmdDpi) << 5 << Rules{} << 0 << int(SendOk) << 1 << 1 << 0;
        // A mouse that never echoes still ends in SendOk, after six writes, each with one read.
        QTest::newRow("never answers") << int(CmdDpi) << 5 << Rules{{Fault::Silence, -1, -1}} << 0 << int(SendOk) << 6
                                       << 6 << 0;
        // Three wrong echoes use up the sends and fail; with only two, the third send echoes
        // correctly and succeeds.
        QTest::newRow("wrong data byte 3 times")
            << int(CmdDpi) << 5 << Rules{{Fault::WrongData, -1, 3}} << 0 << int(SendFailed) << 3 << 3 << 0;
        QTest::newRow("wrong data byte twice")
            << int(CmdDpi) << 5 << Rules{{Fault::WrongData, -1, 2}} << 0 << int(SendOk) << 3 << 3 << 0;
        QTest::newRow("20 unrelated reports first") << int(CmdLed) << 24
                                                    << Rules{{Fault::UnrelatedFirst, -1, 1, 20}} << 0 << int(SendOk)
                                                    << 2 << 21 << 19;
        // Three writes, each followed by failed reads; every failed read except three is followed
        // by a 50-ms pause (32 reads, 29 pauses).
        QTest::newRow("read error on every read")
            << int(CmdDpi) << 5 << Rules{} << -1 << int(SendFailed) << 3 << 32 << 29;
        // Three failed reads, each followed by a 50-ms pause, then the fourth read finds the echo.
        QTest::newRow("read errors, then the echo")
            << int(CmdDpi) << 5 << Rules{} << 3 << int(SendOk) << 1 << 4 << 3;
        QTest::newRow("header mismatch on every reply")
            << int(CmdDpi) << 5 << Rules{{Fault::WrongHeader, -1, -1}} << 0 << int(SendFailed) << 3 << 22 << 19;
        QTest::newRow("one wrong echo, then silence")
            << int(CmdDpi) << 5 << Rules{{Fault::WrongData, -1, 1}, {Fault::Silence, -1, -1}} << 0 << int(SendFailed)
            << 3 << 3 << 0;
        QTest::newRow("only b1 and b7 differ") << int(CmdSettings) << 19 << Rules{{Fault::HarmlessChange, -1, -1}} << 0
                                               << int(SendOk) << 1 << 1 << 0;
        // Apply and batch frames pass even when the echoed data differs, so only their header is
        // compared.
        QTest::newRow("apply echo with other data")
            << int(CmdApply) << 1 << Rules{{Fault::WrongData, -1, -1}} << 0 << int(SendOk) << 1 << 1 << 0;
        QTest::newRow("batch echo with other data")
            << int(CmdBatch) << 1 << Rules{{Fault::WrongData, -1, -1}} << 0 << int(SendOk) << 1 << 1 << 0;
        QTest::newRow("table frame with n = 0: header only")
            << int(CmdSettings) << 0 << Rules{{Fault::WrongData, -1, -1}} << 0 << int(SendOk) << 1 << 1 << 0;
        // This command is written once and never read back, so no read and no pause follow.
        QTest::newRow("select profile is not read back")
            << int(CmdSelectProfile) << 0 << Rules{} << 0 << int(SendOk) << 1 << 0 << 0;
        // A failed write is not counted as a write, so the first failure shows zero writes and
        // zero reads.
        QTest::newRow("write error on the first write")
            << int(CmdDpi) << 5 << Rules{{Fault::WriteError, -1, 1}} << 0 << int(SendWriteError) << 0 << 0 << 0;
        QTest::newRow("write error on a re-send")
            << int(CmdDpi) << 5 << Rules{{Fault::WrongData, -1, 1}, {Fault::WriteError, -1, 1}} << 0
            << int(SendWriteError) << 1 << 1 << 0;
    }
    void scriptedFaults()
    {
        QFETCH(int, command);
        QFETCH(int, dataLength);
        QFETCH(Rules, rules);
        QFETCH(int, readErrors);
        QFETCH(int, result);
        QFETCH(int, writes);
        QFETCH(int, reads);
        QFETCH(int, pauses50);

        for (const auto& r : rules)
            m_mouse->addFault(r);
        m_mouse->setReadErrors(readErrors);
        const uint8_t data[25] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
        // Only the apply command carries 0xF3 and 0x04 in bytes 4 and 5.
        const uint8_t b4 = command == CmdApply ? 0xF3 : 0;
        const uint8_t b5 = command == CmdApply ? 0x04 : 0;
        // Commands numbered up to 0x0A are sent with the first-frame phase, all others with phase
        // 0.
        const OutputReport report = makeReport(uint8_t(command), b4, b5, command <= 0x0A ? PhaseFirst : 0, data,
                                               dataLength);
        // Kept to check that sendReport leaves the caller's frame unchanged, re-sends included.
        const OutputReport before = report;
        // The handler is installed only around the call, so the captured lines are the send
        // routine's own.
        qInstallMessageHandler(captureMessage);
        const SendResult got = sendReport(report);
        qInstallMessageHandler(nullptr);

        QCOMPARE(int(got), result);
        QCOMPARE(m_mouse->writeCount(), writes);
        QCOMPARE(m_mouse->readCount(), reads);
        QCOMPARE(m_clock->pauseCount(50), pauses50);
        // 10 ms after every write that went through
        QCOMPARE(m_clock->pauseCount(10), writes);
        // Ten-millisecond and fifty-millisecond pauses together account for every pause, so no
        // other pause length occurs.
        QCOMPARE(m_clock->pauseCount(), writes + pauses50);
        QCOMPARE(report, before);
        QVERIFY2(m_mouse->protocolErrors().isEmpty(), qPrintable(m_mouse->protocolErrors().join('\n')));
        // Every re-send must repeat the first write byte for byte, checksum included.
        for (const auto& w : m_mouse->writes())  // every re-send writes the same bytes
            QCOMPARE(w, m_mouse->writes().front());
        const bool writeError = result == SendWriteError;
        // The write-error line appears exactly when the result is SendWriteError, and in no other
        // row.
        QCOMPARE(capturedMessages.contains("Unable to send a feature report."), writeError);
    }

    void silentMouseIsLogged()
    {
        // Silence on every frame of any command: the batch frame still returns SendOk, but exactly
        // one line reports the missing echo.
        m_mouse->addFault({Fault::Silence, -1, -1});
        qInstallMessageHandler(captureMessage);
        QCOMPARE(sendReport(makeReport(CmdBatch, 0, 0, 0)), SendOk);
        qInstallMessageHandler(nullptr);
        QCOMPARE(capturedMessages.size(), 1);
        QVERIFY(capturedMessages[0].contains("did not echo"));
    }

    void noHandleWritesAndLogsNothing()
    {
        closeDevices();
        qInstallMessageHandler(captureMessage);
        // With the devices closed, the routine returns SendNoDevice before it writes anything or
        // logs anything.
        QCOMPARE(sendReport(makeReport(CmdDpi, 0, 0, PhaseFirst)), SendNoDevice);
        qInstallMessageHandler(nullptr);
        QVERIFY(capturedMessages.isEmpty());
        QCOMPARE(m_mouse->writeCount(), 0);
    }

    // Pointer motion on the control node never fails a frame.
    void motionNoiseNeverFailsAFrame()
    {
        // Forty motion reports are mixed into the replies; the send must skip them without
        // counting them as failed reads.
        m_mouse->setMotionNoise(40);
        for (int i = 0; i < 20; ++i) {
            const uint8_t data[24] = {uint8_t(i)};
            // The offset moves through 2, 26, 50 and 74 as i goes through 0-3, so four table
            // positions are written in turn.
            QCOMPARE(sendReport(makeTableFrame(CmdButtons, 2 + 24 * (i % 4), PhaseNext, data, 24)), SendOk);
        }
        QCOMPARE(m_mouse->writeCount(), 20);
        QCOMPARE(m_clock->pauseCount(50), 0);
    }

    // A second thread exchanging on the same handle (as the poll thread does, under the device
    // lock) never takes the send routine's echo, and the send routine never takes its reply.
    void pollingThreadNeverTakesAnotherThreadsEcho()
    {
        TestClock fast(0.01);  // one protocol millisecond is 10 real microseconds
        setDeviceClock(&fast);
        m_mouse->setMotionNoise(3);
        std::atomic<bool> done{false};
        std::atomic<int> pollReplies{0};
        std::thread poller([&] {
            while (!done) {
                {
                    // The poller holds the device lock across its write and its read, as the poll
                    // thread does, so no send can fall between its query and its reply.
                    std::lock_guard<std::mutex> lock(deviceMutex());
                    OutputReport query = makeReport(CmdBatteryQuery, 0, 0, 0);
                    query[1] = reportChecksum(query.data());
                    hidWrite(trafficHandle(), query.data(), query.size());
                    deviceClock().sleepMs(10);
                    uint8_t reply[33] = {};
                    if (hidReadTimeout(trafficHandle(), reply, 33, 50) > 0 && reply[3] == CmdBatteryQuery)
                        ++pollReplies;
                }
                // This sleep is outside the lock, which gives sendReport a chance to take the lock
                // between queries.
                deviceClock().sleepMs(5);
            }
        });
        int ok = 0;
        for (int i = 0; i < 200; ++i) {
            const uint8_t data[5] = {uint8_t(i), 1, 2, 3, 4};
            ok += sendReport(makeTableFrame(CmdDpi, 1 + 5 * (i % 8), PhaseNext, data, 5)) == SendOk;
            // Every tenth frame queues an unasked status report, so both threads also meet input
            // that belongs to neither of them.
            if (i % 10 == 0)
                m_mouse->pushStatusReport(0, i % 8, 1, 0);
        }
        done = true;
        poller.join();
        // The fixture clock is put back before the checks, because a failing QCOMPARE returns at
        // once and would leave the local clock `fast` installed after it is destroyed.
        setDeviceClock(m_clock.get());
        QCOMPARE(ok, 200);
        QVERIFY(pollReplies > 0);
        QCOMPARE(m_mouse->foreignEchoReads(), 0);
        // Every one of the 200 sends read its own echo, and the poller read each reply it counted.
        QVERIFY(m_mouse->ownReplyReads() >= 200 + pollReplies);
    }

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<EmulatedMouse> m_mouse;
    // Created once for the whole test case in initTestCase, so the device layer's debug lines are
    // on in every test.
    std::unique_ptr<DebugLines> m_debugLines;
};

QTEST_GUILESS_MAIN(TstSendReport)
#include "tst_sendreport.moc"
