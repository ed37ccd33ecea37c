// The battery-and-status poll thread and the controller that starts and stops it.

#include "device/applyworker.h"
#include "device/dpireport.h"
#include "device/pollcontroller.h"
#include "device/pollthread.h"
#include "devicefixture.h"
#include "platform/timers.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <thread>

using Fault = EmulatedMouse::Fault;

namespace {
int batteryQueries(const EmulatedMouse& mouse)
{
    int n = 0;
    for (const auto& w : mouse.writes())
        n += w[3] == 0x48;
    return n;
}

using Emitted = QList<QList<QVariant>>;
QList<QVariant> args(std::initializer_list<int> values)
{
    QList<QVariant> out;
    for (int v : values)
        out << QVariant::fromValue(quint8(v));
    return out;
}
}  // namespace

class TstPoll : public QObject {
    Q_OBJECT
private slots:
    void init() { f.reset(new DeviceFixture); }
    void cleanup()
    {
        sensorLimitByte = 0;
        f.reset();
    }

    // The poll threads below run on virtual time and are stopped from inside at an exact point.
    void batteryReply()
    {
        f->mouse->setBattery(0x10, 0, 0, 8);
        MivoGetBatteryThread t;
        QSignalSpy battery(&t, &MivoGetBatteryThread::RefreshBatteryStatus);
        QSignalSpy write(&t, &MivoGetBatteryThread::RefreshWriteStatus);
        connect(&t, &MivoGetBatteryThread::RefreshBatteryStatus, &t, [&t] { t.stop(); }, Qt::DirectConnection);
        t.start();
        QVERIFY(t.wait(10000));
        QCOMPARE(battery.size(), 1);
        QCOMPARE(battery[0], args({0, 16, 0}));
        QCOMPARE(write.size(), 1);
        QCOMPARE(write[0], args({0}));
        QCOMPARE(int(sensorLimitByte), 8);
        QCOMPARE(batteryQueries(*f->mouse), 1);
    }

