// Macro files: the reader's limits, the writer (options, stale keys, the write mark, checked
// writes), moving, removing, exporting and importing files, the macro list writer, and the
// renaming of a macro in the buttons that use it.

#include "storage/buttonfunctions.h"
#include "storage/filescreen.h"
#include "storage/macrofile.h"
#include "storage/macrouses.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "support/boundedinput.h"
#include "support/longnames.h"
#include "support/notmacrofiles.h"
#include "support/scopedumask.h"
#include "support/testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString macroPath(const QString& name)
{
    // Joins the name and the .MSMACRO extension onto macroDirPath() without adding a separator.
    return macroDirPath() + name + QStringLiteral(".MSMACRO");
}

// Writes the raw keys of a macro file, as another program (or an older version) might.
void writeRaw(const QString& name, const QVariant& count, int events, const QVariant& type = 0x84)
{
    QDir().mkpath(macroDirPath());
    QSettings s(macroPath(name), QSettings::IniFormat);
    s.setValue(QStringLiteral("Setting/Count"), count);
    // Each event is stored as three keys: Map_k, DataH_k and DataL_k. DataL counts up from 4, so
    // event 1 reads back as {type, 0, 5}, which the reader test checks.
    for (int k = 0; k < events; ++k) {
        s.setValue(QStringLiteral("Setting/Map_%1").arg(k), type);
        s.setValue(QStringLiteral("Setting/DataH_%1").arg(k), 0);
        s.setValue(QStringLiteral("Setting/DataL_%1").arg(k), 4 + k);
    }
}

QVariant rawValue(const QString& path, const QString& key)
{
    // Reads one key straight from the ini file, without the macro reader, to see exactly what the
    // writer stored.
    const QSettings s(path, QSettings::IniFormat);
    return s.value(key);
}

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // A QVERIFY inside a void helper returns only from the helper. The failure is recorded, but
    // the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), qint64(data.size()));
}

std::vector<MacroEvent> sampleEvents(int n)
{
    std::vector<MacroEvent> out;
    for (int k = 0; k < n; ++k)
        out.push_back(MacroEvent{uint8_t(k % 2 ? MacroKeyRelease : MacroKeyPress), 0, uint8_t(4 + k / 2)});
    return out;
}

// The permission bits of the file, in octal ("" when it is missing).
QString modeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits, so 0100644 prints as "644".
    return QString::number(st.st_mode & 07777, 8);
}

QStringList leftoversInMacroDir()
{
    // Lists the macro directory entries whose names contain ".import-", hidden ones included. The
    // import tests require this list to be empty after every outcome.
    return QDir(macroDirPath()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".import-"));
}

} // namespace

class TestMacroFile : public QObject {
    Q_OBJECT

private slots:
    // Each test function runs in a fresh TestEnv.
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        // The set-aside clock is cleared before the environment goes, so a fixed clock left by a
        // failed test cannot reach the next one.
        setSetAsideClock(nullptr);
        m_env.reset();
    }

    void readerStopsAtCountAndLimit_data();
    void readerStopsAtCountAndLimit();
    void readerTakesTextAndLowBytes();
    void writerRoundTripAndStaleKeys();
    void writerReportsWhatDidNotReachTheDisk();
    void writerReplacesAFileThatFailsTheScreen_data();
    void writerReplacesAFileThatFailsTheScreen();
    void renameRemoveAndExport();
    void importTakesOnlyMacroFilesOfSettingsSize_data();
    void importTakesOnlyMacroFilesOfSettingsSize();
    void importOfManyEventsReadsNoEvent();
    void importNeverReplacesAMacro();
    void importedFileHasTheModeOfANewFile_data();
    void importedFileHasTheModeOfANewFile();
    void macroNameOfFile_data();
    void macroNameOfFile();
    void macroListWriter();
    void renameReachesLiveConfigAndProfileFiles();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestMacroFile::readerStopsAtCountAndLimit_data()
{
    // "returned" is what readMacroFile reports: the file's Count, or 0 when Count is negative or
    // not a number. "read" is how many events were filled: the smallest of Count, maxEvents and
    // kMaxMacroFileEvents. A maxEvents of -1 sets no caller limit.
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("maxEvents");
    QTest::addColumn<int>("returned");
    QTest::addColumn<int>("read");
    QTest::newRow("count below the keys") << QVariant(2) << 5 << -1 << 2 << 2;
    // Count 7 over 3 written events: events 3 to 6 read as all zero.
    QTest::newRow("count above the keys: missing keys read 0") << QVariant(7) << 3 << -1 << 7 << 7;
    QTest::newRow("negative count") << QVariant(-3) << 3 << -1 << 0 << 0;
    QTest::newRow("count as text") << QVariant(QStringLiteral("3")) << 3 << -1 << 3 << 3;
    QTest::newRow("count not a number") << QVariant(QStringLiteral("x")) << 3 << -1 << 0 << 0;
    // The caller's limit of 63 caps the events read but not the returned count, which stays 70.
    QTest::newRow("assignment limit") << QVariant(70) << 70 << 63 << 70 << 63;
    QTest::newRow("count beyond the reader's limit") << QVariant(70000) << 2 << -1 << 70000 << kMaxMacroFileEvents;
    QTest::newRow("largest count") << QVariant(2147483647) << 2 << -1 << 2147483647 << kMaxMacroFileEvents;
}

