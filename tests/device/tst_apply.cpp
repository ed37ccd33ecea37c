// The apply: worker, report sequence and bookkeeping against the emulated mouse.

#include "device/applyworker.h"
#include "device/pollcontroller.h"
#include "device/report.h"
#include "devicefixture.h"
#include "storage/changes.h"
#include "storage/paths.h"
#include "storage/profiles.h"

#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <thread>

using Fault = EmulatedMouse::Fault;

namespace {
// The frame headers of everything but the poll thread's battery queries.
Headers applyFrames(const EmulatedMouse& mouse)
{
    Headers out;
    for (const auto& w : mouse.writes()) {
        if (w[3] != 0x48)
            out.push_back({w[3], w[4] | (w[5] << 8), w[6], w[7]});
    }
    return out;
}

Headers dpiFrames()
{
    Headers h{{0x02, 0, 1, 0xD1}};
    for (int i = 0; i < 8; ++i)
        h.push_back({0x02, 5 * i + 1, 5, 0xD2});
    h.push_back({0x02, 0x7F, 1, 0xD3});
    return h;
}

Headers maskFrames()
{
    Headers h;
    for (int m : {0x04, 0x01, 0x02, 0x08, 0x10})
        h.push_back({0x40, 0xF3 | (m << 8), 0, 0});
    return h;
}

Headers operator+(Headers a, const Headers& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Headers kBegin{{0x46, 0, 0, 0}};
const Headers kEnd{{0x46, 1, 0, 0}};
const Headers kSettings{{0x01, 0, 19, 0xD1}, {0x01, 0x7F, 1, 0xD3}};
const Headers kButtons{{0x03, 0, 2, 0xD1},  {0x03, 2, 24, 0xD2},  {0x03, 26, 24, 0xD2}, {0x03, 50, 24, 0xD2},
                       {0x03, 74, 24, 0xD2}, {0x03, 98, 4, 0xD2}, {0x03, 0x7F, 1, 0xD3}};
const Headers kLed{{0x04, 0, 24, 0xD1}, {0x04, 0x18, 24, 0xD2}, {0x04, 0x30, 24, 0xD2}, {0x04, 0x48, 8, 0xD2},
                   {0x04, 0x7F, 1, 0xD3}};
}  // namespace

class TstApply : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        f.reset(new DeviceFixture);
        setDeviceClock(&m_fast);
        m_controller.reset(new MivoPollController);
        setDeviceCallbackTarget(m_controller.get());
        QVERIFY(seedUserConfigDir());
        loadDeviceSettings(liveConfig);
        savedConfig = liveConfig;
        writeConfigDiff(0);
        mouseOffFlag = 0;
    }
    void cleanup()
    {
        m_controller.reset();
        setDeviceCallbackTarget(nullptr);
        setDeviceClock(&f->clock);
        f.reset();
    }

    // "Config/Diff" 1: everything, in the fixed order, and the mouse holds what was sent.
    void writesEverything()
    {
        writeConfigDiff(1);
        ProfileRecord& p0 = liveConfig.profiles[0];
        p0.dpiStages[0] = DpiStage{1, 0, 0, 50, 51};
        p0.scrollspeed = 7;
        liveConfig.profiles[3].pollrate = 2;
        p0.leds[1].RGB = QColor(1, 2, 3);
        p0.leds[1].bright = 3;
        QCOMPARE(runApply(), 0);
        QCOMPARE(applyFrames(*f->mouse), kBegin + kSettings + kButtons + dpiFrames() + kLed + maskFrames() + kEnd);
        const DecodedSettings s = f->mouse->settings();
        QCOMPARE(int(s.scrollSpeeds[0]), 7);
        QCOMPARE(int(s.pollRates[3]), 2);
        const DecodedDpiStage st = f->mouse->dpi().stages[0];
        QCOMPARE((Bytes{st.enable, st.first[0], st.first[1], st.second[0], st.second[1]}), (Bytes{1, 115, 0, 59, 1}));
        QCOMPARE(f->mouse->lighting().effects[1], (Record8{0x80, 1, 2, 3, 0x01, 0x00, 0x02, 3}));
        QCOMPARE(f->mouse->buttons().header, (std::array<uint8_t, 2>{0x0A, 0}));
        QCOMPARE(f->mouse->batchBegins(), 1);
        QCOMPARE(f->mouse->batchEnds(), 1);
        QCOMPARE(f->mouse->framesOutsideBatch(), 0);
        QCOMPARE(readConfigDiff(), 0);
        QVERIFY(savedConfig == liveConfig);
        QVERIFY(m_controller->isPolling());
        f->expectClean();
    }

    void writeAllFlag()
    {
        QCOMPARE(runApply(1), 0);
        QCOMPARE(applyFrames(*f->mouse).size(), size_t(31));
    }

    void noChange()
    {
        liveConfig.AngleValue = 77;  // kept in the files, sent nowhere
        QCOMPARE(runApply(), 0);
        QVERIFY(applyFrames(*f->mouse).empty());
        QCOMPARE(readConfigDiff(), 0);
        QVERIFY(savedConfig.AngleValue != 77);
        QCOMPARE(int(savedBlock().AngleValue), 77);  // the files are saved all the same
    }

    void dpiOnly()
    {
        liveConfig.profiles[0].dpiStages[1].x += 1;
        QCOMPARE(runApply(), 0);
        QCOMPARE(applyFrames(*f->mouse), kBegin + dpiFrames() + maskFrames() + kEnd);
        QVERIFY(savedConfig == liveConfig);
        QVERIFY(m_controller->isPolling());
    }

    void mouseOff()
    {
        writeConfigDiff(1);
        mouseOffFlag = 1;
        liveConfig.AngleValue = 78;
        QCOMPARE(runApply(), int(kApplyMouseOff));
        QVERIFY(applyFrames(*f->mouse).empty());
        QCOMPARE(readConfigDiff(), 1);
        QCOMPARE(int(savedBlock().AngleValue), 78);
    }

    void failures_data()
    {
        QTest::addColumn<int>("fault");  // -1: no device
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("lastCommand");  // command of the last frame sent
        QTest::newRow("echo failure in the DPI table") << int(Fault::WrongData) << 0x02 << int(SendFailed) << 0x02;
        QTest::newRow("write error in the settings") << int(Fault::WriteError) << 0x01 << int(SendWriteError) << 0x46;
        QTest::newRow("no device") << -1 << 0 << int(SendNoDevice) << 0;
    }
    void failures()
    {
        QFETCH(int, fault);
        QFETCH(int, command);
        QFETCH(int, result);
        QFETCH(int, lastCommand);
        writeConfigDiff(1);
        liveConfig.profiles[0].scrollspeed = 9;
        if (fault < 0)
            closeDevices();
        else
            f->mouse->addFault({Fault(fault), command, -1});
        QCOMPARE(runApply(), result);
        const Headers h = applyFrames(*f->mouse);
        if (lastCommand == 0)
            QVERIFY(h.empty());
        else
            QCOMPARE(h.back()[0], lastCommand);
        for (const auto& frame : h)
            QVERIFY(frame[0] != 0x04 && frame[0] != 0x40 && !(frame[0] == 0x46 && frame[1] == 1));
        QCOMPARE(readConfigDiff(), 1);
        QVERIFY(savedConfig == liveConfig);
        if (fault >= 0)
            QVERIFY(m_controller->isPolling());  // the poll runs again after a failure too
    }

    void oneApplyAtATime()
    {
        writeConfigDiff(1);
        MivoProcessThread first;
        MivoProcessThread second;
        QSignalSpy done(&first, &MivoProcessThread::DoProcessDlg);
        QVERIFY(first.startApply());
        QVERIFY(applyRunning());
        QVERIFY(!second.startApply());
        QVERIFY(done.wait(20000));
        QTRY_VERIFY(!applyRunning());
        QVERIFY(first.wait(20000));
    }

    // The worker sends and saves the configuration as the apply found it. An edit of the live
    // configuration made while the worker runs is not taken as sent: it is still a change for the
    // next apply.
    void editWhileApplyRunsStaysAChange()
    {
        liveConfig.profiles[0].scrollspeed = uint8_t(liveConfig.profiles[0].scrollspeed % 9 + 1);
        const ConfigBlock started = liveConfig;
        MivoProcessThread worker;
        std::atomic<bool> inRead{false};
        std::atomic<bool> edited{false};
        // The worker waits in its first read until the edit is made.
        f->mouse->setReadHook([&](int) {
            if (QThread::currentThread() != &worker || inRead.exchange(true))
                return;
            for (int i = 0; i < 2000 && !edited; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        QSignalSpy done(&worker, &MivoProcessThread::DoProcessDlg);
        QVERIFY(worker.startApply());
        // The worker saves every profile before its first read: slow under ThreadSanitizer. (A
        // worker left running would wait for this thread to stop the poll.)
        QTRY_VERIFY_WITH_TIMEOUT(inRead, 120000);
        liveConfig.profiles[1].pollrate = liveConfig.profiles[1].pollrate == 1 ? 2 : 1;
        edited = true;
        QVERIFY(done.wait(120000));
        QVERIFY(worker.wait(20000));
        f->mouse->setReadHook(nullptr);
        QCOMPARE(int(worker.result), 0);
        QVERIFY(savedConfig == started);
        QCOMPARE(int(f->mouse->settings().pollRates[1]), int(started.profiles[1].pollrate));
        QCOMPARE(compareDeviceSettings(liveConfig, savedConfig), int(ChangeSettings));
    }

    // Poll signals that reach the GUI thread while an apply runs change nothing then: status
    // reports are dropped, and the latest battery and write status wait until the worker's end
    // has arrived there (the poll restarted inside the apply; its first reply must not be lost).
    void pollSignalsHeldWhileApplyRuns()
    {
        QSignalSpy status(m_controller.get(), &MivoPollController::RefreshStatus);
        QSignalSpy battery(m_controller.get(), &MivoPollController::RefreshBatteryStatus);
        QSignalSpy write(m_controller.get(), &MivoPollController::RefreshWriteStatus);
        auto deliver = [this](quint8 charge) {
            QMetaObject::invokeMethod(m_controller.get(), "onStatus", Qt::DirectConnection, Q_ARG(quint8, 1),
                                      Q_ARG(quint8, 2), Q_ARG(quint8, 1), Q_ARG(quint8, 0));
            QMetaObject::invokeMethod(m_controller.get(), "onBatteryStatus", Qt::DirectConnection,
                                      Q_ARG(quint8, charge), Q_ARG(quint8, 0), Q_ARG(quint8, 0));
            QMetaObject::invokeMethod(m_controller.get(), "onWriteStatus", Qt::DirectConnection, Q_ARG(quint8, 0));
        };
        mouseOffFlag = 1;  // the worker ends at once
        MivoProcessThread worker;
        QVERIFY(worker.startApply());
        QVERIFY(worker.wait(20000));
        QVERIFY(applyRunning());  // its end has not been handled on this thread yet
        deliver(1);
        deliver(2);
        QCOMPARE(status.size(), 0);
        QCOMPARE(battery.size(), 0);
        QCOMPARE(write.size(), 0);
        QCoreApplication::processEvents();
        QVERIFY(!applyRunning());
        // The latest held battery and write status follow once the apply has ended.
        QTRY_COMPARE(battery.size(), 1);
        QCOMPARE(battery.at(0).at(0).value<quint8>(), quint8(2));
        QCOMPARE(write.size(), 1);
        QCOMPARE(status.size(), 0);
        deliver(3);
        QCOMPARE(status.size(), 1);
        QCOMPARE(battery.size(), 2);
        QCOMPARE(write.size(), 2);
    }

private:
    static ConfigBlock savedBlock()
    {
        ConfigBlock b;
        loadDeviceSettings(b);
        return b;
    }

    int runApply(int writeAll = 0)
    {
        MivoProcessThread worker;
        worker.writeAll = static_cast<uint8_t>(writeAll);
        QSignalSpy done(&worker, &MivoProcessThread::DoProcessDlg);
        if (!worker.startApply())
            return -1;
        if (!done.wait(20000))
            return -2;
        worker.wait();
        QCoreApplication::processEvents();
        return worker.result;
    }

    std::unique_ptr<DeviceFixture> f;
    std::unique_ptr<MivoPollController> m_controller;
    TestClock m_fast{0.01};
};

QTEST_MAIN(TstApply)
#include "tst_apply.moc"
