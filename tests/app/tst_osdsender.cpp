// The window's notice sender against a test receiver on the notice channel: the record of each
// notice kind byte for byte, a silent peer and a missing OSD that never hold up the GUI thread,
// the OSD started with its retries on the delay seam, and only the latest waiting notice kept.

#include "app/osdsender.h"
#include "osd/testnotice.h"
#include "osd/testreceiver.h"
#include "platform/timers.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "support/handover.h"
#include "support/testenv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

QByteArray noticeRecord(const QString& text, uint32_t colour)
{
    return goldenRecord(text, 0, 1500, OSD_MODE_TEXT, colour, 60, QStringLiteral("Arial"));
}

// Red, the theme colour of the shipped settings, as the OSD's colour value.
constexpr uint32_t kRed = 0x0000FF;

}  // namespace

class TestOsdSender : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordOfEachNotice_data();
    void recordOfEachNotice();
    void themeColourOfTheNotice();
    void silentPeerNeverBlocks();
    void missingOsdIsNotStarted();
    void osdStartedWithRetries();
    void osdThatNeverListensIsGivenUp();
    void onlyLatestWaitingNoticeKept();
    void workerResultsReadAfterTheyWereMade();

private:
    std::string socketPath() const { return osdSocketPath(m_runtime->path().toStdString()); }
    // An executable file where the OSD program belongs.
    void installOsdProgram();

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<ManualTimers> m_timers;
    QByteArray m_oldRuntime;
};

void TestOsdSender::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(seedUserConfigDir());
    m_runtime = std::make_unique<QTemporaryDir>();
    m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    m_timers = std::make_unique<ManualTimers>();
}

void TestOsdSender::cleanup()
{
    m_timers.reset();
    qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    m_runtime.reset();
    m_env.reset();
}

void TestOsdSender::installOsdProgram()
{
    QFile program(OsdSender::osdProgramPath());
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestOsdSender::recordOfEachNotice_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("slot") << QStringLiteral("Profile 3");
    QTest::newRow("DPI stage") << QStringLiteral("DPI 2:1600");
    QTest::newRow("rate") << QStringLiteral("1000 HZ");
    QTest::newRow("no rate text: takes the notice down") << QString();
    QTest::newRow("longer than the field: cut to 255 units") << QString(300, QLatin1Char('x'));
}

void TestOsdSender::recordOfEachNotice()
{
    QFETCH(QString, text);
    TestReceiver receiver(socketPath());
    QVERIFY2(receiver.listening(), receiver.error().c_str());
    OsdSender sender;
    QSignalSpy done(&sender, &OsdSender::noticeDone);
    sender.showOsd(text);
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done[0][0].toInt(), int(OsdSendResult::Answered));
    QCOMPARE(receiver.received(), QList<QByteArray>{noticeRecord(text.left(255), kRed)});
}

void TestOsdSender::themeColourOfTheNotice()
{
    {
        QSettings shipped(shippedConfigIniPath(), QSettings::IniFormat);
        shipped.setValue(QStringLiteral("Config/GColorID"), 3);
    }
    const QColor theme = themeColor(3);
    const uint32_t colour = uint32_t(theme.red()) | uint32_t(theme.green()) << 8 | uint32_t(theme.blue()) << 16;
    QCOMPARE(colour, 0x00B6C8DBu);
    TestReceiver receiver(socketPath());
    OsdSender sender;
    QSignalSpy done(&sender, &OsdSender::noticeDone);
    sender.showOsd(QStringLiteral("125 HZ"));
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(receiver.received(), QList<QByteArray>{noticeRecord(QStringLiteral("125 HZ"), colour)});
}

void TestOsdSender::silentPeerNeverBlocks()
{
    const int peer = silentListener(socketPath());
    QVERIFY(peer >= 0);
    auto sender = std::make_unique<OsdSender>();
    sender->setAnswerTimeoutForTest(300);
    QSignalSpy done(sender.get(), &OsdSender::noticeDone);
    QElapsedTimer clock;
    clock.start();
    sender->showOsd(QStringLiteral("DPI 1:800"));
    sender->showOsd(QStringLiteral("DPI 2:1600"));
    QVERIFY(clock.elapsed() < 100);
    QVERIFY(sender->isBusy());
    // The GUI thread goes on with its events while the worker waits for the answer.
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ran, 200);
    QVERIFY(done.isEmpty());
    QTRY_COMPARE(done.size(), 2);
    QCOMPARE(done[0][0].toInt(), int(OsdSendResult::TimedOut));
    QCOMPARE(done[1][0].toInt(), int(OsdSendResult::TimedOut));
    // A sender that goes while its notice waits for the silent peer waits at most the timeout.
    sender->showOsd(QStringLiteral("DPI 3:3200"));
    clock.restart();
    sender.reset();
    QVERIFY(clock.elapsed() < 1000);
    ::close(peer);
}