void TestMacroFile::readerStopsAtCountAndLimit()
{
    QFETCH(QVariant, count);
    QFETCH(int, written);
    QFETCH(int, maxEvents);
    QFETCH(int, read);
    writeRaw(QStringLiteral("m"), count, written);
    std::vector<MacroEvent> events;
    const quint64 lookedUpBefore = macroEventKeysLookedUpOnThisThread();
    QTEST(readMacroFile(QStringLiteral("m"), events, maxEvents), "returned");
    QCOMPARE(int(events.size()), read);
    // The reader asks the file for no event past its limit, whatever count the file claims: three
    // keys for each event it gives back, none for one it would drop.
    QCOMPARE(macroEventKeysLookedUpOnThisThread() - lookedUpBefore, 3 * quint64(read));
    // When Count runs past the written keys, the first missing event must be all zero. Event 1
    // must still come from the written keys: type 0x84 with DataL 4 + 1.
    if (events.size() > size_t(written)) {
        QCOMPARE(events[size_t(written)], (MacroEvent{0, 0, 0}));
        QCOMPARE(events[1], (MacroEvent{0x84, 0, 5}));
    }
}

void TestMacroFile::readerTakesTextAndLowBytes()
{
    // Map is stored as the text "129", which must read as 0x81.
    writeRaw(QStringLiteral("m"), 2, 2, QStringLiteral("129"));
    {
        QSettings s(macroPath(QStringLiteral("m")), QSettings::IniFormat);
        // 272 keeps only its low byte in the event, so it reads as 16.
        s.setValue(QStringLiteral("Setting/DataL_1"), 256 + 16);
        s.setValue(QStringLiteral("Setting/DelayType"), QStringLiteral("2"));
        s.setValue(QStringLiteral("Setting/LoopTime"), 7);
    }
    std::vector<MacroEvent> events;
    MacroFileOptions options;
    // loopType is preset to 9, so the test can see that a missing LoopType resets it to 0 rather
    // than leaving it alone.
    options.loopType = 9;
    QCOMPARE(readMacroFile(QStringLiteral("m"), events, -1, &options), 2);
    QCOMPARE(events[0], (MacroEvent{0x81, 0, 4}));
    QCOMPARE(events[1], (MacroEvent{0x81, 0, 16}));
    QCOMPARE(options.delayType, 2);
    QCOMPARE(options.loopTime, 7);
    QCOMPARE(options.loopType, 0);  // missing: 0
    QCOMPARE(options.defaultDelay, 0);

    // A missing file or a refused name: no events, every option 0.
    options.delayType = 5;
    QCOMPARE(readMacroFile(QStringLiteral("none"), events, -1, &options), 0);
    QVERIFY(events.empty());
    QCOMPARE(options.delayType, 0);
    // A name with a path part is refused, like a missing file.
    QCOMPARE(readMacroFile(QStringLiteral("../m"), events, -1, &options), 0);
}

