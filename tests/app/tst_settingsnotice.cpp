// The notice about a per-user settings file that was set aside: shown once per file, on the GUI
// thread, also for a file set aside on another thread or before the notice was installed.

#include "app/settingsnotice.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "support/testenv.h"
#include "widgets/mivomessagebox.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {
void writeHostile(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Config]\nBattery=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
}
} // namespace

class TestSettingsNotice : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
        MivoMessageBox::clearTestAnswers();
        MivoMessageBox::takeShownForTest();
    }
    void cleanup()
    {
        setSetAsideHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }
    void startUpFileIsToldOnce();
    void fileSetAsideByAWorkerIsToldOnTheGuiThread();
    void noticeOfAWorkerIsReadAfterItWasMade();
};

void TestSettingsNotice::startUpFileIsToldOnce()
{
    TestEnv env;
    QVERIFY(QDir().mkpath(configDirPath()));
    writeHostile(userConfigIniPath());
    QVERIFY(seedUserConfigDir());
    installSettingsSetAsideNotice();
    MivoMessageBox::queueTestAnswer(1);
    MivoMessageBox::queueTestAnswer(1);
    QCoreApplication::processEvents();
    writeBatteryLevel(40); // the reseeded file passes: nothing more to tell
    QCoreApplication::processEvents();

    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].type, 2);
    QCOMPARE(shown[0].heading, QStringLiteral("Warning"));
    const QStringList aside = QDir(configDirPath()).entryList({QStringLiteral("Config.ini.refused-*")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("The settings file Config.ini could not be read safely and has "
                                           "been replaced by the default settings. The old file was moved "
                                           "to %1; your profile and macro files are unchanged.")
                                .arg(configDirPath() + "/" + aside[0]));
    QCOMPARE(readBatteryLevel(), 40);
}

void TestSettingsNotice::fileSetAsideByAWorkerIsToldOnTheGuiThread()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    installSettingsSetAsideNotice();
    writeHostile(langConfigIniPath());
    std::thread worker([] { writeLanguageId(1); });
    worker.join();
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty()); // not shown from the worker
    MivoMessageBox::queueTestAnswer(1);
    QCoreApplication::processEvents();
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("The settings file LangConfig.ini ")));
}

// The notice the worker made is read by the GUI thread only after it was made, in an order
// ThreadSanitizer sees: the worker is not joined first, and the notice is delivered at once rather
// than by the event loop's wake-up, so nothing else orders the two threads.
void TestSettingsNotice::noticeOfAWorkerIsReadAfterItWasMade()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    installSettingsSetAsideNotice();
    writeHostile(langConfigIniPath());
    std::atomic<bool> written{false};
    std::thread worker([&written] {
        writeLanguageId(1);
        written.store(true, std::memory_order_relaxed);  // orders nothing for the checker
    });
    while (!written.load(std::memory_order_relaxed))
        std::this_thread::yield();
    MivoMessageBox::queueTestAnswer(1);
    QCoreApplication::sendPostedEvents();
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    worker.join();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("The settings file LangConfig.ini ")));
}

QTEST_MAIN(TestSettingsNotice)
#include "tst_settingsnotice.moc"