void TestOsdSender::missingOsdIsNotStarted()
{
    OsdSender sender;
    std::atomic<int> starts{0};
    sender.setStarterForTest([&starts](const QString&) {
        ++starts;
        return true;
    });
    QSignalSpy done(&sender, &OsdSender::noticeDone);
    sender.showOsd(QStringLiteral("Profile 1"));
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done[0][0].toInt(), int(OsdSendResult::NotRunning));
    QCOMPARE(starts.load(), 0);
    QCOMPARE(m_timers->pendingCount(), 0);
    QVERIFY(!sender.isBusy());
}

void TestOsdSender::osdStartedWithRetries()
{
    installOsdProgram();
    OsdSender sender;
    const std::string path = socketPath();
    std::unique_ptr<TestReceiver> receiver;
    std::atomic<int> starts{0};
    QString started;
    // The OSD comes up on the second start.
    sender.setStarterForTest([&](const QString& program) {
        if (++starts == 2) {
            started = program;
            receiver = std::make_unique<TestReceiver>(path);
        }
        return true;
    });
    QSignalSpy done(&sender, &OsdSender::noticeDone);
    sender.showOsd(QStringLiteral("Profile 2"));
    QTRY_COMPARE(starts.load(), 1);
    // The next try waits 500 ms after the start, on the delay seam.
    QTRY_COMPARE(m_timers->pendingCount(), 1);
    m_timers->advance(499);
    QCOMPARE(starts.load(), 1);
    m_timers->advance(1);
    QTRY_COMPARE(starts.load(), 2);
    QTRY_COMPARE(m_timers->pendingCount(), 1);
    QVERIFY(done.isEmpty());
    m_timers->advance(500);
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done[0][0].toInt(), int(OsdSendResult::Answered));
    QCOMPARE(started, m_env->appDir() + QStringLiteral("/OSD"));
    QCOMPARE(receiver->received(), QList<QByteArray>{noticeRecord(QStringLiteral("Profile 2"), kRed)});
    QCOMPARE(starts.load(), 2);
}

void TestOsdSender::osdThatNeverListensIsGivenUp()
{
    installOsdProgram();
    OsdSender sender;
    std::atomic<int> starts{0};
    sender.setStarterForTest([&starts](const QString&) {
        ++starts;
        return false;  // a start that fails is tried again like one that came up silent
    });
    QSignalSpy done(&sender, &OsdSender::noticeDone);
    sender.showOsd(QStringLiteral("Profile 4"));
    for (int i = 1; i <= OsdSender::kMaxStarts; ++i) {
        QTRY_COMPARE(starts.load(), i);
        QTRY_COMPARE(m_timers->pendingCount(), 1);
        m_timers->advance(OsdSender::kStartPauseMs);
    }
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done[0][0].toInt(), int(OsdSendResult::NotRunning));
    QCOMPARE(starts.load(), OsdSender::kMaxStarts);
    QCOMPARE(m_timers->pendingCount(), 0);
    // The next notice tries again from the start.
    sender.showOsd(QStringLiteral("Profile 5"));
    QTRY_COMPARE(starts.load(), OsdSender::kMaxStarts + 1);
}

void TestOsdSender::onlyLatestWaitingNoticeKept()
{
    installOsdProgram();
    OsdSender sender;
    const std::string path = socketPath();
    std::unique_ptr<TestReceiver> receiver;
    sender.setStarterForTest([&](const QString&) {
        receiver = std::make_unique<TestReceiver>(path);
        return true;
    });
    QSignalSpy done(&sender, &OsdSender::noticeDone);
    sender.showOsd(QStringLiteral("Profile 1"));
    QTRY_COMPARE(m_timers->pendingCount(), 1);
    // Three more while the first waits for the OSD to come up: only the last is kept.
    sender.showOsd(QStringLiteral("DPI 1:400"));
    sender.showOsd(QStringLiteral("DPI 2:800"));
    sender.showOsd(QStringLiteral("500 HZ"));
    m_timers->advance(500);
    QTRY_COMPARE(done.size(), 2);
    QCOMPARE(receiver->received(), (QList<QByteArray>{noticeRecord(QStringLiteral("Profile 1"), kRed),
                                                      noticeRecord(QStringLiteral("500 HZ"), kRed)}));
    QVERIFY(!sender.isBusy());
}

// The worker's results (no OSD listening, then a start that failed) reach the GUI thread in an
// order ThreadSanitizer sees: each is delivered at once rather than by the event loop's wake-up,
// so that nothing else orders the worker before the GUI thread's reading.
void TestOsdSender::workerResultsReadAfterTheyWereMade()
{
    installOsdProgram();
    OsdSender sender;
    sender.setStarterForTest([](const QString&) { return false; });
    QSignalSpy done(&sender, &OsdSender::noticeDone);
    sender.showOsd(QStringLiteral("Profile 3"));
    // Both results in: the next try waits on the delay seam.
    QVERIFY(deliverPostedCallsUntil([this] { return m_timers->pendingCount() > 0; }));
    QVERIFY(done.isEmpty());
    QVERIFY(sender.isBusy());
}

QTEST_GUILESS_MAIN(TestOsdSender)
#include "tst_osdsender.moc"