void TestMacroFile::writerRoundTripAndStaleKeys()
{
    MacroFileOptions options;
    options.defaultDelay = 25;
    options.delayType = 2;
    options.loopType = 3;
    options.loopTime = 17;
    QVERIFY(writeMacroFile(QStringLiteral("m"), options, sampleEvents(5)));
    const QString path = macroPath(QStringLiteral("m"));
    // The writer stores the file's own full path under MacroFilePath and sets WriteSign to 1.
    QCOMPARE(rawValue(path, QStringLiteral("Setting/MacroFilePath")).toString(), path);
    QCOMPARE(rawValue(path, QStringLiteral("Setting/WriteSign")).toInt(), 1);

    // A shorter save keeps the keys of the longer one; readers stop at Count.
    {
        QSettings s(path, QSettings::IniFormat);
        // WriteSign is cleared by hand, so the next save must set it again.
        s.setValue(QStringLiteral("Setting/WriteSign"), 0);
    }
    QVERIFY(writeMacroFile(QStringLiteral("m"), options, sampleEvents(3)));
    QCOMPARE(rawValue(path, QStringLiteral("Setting/Count")).toInt(), 3);
    // DataL_4 still holds 6 from the five-event save, because event 4 was a press of 4 + 4/2. The
    // three-event save leaves that key in place.
    QCOMPARE(rawValue(path, QStringLiteral("Setting/DataL_4")).toInt(), 6);
    QCOMPARE(rawValue(path, QStringLiteral("Setting/WriteSign")).toInt(), 1);
    std::vector<MacroEvent> events;
    MacroFileOptions read;
    QCOMPARE(readMacroFile(QStringLiteral("m"), events, -1, &read), 3);
    QVERIFY(events == sampleEvents(3));
    QCOMPARE(read.defaultDelay, 25);
    QCOMPARE(read.delayType, 2);
    QCOMPARE(read.loopType, 3);
    QCOMPARE(read.loopTime, 17);

    // Without the write mark (the gun set's files) no WriteSign is written.
    QVERIFY(writeMacroFile(QStringLiteral("g"), options, {}, false));
    QVERIFY(!rawValue(macroPath(QStringLiteral("g")), QStringLiteral("Setting/WriteSign")).isValid());
    QCOMPARE(rawValue(macroPath(QStringLiteral("g")), QStringLiteral("Setting/Count")).toInt(), 0);
}