    void batteryWithoutAnswer_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("emits");
        QTest::newRow("sleeping mouse: zero reply") << "asleep" << true;
        QTest::newRow("read error") << "read error" << true;
        QTest::newRow("silence") << "silence" << false;
    }
    void batteryWithoutAnswer()
    {
        QFETCH(QString, how);
        QFETCH(bool, emits);
        if (how == "asleep")
            f->mouse->setAsleep(true);
        else if (how == "read error") {
            f->mouse->setReadErrors(1);
            f->mouse->addFault({Fault::Silence, 0x48, -1});
        }
        else
            f->mouse->addFault({Fault::Silence, 0x48, -1});
        MivoGetBatteryThread t;
        QSignalSpy battery(&t, &MivoGetBatteryThread::RefreshBatteryStatus);
        QSignalSpy write(&t, &MivoGetBatteryThread::RefreshWriteStatus);
        stopAfterReads(t, 2);  // the query's read and the first plain read
        t.start();
        QVERIFY(t.wait(10000));
        QCOMPARE(battery.size(), emits ? 1 : 0);
        if (emits)
            QCOMPARE(battery[0], args({0, 0, 0}));
        QCOMPARE(write.size(), 0);
    }

    // The query goes out first; the next one 56 cycles later, after 55 plain cycles.
    void cadence()
    {
        MivoGetBatteryThread t;
        int statuses = 0;
        connect(&t, &MivoGetBatteryThread::RefreshBatteryStatus, &t, [&t, &statuses] {
            if (++statuses == 2)
                t.stop();
        }, Qt::DirectConnection);
        t.start();
        QVERIFY(t.wait(10000));
        std::vector<int> expected{10, 450, 400};
        expected.insert(expected.end(), 55, 400);
        for (int p : {10, 450})  // stopped during this pause: the thread ends at once
            expected.push_back(p);
        QCOMPARE(f->clock.pauses(), expected);
        QCOMPARE(batteryQueries(*f->mouse), 2);
        QCOMPARE(f->mouse->writtenFrames().front().bytes[3], uint8_t(0x48));
    }

    // A query left without an answer (silence, not a read error) is sent again once a read after
    // its pause finds nothing, not 56 cycles later; the answer to that one is handled in full.
    void unansweredQueryAskedAgain()
    {
        f->mouse->setBattery(900, 0, 1, 0);
        f->mouse->addFault({Fault::Silence, 0x48, 1});
        MivoGetBatteryThread t;
        QSignalSpy battery(&t, &MivoGetBatteryThread::RefreshBatteryStatus);
        connect(&t, &MivoGetBatteryThread::RefreshBatteryStatus, &t, [&t] { t.stop(); }, Qt::DirectConnection);
        t.start();
        QVERIFY(t.wait(10000));
        // The silent query, its pause, the next cycle's read and pause; then the query again,
        // answered, and the stop during its pause.
        QCOMPARE(f->clock.pauses(), (std::vector<int>{10, 450, 400, 10, 450}));
        QCOMPARE(batteryQueries(*f->mouse), 2);
        QCOMPARE(battery.size(), 1);
        QCOMPARE(battery[0], args({0, 900 & 0xFF, 900 >> 8}));
    }

    // Status reports one per cycle, in query cycles too; an unasked battery reply is handled in full.
    void statusReportsAndUnaskedReplies()
    {
        f->mouse->setBattery(900, 1, 1, 0);
        f->mouse->pushStatusReport(1, 2, 3, 0);  // read by the query cycle, ahead of the reply
        f->mouse->pushStatusReport(2, 3, 1, 0);
        MivoGetBatteryThread t;
        QSignalSpy status(&t, &MivoGetBatteryThread::RefreshStatus);
        QSignalSpy battery(&t, &MivoGetBatteryThread::RefreshBatteryStatus);
        QSignalSpy write(&t, &MivoGetBatteryThread::RefreshWriteStatus);
        stopAfterReads(t, 3);
        t.start();
        QVERIFY(t.wait(10000));
        QCOMPARE(status.size(), 2);
        QCOMPARE(status[0], args({1, 2, 3, 0}));
        QCOMPARE(status[1], args({2, 3, 1, 0}));
        // the query's reply was read in a plain cycle and handled like an answer; it came behind
        // the status reports, so the query was not sent again
        QCOMPARE(battery.size(), 1);
        QCOMPARE(batteryQueries(*f->mouse), 1);
        QCOMPARE(battery[0], args({1, 900 & 0xFF, 900 >> 8}));
        QCOMPARE(write.size(), 1);
        QCOMPARE(write[0], args({1}));
    }

    void endsWithoutControlHandle()
    {
        closeDevices();
        MivoGetBatteryThread t;
        QSignalSpy battery(&t, &MivoGetBatteryThread::RefreshBatteryStatus);
        t.start();
        QVERIFY(t.wait(10000));
        QCOMPARE(battery.size(), 0);
        QCOMPARE(f->mouse->writeCount(), 0);
    }

    // A stop ends a pause at once (one protocol millisecond is ten real ones here).
    void stopEndsAPauseAtOnce()
    {
        TestClock slow(10.0);
        setDeviceClock(&slow);
        MivoGetBatteryThread t;
        t.start();
        while (slow.pauseCount(450) < 1)
            std::this_thread::yield();
        QElapsedTimer timer;
        timer.start();
        t.stop();
        QVERIFY(t.wait(10000));
        QVERIFY2(timer.elapsed() < 2000, "a 4.5 s pause was not cut short");
        setDeviceClock(&f->clock);
    }

    // Requests from the GUI thread and from another thread never leave two poll threads.
    void controllerNeverRunsTwoThreads()
    {
        TestClock fast(0.01);
        setDeviceClock(&fast);
        MivoPollController controller;
        MivoGetBatteryThread::resetMaxRunningCount();
        std::atomic<bool> done{false};
        std::thread worker([&] {
            for (int i = 0; i < 30; ++i) {
                controller.startBatteryThread();
                controller.stopBatteryThread();
                controller.startBatteryThread();
            }
            done = true;
        });
        while (!done) {
            controller.startBatteryThread();
            QCoreApplication::processEvents();
            controller.stopBatteryThread();
            QCoreApplication::processEvents();
        }
        worker.join();
        QCOMPARE(MivoGetBatteryThread::maxRunningCount(), 1);
        controller.startBatteryThread();
        QVERIFY(controller.isPolling());
        controller.stopBatteryThread();
        QVERIFY(!controller.isPolling());
        QCOMPARE(MivoGetBatteryThread::runningCount(), 0);
        setDeviceClock(&f->clock);
    }

    // The delayed restart: after its pause, unless a start or stop came in between, from this
    // thread or the apply worker's.
    void restartAfterPause()
    {
        TestClock fast(0.01);
        setDeviceClock(&fast);
        ManualTimers timers;
        MivoPollController controller;
        controller.restartLater(500);
        timers.advance(499);
        QVERIFY(!controller.isPolling());
        timers.advance(1);
        QVERIFY(controller.isPolling());

        controller.stopBatteryThread();
        controller.restartLater(500);
        controller.stopBatteryThread();  // supersedes the restart
        timers.advance(500);
        QVERIFY(!controller.isPolling());

        controller.restartLater(500);
        std::atomic<bool> stopped{false};
        std::thread worker([&] {  // the apply worker's stop, carried out by this thread
            controller.stopBatteryThread();
            stopped = true;
        });
        while (!stopped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker.join();
        timers.advance(500);
        QVERIFY(!controller.isPolling());
        controller.shutdown();
        setDeviceClock(&f->clock);
    }

    // A thread waiting for the GUI thread is let go at shutdown.
    void shutdownReleasesAWaitingThread()
    {
        MivoPollController controller;
        std::thread worker([&] { controller.startBatteryThread(); });
        controller.shutdown();  // the GUI thread never runs the request
        worker.join();
        QVERIFY(!controller.isPolling());
    }

    // The controller passes the signals on, drops impossible slots and stages, and drops
    // everything while an apply runs.
    void controllerFilters()
    {
        TestClock fast(0.01);
        setDeviceClock(&fast);
        MivoPollController controller;
        QSignalSpy status(&controller, &MivoPollController::RefreshStatus);
        QSignalSpy battery(&controller, &MivoPollController::RefreshBatteryStatus);
        f->mouse->pushStatusReport(5, 1, 1, 0);  // no such slot
        f->mouse->pushStatusReport(1, 8, 1, 0);  // no such stage
        f->mouse->pushStatusReport(4, 7, 2, 0);
        controller.startBatteryThread();
        QTRY_COMPARE_WITH_TIMEOUT(status.size(), 1, 10000);
        QCOMPARE(status[0], args({4, 7, 2, 0}));
        QTRY_VERIFY_WITH_TIMEOUT(battery.size() >= 1, 10000);
        controller.stopBatteryThread();
        setDeviceClock(&f->clock);
    }

private:
    void stopAfterReads(MivoGetBatteryThread& t, int reads)
    {
        f->mouse->setReadHook([&t, reads](int n) {
            if (n == reads)
                t.stop();
        });
    }

    std::unique_ptr<DeviceFixture> f;
};

QTEST_GUILESS_MAIN(TstPoll)
#include "tst_poll.moc"
