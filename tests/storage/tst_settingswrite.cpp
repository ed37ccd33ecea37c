// Writes into the program's settings files: a write counts as failed only when the file does not
// hold what was written (what QSettings says about the text it read is no failure), and a file
// that started with a byte-order mark keeps it.

#include "storage/filescreen.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "storagefixtures.h"
#include "support/failingwrites.h"
#include "support/testenv.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

const QByteArray kMark("\xef\xbb\xbf");

} // namespace

class TestSettingsWrite : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
    }
    void cleanup()
    {
        QLoggingCategory::setFilterRules(QString());
    }
    void readingTroubleIsNoWriteFailure_data();
    void readingTroubleIsNoWriteFailure();
};

void TestSettingsWrite::readingTroubleIsNoWriteFailure_data()
{
    QTest::addColumn<QByteArray>("front");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("nearlyFull");
    QTest::newRow("byte-order mark") << kMark << QByteArray() << false;
    QTest::newRow("a line without '='") << QByteArray() << QByteArray("written by hand\n") << false;
    // Room for Config.ini, not for a profile: the format error of the reading comes first, the
    // failed write after it.
    QTest::newRow("byte-order mark, nearly full disk") << kMark << QByteArray() << true;
}

// Config.ini and the slot files saved with a byte-order mark, as some editors save, or holding a
// line that is no key: QSettings reports a format error for what it read, yet the writes go
// through; only a write that did not reach the file is told. A marked file keeps its mark, so
// that its other characters read as they were written.
void TestSettingsWrite::readingTroubleIsNoWriteFailure()
{
    QFETCH(QByteArray, front);
    QFETCH(QByteArray, line);
    QFETCH(bool, nearlyFull);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    ConfigBlock block;
    fillBlock(block);
    QVERIFY(saveDeviceSettings(block).isEmpty());
    QStringList files{userConfigIniPath()};
    for (const QString& name : block.slotNames)
        files << profileDirPath() + name + QStringLiteral(".prof");
    for (const QString& f : files) {
        const QByteArray text = readFileBytes(f);
        writeText(f, front + text.left(text.indexOf('\n') + 1) + line + text.mid(text.indexOf('\n') + 1));
    }
    QMap<QString, QByteArray> before;
    for (const QString& f : files)
        before.insert(f, readFileBytes(f));

    ConfigBlock changed = block;
    changed.AngleValue = 99;
    changed.slotNames[2] = QStringLiteral("\u00e9t\u00e9 \u4e2d");
    for (ProfileRecord& p : changed.profiles)
        fillProfile(p, 7);
    QStringList unwritten;
    bool diffWritten = false;
    bool namesWritten = false;
    bool profileWritten = false;
    const auto writeAll = [&] {
        diffWritten = writeConfigDiff(0);  // the shipped file holds 1
        namesWritten = writeProfileNames(changed);
        profileWritten = writeProfileFile(changed.profiles[0], changed.slotNames[0]);
        unwritten = saveDeviceSettings(changed);
    };
    if (nearlyFull)
        QVERIFY(whileWritesFail(DiskNearlyFull, writeAll));
    else
        writeAll();

    QVERIFY(diffWritten);
    QVERIFY(namesWritten);
    QCOMPARE(profileWritten, !nearlyFull);
    if (nearlyFull) {
        QStringList slotFiles;
        for (const QString& name : changed.slotNames)
            slotFiles << profileDirPath() + name + QStringLiteral(".prof");
        QCOMPARE(unwritten, slotFiles);
        for (const QString& f : files.mid(1))
            QCOMPARE(readFileBytes(f), before.value(f));
        QCOMPARE(readConfigDiff(), 0);
        return;
    }
    QVERIFY(unwritten.isEmpty());
    for (const QString& f : files)
        QVERIFY2(readFileBytes(f).startsWith(front), qPrintable(f));
    ConfigBlock loaded;
    loadDeviceSettings(loaded);
    QVERIFY(loaded == changed);
    QCOMPARE(readConfigDiff(), 0);
}

QTEST_GUILESS_MAIN(TestSettingsWrite)
#include "tst_settingswrite.moc"