void TestMacroFile::writerReportsWhatDidNotReachTheDisk()
{
    const std::vector<MacroEvent> events = sampleEvents(2);
    // A name that reaches outside the macro directory, and an empty name, must both fail without
    // writing a file anywhere.
    QVERIFY(!writeMacroFile(QStringLiteral("../out"), {}, events));
    QVERIFY(!writeMacroFile(QString(), {}, events));
    QVERIFY(!QFile::exists(configDirPath() + QStringLiteral("/out.MSMACRO")));

    // A directory in the file's place.
    QVERIFY(QDir().mkpath(macroPath(QStringLiteral("dir"))));
    // A directory stands at the file's path, so the write must fail.
    QVERIFY(!writeMacroFile(QStringLiteral("dir"), {}, events));

    // A macro directory that cannot be created.
    QDir(macroDirPath()).removeRecursively();
    QDir().mkpath(configDirPath());
    // A regular file named MacroDB sits in the config directory, so writes into the macro
    // directory must fail.
    writeBytes(configDirPath() + QStringLiteral("/MacroDB"), "not a directory");
    QVERIFY(!writeMacroFile(QStringLiteral("m"), {}, events));

    // A macro directory that is a symbolic link.
    QFile::remove(configDirPath() + QStringLiteral("/MacroDB"));
    QTemporaryDir elsewhere;
    QVERIFY(QFile::link(elsewhere.path(), configDirPath() + QStringLiteral("/MacroDB")));
    QVERIFY(!writeMacroFile(QStringLiteral("m"), {}, events));
    // The target of the link must still be empty, proving nothing was written through it.
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

void TestMacroFile::writerReplacesAFileThatFailsTheScreen_data()
{
    QTest::addColumn<QString>("name");
    // The set-aside names "<file>.refused-<date>-<time>" and "-2" to "-98" after it are taken, so
    // that the refused file goes to "-99": the longest name a set-aside takes, which must fit in 255
    // bytes for a macro of the longest new name.
    QTest::addColumn<bool>("longestAside");
    QTest::newRow("short name") << "m" << false;
    QTest::newRow("longest new name, set aside under its longest name") << nameOfBytes(kMaxNewFileNameBytes) << true;
}

// A macro file that fails the screen reads as an empty macro; the writer puts the macro in its
// place and sets the refused file aside, and tells so.
void TestMacroFile::writerReplacesAFileThatFailsTheScreen()
{
    QFETCH(QString, name);
    QFETCH(bool, longestAside);
    QDir().mkpath(macroDirPath());
    const QString path = macroPath(name);
    // The Count here is a @Variant value. The screen refuses a file holding it, so the file reads
    // as an empty macro.
    const QByteArray refused = "[Setting]\nCount=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n";
    writeBytes(path, refused);
    std::vector<MacroEvent> events;
    QCOMPARE(readMacroFile(name, events), 0);

    // Dangling symbolic links take the names: a set-aside never takes a name something stands at.
    // The set-aside's clock stands still meanwhile.
    setSetAsideClock([] { return QDateTime(QDate(2026, 12, 16), QTime(19, 28, 20)); });
    const QString base = path + QStringLiteral(".refused-20261216-192820");
    if (longestAside) {
        // Links at the base name and at -2 to -98 take 98 names, leaving -99 as the first free
        // one.
        for (int n = 1; n <= 98; ++n) {
            const QString taken = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
            QVERIFY2(::symlink("nowhere", QFile::encodeName(taken).constData()) == 0,
                     qPrintable(QStringLiteral("%1: %2").arg(taken, QString::fromLocal8Bit(strerror(errno)))));
        }
    }
    QVector<SetAsideFile> told;
    // The handler collects every set-aside report made during the write. Exactly one is expected.
    setSetAsideHandler([&told](const SetAsideFile& f) { told.append(f); });
    const bool written = writeMacroFile(name, {}, sampleEvents(2));
    // Handler and clock are cleared before the checks, because a failing QVERIFY returns at once
    // and would leave them set.
    setSetAsideHandler(nullptr);
    setSetAsideClock(nullptr);
    QVERIFY(written);
    QCOMPARE(readMacroFile(name, events), 2);
    QCOMPARE(told.size(), 1);
    QCOMPARE(int(told[0].kind), int(SetAsideFile::MacroFile));
    QCOMPARE(told[0].path, path);
    // The set-aside file must hold the refused bytes unchanged.
    QCOMPARE(readFileBytes(told[0].setAsidePath), refused);
    QCOMPARE(told[0].setAsidePath, longestAside ? base + QStringLiteral("-99") : base);
    if (!longestAside)
        return;
    // Exactly 255 encoded bytes shows that the longest new name plus the longest suffix fills the
    // allowance and stays within it.
    QCOMPARE(QFile::encodeName(QFileInfo(told[0].setAsidePath).fileName()).size(), 255);
}

void TestMacroFile::renameRemoveAndExport()
{
    QVERIFY(writeMacroFile(QStringLiteral("a"), {}, sampleEvents(2)));
    QVERIFY(writeMacroFile(QStringLiteral("b"), {}, sampleEvents(4)));
    const QByteArray a = readFileBytes(macroPath(QStringLiteral("a")));

    QVERIFY(!renameMacroFile(QStringLiteral("a"), QStringLiteral("b")));  // never replaces
    QVERIFY(!renameMacroFile(QStringLiteral("none"), QStringLiteral("c")));
    QVERIFY(!renameMacroFile(QStringLiteral("a"), QStringLiteral("../c")));
    // The failed renames must leave a's bytes unchanged.
    QCOMPARE(readFileBytes(macroPath(QStringLiteral("a"))), a);
    QVERIFY(renameMacroFile(QStringLiteral("a"), QStringLiteral("c")));
    QVERIFY(!QFile::exists(macroPath(QStringLiteral("a"))));
    QCOMPARE(readFileBytes(macroPath(QStringLiteral("c"))), a);

    // Removing a macro that does not exist counts as success.
    QVERIFY(removeMacroFile(QStringLiteral("none")));
    QVERIFY(removeMacroFile(QStringLiteral("c")));
    QVERIFY(!QFile::exists(macroPath(QStringLiteral("c"))));
    // The name ".." is refused.
    QVERIFY(!removeMacroFile(QStringLiteral("..")));

    // An export replaces what is at the destination (the user confirmed it).
    QTemporaryDir out;
    const QString target = out.path() + QStringLiteral("/b.MSMACRO");
    writeBytes(target, "old contents");
    QVERIFY(exportMacroFile(QStringLiteral("b"), target));
    QCOMPARE(readFileBytes(target), readFileBytes(macroPath(QStringLiteral("b"))));
    // A missing source fails, and no file is created at the destination.
    QVERIFY(!exportMacroFile(QStringLiteral("none"), out.path() + QStringLiteral("/none.MSMACRO")));
    QVERIFY(!QFile::exists(out.path() + QStringLiteral("/none.MSMACRO")));
    QVERIFY(!exportMacroFile(QStringLiteral("b"), out.path()));  // a directory
    writeBytes(macroPath(QStringLiteral("bad")), "[Setting]\nCount=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n");
    // A source that fails the screen is not exported, and nothing appears at the destination.
    QVERIFY(!exportMacroFile(QStringLiteral("bad"), out.path() + QStringLiteral("/bad.MSMACRO")));
    QVERIFY(!QFile::exists(out.path() + QStringLiteral("/bad.MSMACRO")));
}

void TestMacroFile::importTakesOnlyMacroFilesOfSettingsSize_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");
    QTest::newRow("macro file") << "macro" << int(MacroImported);
    QTest::newRow("4 MB") << "4mb" << int(MacroImported);
    // The size limit is 4 MiB inclusive: 4 MiB is imported, and one byte more is refused.
    QTest::newRow("4 MB and one byte") << "4mb+1" << int(MacroImportRefused);
    QTest::newRow("fails the screen") << "variant" << int(MacroImportRefused);
    QTest::newRow("directory") << "dir" << int(MacroImportRefused);
    QTest::newRow("fifo") << "fifo" << int(MacroImportRefused);
    // Only a missing source gives MacroImportFailed. A directory and a fifo are refused.
    QTest::newRow("missing") << "missing" << int(MacroImportFailed);
    // Files that are not macros: no "Count" in the group "Setting".
    for (const QString& kind : notMacroFileKinds())
        QTest::newRow(qPrintable(kind)) << kind << int(MacroImportRefused);
    // Count=0 still marks a macro file, just an empty one.
    QTest::newRow("count of zero") << "zero" << int(MacroImported);
}

