// The single-shot delay seam: Qt's timers in the program, a hand-moved time line in tests.

#include "platform/timers.h"

#include <QCoreApplication>
#include <QtTest>
#include <memory>

class TstTimers : public QObject {
    Q_OBJECT
private slots:
    // Delays run in order of due time (equal times in start order), each with the time standing at
    // its due time, and only once.
    void runsInOrderWhenDue()
    {
        ManualTimers timers;
        QObject context;
        QStringList ran;
        startSingleShot(500, &context, [&] { ran << QStringLiteral("500@%1").arg(timers.nowMs()); });
        startSingleShot(200, &context, [&] { ran << QStringLiteral("200a@%1").arg(timers.nowMs()); });
        startSingleShot(200, &context, [&] { ran << QStringLiteral("200b@%1").arg(timers.nowMs()); });
        QCOMPARE(timers.pendingCount(), 3);
        QCOMPARE(timers.msUntilNext(), 200);
        timers.advance(199);
        QVERIFY(ran.isEmpty());
        QCOMPARE(timers.msUntilNext(), 1);
        timers.advance(1);
        QCOMPARE(ran, (QStringList{"200a@200", "200b@200"}));
        timers.advance(1000);
        QCOMPARE(ran, (QStringList{"200a@200", "200b@200", "500@500"}));
        QCOMPARE(timers.nowMs(), 1200);
        QCOMPARE(timers.pendingCount(), 0);
        QCOMPARE(timers.msUntilNext(), -1);
        timers.advance(5000);
        QCOMPARE(ran.size(), 3);
    }

    // A delay started by a running one counts from that one's due time and runs within the same
    // advance when it falls due inside it.
    void delayStartedByADelay()
    {
        ManualTimers timers;
        QObject context;
        QList<qint64> at;
        startSingleShot(100, &context, [&] {
            at << timers.nowMs();
            startSingleShot(100, &context, [&] { at << timers.nowMs(); });
        });
        timers.advance(150);
        QCOMPARE(at, (QList<qint64>{100}));
        timers.advance(50);
        QCOMPARE(at, (QList<qint64>{100, 200}));
    }

    // A delay that moves time on itself (as a test does from a modal box's event loop): time does
    // not go back when the outer advance ends, and what the inner one started is due from there.
    void nestedAdvance()
    {
        ManualTimers timers;
        QObject context;
        QList<qint64> at;
        startSingleShot(100, &context, [&] {
            startSingleShot(500, &context, [&] { at << timers.nowMs(); });
            timers.advance(300);
        });
        timers.advance(200);
        QCOMPARE(timers.nowMs(), qint64(400));
        timers.advance(199);
        QVERIFY(at.isEmpty());
        timers.advance(1);
        QCOMPARE(at, (QList<qint64>{600}));
    }

    // A delay whose context is gone does not run; a null context or call starts nothing.
    void contextDestroyedFirst()
    {
        ManualTimers timers;
        auto context = std::make_unique<QObject>();
        bool ran = false;
        startSingleShot(10, context.get(), [&] { ran = true; });
        startSingleShot(10, nullptr, [&] { ran = true; });
        startSingleShot(10, context.get(), nullptr);
        QCOMPARE(timers.pendingCount(), 1);
        context.reset();
        timers.advance(10);
        QVERIFY(!ran);
    }

    // Without ManualTimers the delays are Qt's timers; with one gone, Qt's again.
    void qtTimersOtherwise()
    {
        {
            ManualTimers timers;
        }
        QObject context;
        bool ran = false;
        startSingleShot(0, &context, [&] { ran = true; });
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
    }
};

QTEST_GUILESS_MAIN(TstTimers)
#include "tst_timers.moc"
