// Calls handed to the mailbox's thread: they run there, later and in order; calls still waiting go
// with the mailbox. Under ThreadSanitizer the cases with a worker also check the hand-over itself:
// the worker writes what a call captured with no other order between the two threads
// (support/handover.h), so a hand-over the checker cannot see is reported (and the test fails with
// the checker's exit code).

#include "platform/callmailbox.h"
#include "support/handover.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <memory>

class TstCallMailbox : public QObject {
    Q_OBJECT
private slots:
    // Each call runs on the mailbox's thread, once, in the order the worker posted it, and reads
    // what the worker made for it.
    void workerCallsRunHereInOrder()
    {
        CallMailbox mailbox;
        QThread* const here = QThread::currentThread();
        QStringList ran;
        bool elsewhere = false;
        HandOverThread worker([&mailbox, &ran, &elsewhere, here] {
            for (int i = 0; i < 3; ++i) {
                const QString text = QStringLiteral("call %1").arg(i);  // made on the worker
                mailbox.post([text, &ran, &elsewhere, here] {
                    elsewhere = elsewhere || QThread::currentThread() != here;
                    ran << text;
                });
            }
        });
        QVERIFY(worker.waitUntilDone());
        deliverPostedCalls(&mailbox);
        QCOMPARE(ran, (QStringList{"call 0", "call 1", "call 2"}));
        QVERIFY(!elsewhere);
        worker.join();
        QCoreApplication::processEvents();
        QCOMPARE(ran.size(), 3);
    }

    // A call posted on the mailbox's own thread runs from the event loop, not at once.
    void callPostedHereRunsLater()
    {
        CallMailbox mailbox;
        QStringList ran;
        mailbox.post([&] { ran << "first"; });
        mailbox.post([&] { ran << "second"; });
        ran << "posted";
        QTRY_COMPARE(ran.size(), 3);
        QCOMPARE(ran, (QStringList{"posted", "first", "second"}));
    }

    // Calls not run when the mailbox goes are dropped with what they hold, also those a worker
    // posted: their captures are released on this thread, after the worker's writes.
    void waitingCallsGoWithTheMailbox()
    {
        auto held = std::make_shared<int>(0);
        bool ran = false;
        auto mailbox = std::make_unique<CallMailbox>();
        mailbox->post([held, &ran] { ran = true; });
        CallMailbox* const box = mailbox.get();
        HandOverThread worker([box, &ran] {
            auto made = std::make_shared<QString>(QStringLiteral("made on the worker"));
            box->post([made, &ran] { ran = !made->isEmpty(); });
        });
        QVERIFY(worker.waitUntilDone());
        QCOMPARE(held.use_count(), 2);
        mailbox.reset();
        QCOMPARE(held.use_count(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!ran);
        worker.join();
    }
};

QTEST_GUILESS_MAIN(TstCallMailbox)
#include "tst_callmailbox.moc"