void TestMacroFile::importTakesOnlyMacroFilesOfSettingsSize()
{
    QFETCH(QString, kind);
    QTemporaryDir outside;
    const QString source = outside.path() + QStringLiteral("/x.MSMACRO");
    QByteArray contents = "[Setting]\nCount=1\nMap_0=132\nDataH_0=0\nDataL_0=4\n";
    if (kind == QLatin1String("4mb") || kind == QLatin1String("4mb+1")) {
        const int size = 4 * 1024 * 1024 + (kind == QLatin1String("4mb+1") ? 1 : 0);
        // The padding is a single line of ';' followed by a newline. It brings the file to exactly
        // 4 MiB, or to one byte over.
        contents += QByteArray(size - contents.size() - 1, ';') + '\n';
        QCOMPARE(contents.size(), size);
    }
    if (kind == QLatin1String("variant"))
        contents = "[Setting]\nCount=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n";
    if (notMacroFileKinds().contains(kind))
        contents = notMacroFile(kind);
    if (kind == QLatin1String("zero"))
        contents = "[Setting]\nCount=0\n";
    if (kind == QLatin1String("dir"))
        QVERIFY(QDir().mkpath(source));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
    else if (kind != QLatin1String("missing"))
        writeBytes(source, contents);

    QTEST(int(importMacroFile(source, QStringLiteral("x"))), "result");
    // On success the stored macro must be a byte copy of the source and must read back with its
    // event count.
    if (kind == QLatin1String("macro") || kind == QLatin1String("4mb") || kind == QLatin1String("zero")) {
        QCOMPARE(readFileBytes(macroPath(QStringLiteral("x"))), contents);
        std::vector<MacroEvent> events;
        QCOMPARE(readMacroFile(QStringLiteral("x"), events), kind == QLatin1String("zero") ? 0 : 1);
    } else {
        QVERIFY(!QFile::exists(macroPath(QStringLiteral("x"))));
    }
    // Whatever the outcome, no entry with ".import-" in its name may remain in the macro
    // directory.
    QVERIFY(leftoversInMacroDir().isEmpty());
}

// A macro of 100,000 events (under 4 MB) is imported on its "Count" alone: the import reads none
// of its events, while reading the imported macro takes the reader's limit of them.
void TestMacroFile::importOfManyEventsReadsNoEvent()
{
    QTemporaryDir outside;
    const QString source = outside.path() + QStringLiteral("/many.MSMACRO");
    const QByteArray contents = manyKeyEvents(100000);
    // The source must stay within kMaxScreenedFileSize, so that it is not refused for its size.
    QVERIFY(contents.size() <= kMaxScreenedFileSize);
    writeBytes(source, contents);
    const quint64 before = macroEventKeysLookedUpOnThisThread();
    QCOMPARE(importMacroFile(source, QStringLiteral("many")), MacroImported);
    QCOMPARE(macroEventKeysLookedUpOnThisThread() - before, quint64(0));
    QCOMPARE(readFileBytes(macroPath(QStringLiteral("many"))), contents);

    std::vector<MacroEvent> events;
    QCOMPARE(readMacroFile(QStringLiteral("many"), events), 100000);
    // The reader then looks up three keys for each of kMaxMacroFileEvents events, while still
    // returning the full Count of 100000.
    QCOMPARE(macroEventKeysLookedUpOnThisThread() - before, 3 * quint64(kMaxMacroFileEvents));
}

void TestMacroFile::importNeverReplacesAMacro()
{
    QVERIFY(writeMacroFile(QStringLiteral("x"), {}, sampleEvents(2)));
    const QByteArray before = readFileBytes(macroPath(QStringLiteral("x")));
    QTemporaryDir outside;
    const QString source = outside.path() + QStringLiteral("/x.MSMACRO");
    writeBytes(source, "[Setting]\nCount=0\n");
    // The existing macro x blocks the import, even though the source is a valid empty macro.
    QCOMPARE(importMacroFile(source, QStringLiteral("x")), MacroImportExists);
    // x must keep its bytes after the blocked import.
    QCOMPARE(readFileBytes(macroPath(QStringLiteral("x"))), before);
    // A target name with a path part gives MacroImportFailed rather than MacroImportRefused.
    QCOMPARE(importMacroFile(source, QStringLiteral("../x")), MacroImportFailed);
    QVERIFY(leftoversInMacroDir().isEmpty());
}

void TestMacroFile::importedFileHasTheModeOfANewFile_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 027") << 027;
    QTest::newRow("umask 002") << 002;
}

// An imported macro's file gets the permissions the editor's SAVE gives a new macro file under the
// user's umask, whatever those of the chosen file, and keeps them under a new name; the import
// leaves nothing of its own beside it.
void TestMacroFile::importedFileHasTheModeOfANewFile()
{
    QFETCH(int, mask);
    const ScopedUmask maskForTheTest{mode_t(mask)};
    QVERIFY(writeMacroFile(QStringLiteral("saved"), {}, sampleEvents(2)));
    const QString saved = modeOf(macroPath(QStringLiteral("saved")));
    // A new file gets 0666 less the umask: 022 gives 644, 027 gives 640 and 002 gives 664.
    QCOMPARE(saved, QString::number(0666 & ~mask, 8));

    QTemporaryDir outside;
    const QString source = outside.path() + QStringLiteral("/x.MSMACRO");
    writeBytes(source, "[Setting]\nCount=0\n");
    // The source is made owner read/write only (600). That differs from the saved mode under each
    // mask, so a copied mode would fail the compare.
    QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));
    QCOMPARE(importMacroFile(source, QStringLiteral("x")), MacroImported);
    QCOMPARE(modeOf(macroPath(QStringLiteral("x"))), saved);
    // The rename must carry the file's mode along unchanged.
    QVERIFY(renameMacroFile(QStringLiteral("x"), QStringLiteral("y")));
    QCOMPARE(modeOf(macroPath(QStringLiteral("y"))), saved);
    QVERIFY(leftoversInMacroDir().isEmpty());
}

void TestMacroFile::macroNameOfFile_data()
{
    // The name is the file name minus a final .MSMACRO in any letter case. Another extension, a
    // name left empty or made only of dots, or a control character all give an empty result.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "/tmp/a.MSMACRO" << "a";
    QTest::newRow("several dots") << "/tmp/a.b.MSMACRO" << "a.b";
    QTest::newRow("blanks") << "/tmp/my macro.MSMACRO" << "my macro";
    QTest::newRow("lower case") << "/tmp/a.msmacro" << "a";
    QTest::newRow("mixed case, several dots") << "/tmp/a.b.MsMacro" << "a.b";
    QTest::newRow("other extension") << "/tmp/a.MSMACRO.txt" << "";
    QTest::newRow("extension alone") << "/tmp/.MSMACRO" << "";
    QTest::newRow("dots alone") << "/tmp/...MSMACRO" << "";
    QTest::newRow("control character") << "/tmp/a\tb.MSMACRO" << "";
}

void TestMacroFile::macroNameOfFile()
{
    QFETCH(QString, path);
    // The leading :: selects the free function over the test slot of the same name.
    QTEST(::macroNameOfFile(path), "name");
}

void TestMacroFile::macroListWriter()
{
    QVERIFY(writeMacroListEntry(0, QStringLiteral("a")));
    QVERIFY(writeMacroListEntry(49, QStringLiteral("z")));
    // Only slots 0 to 49 are accepted here; 50 and -1 are refused.
    QVERIFY(!writeMacroListEntry(50, QStringLiteral("y")));
    QVERIFY(!writeMacroListEntry(-1, QStringLiteral("y")));
    QStringList list = readMacroList();
    QCOMPARE(list.size(), kMacroListSize);
    QCOMPARE(list.first(), QStringLiteral("a"));
    QCOMPARE(list.last(), QStringLiteral("z"));
    // Writing an empty name clears slot 0, leaving only "z", so the count falls to 1.
    QVERIFY(writeMacroListEntry(0, QString()));
    QCOMPARE(readMacroList().first(), QString());
    QCOMPARE(countMacroListEntries(), 1);

    // A per-user Config.ini that fails the screen is left as it is.
    writeBytes(userConfigIniPath(), "[MACRO_LIST]\n0=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n");
    const QByteArray before = readFileBytes(userConfigIniPath());
    QVERIFY(!writeMacroListEntry(1, QStringLiteral("b")));
    QCOMPARE(readFileBytes(userConfigIniPath()), before);
}

void TestMacroFile::renameReachesLiveConfigAndProfileFiles()
{
    // liveConfig is shared global state. It is reset here and again at the end, so other tests
    // start from a default block.
    liveConfig = ConfigBlock();
    liveConfig.profiles[2].buttons[5].Fun = FunMacro;
    liveConfig.profiles[2].buttons[5].macroname = QStringLiteral("old");
    liveConfig.profiles[4].buttons[0].Fun = FunGunFile;
    liveConfig.profiles[4].buttons[0].macroname = QStringLiteral("old");
    liveConfig.profiles[1].buttons[1].Fun = FunSingleKey;  // not a macro function: left alone
    liveConfig.profiles[1].buttons[1].macroname = QStringLiteral("old");

    QDir().mkpath(profileDirPath());
    // Of this record's buttons, only button 3 uses a macro function with "old". Button 4 has "old"
    // under a non-macro function, and button 6 names another macro.
    ProfileRecord listed;
    listed.buttons[3].Fun = FunMacro;
    listed.buttons[3].macroname = QStringLiteral("old");
    listed.buttons[4].Fun = FunSingleKey;
    listed.buttons[4].macroname = QStringLiteral("old");
    listed.buttons[6].Fun = FunMacro;
    listed.buttons[6].macroname = QStringLiteral("other");
    QVERIFY(writeProfileFile(listed, QStringLiteral("My.Profile")));
    ProfileRecord unrelated;
    unrelated.buttons[0].Fun = FunMacro;
    unrelated.buttons[0].macroname = QStringLiteral("other");
    QVERIFY(writeProfileFile(unrelated, QStringLiteral("Profile 1")));
    const QByteArray unrelatedBytes = readFileBytes(profileFilePath(QStringLiteral("Profile 1")));
    // A symbolic link in the profile directory is never followed.
    QTemporaryDir outside;
    const QString outsideFile = outside.path() + QStringLiteral("/elsewhere.prof");
    // The same record is written outside the profile directory and linked in as Linked.prof. Its
    // bytes are kept to show afterwards that the link target was not changed.
    QVERIFY(writeProfile(listed, outsideFile));
    const QByteArray outsideBytes = readFileBytes(outsideFile);
    QVERIFY(QFile::link(outsideFile, profileDirPath() + QStringLiteral("Linked.prof")));

    QVERIFY(isMacroAssigned(QStringLiteral("old")));
    QVERIFY(isMacroAssigned(QStringLiteral("other")));
    QVERIFY(!isMacroAssigned(QStringLiteral("new")));

    QStringList unwritten;
    // The result matches the two live buttons renamed, at profile 2 button 5 and profile 4 button
    // 0. unwritten collects the files the rename could not write and must stay empty.
    QCOMPARE(renameMacroAssignments(QStringLiteral("old"), QStringLiteral("new"), &unwritten), 2);
    QVERIFY(unwritten.isEmpty());
    QCOMPARE(liveConfig.profiles[2].buttons[5].macroname, QStringLiteral("new"));
    QCOMPARE(liveConfig.profiles[4].buttons[0].macroname, QStringLiteral("new"));
    QCOMPARE(liveConfig.profiles[1].buttons[1].macroname, QStringLiteral("old"));

    ProfileRecord read;
    QVERIFY(readProfileFile(read, QStringLiteral("My.Profile")));
    QCOMPARE(read.buttons[3].macroname, QStringLiteral("new"));
    QCOMPARE(read.buttons[4].macroname, QStringLiteral("old"));
    QCOMPARE(read.buttons[6].macroname, QStringLiteral("other"));
    // A profile with no button naming "old" must keep its bytes.
    QCOMPARE(readFileBytes(profileFilePath(QStringLiteral("Profile 1"))), unrelatedBytes);
    QCOMPARE(readFileBytes(outsideFile), outsideBytes);
    // After the rename, "old" is assigned nowhere, live or in the profile files, and "new" is.
    QVERIFY(!isMacroAssigned(QStringLiteral("old")));
    QVERIFY(isMacroAssigned(QStringLiteral("new")));

    // Only a file screen: a profile file that fails it is neither read nor written.
    writeBytes(profileDirPath() + QStringLiteral("Bad.prof"),
               "[PROFILE]\nBUTTON_INFO_0_Fun=200\nBUTTON_INFO_0_macroname=new\nx=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n");
    const QByteArray bad = readFileBytes(profileDirPath() + QStringLiteral("Bad.prof"));
    // The result is 2 again, one for each live button now holding "new".
    QCOMPARE(renameMacroAssignments(QStringLiteral("new"), QStringLiteral("newer"), &unwritten), 2);
    // Bad.prof must keep its bytes unchanged.
    QCOMPARE(readFileBytes(profileDirPath() + QStringLiteral("Bad.prof")), bad);
    // Resets the shared liveConfig so later tests do not see the renamed buttons.
    liveConfig = ConfigBlock();
}

// QTEST_GUILESS_MAIN creates a QCoreApplication for these tests, unlike the appless mains of the
// other two files.
QTEST_GUILESS_MAIN(TestMacroFile)
#include "tst_macrofile.moc"
