// The record of files set aside and not told yet: what a start finds there is told as it was
// recorded, once; an entry whose replacement never took the path goes with its second name of the
// file; and a record made by anyone else names nothing the program removes or tells of.

#include "storage/filesteps.h"
#include "storage/paths.h"
#include "storage/setasiderecord.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "storage/settingswrite.h"
#include "support/runtool.h"
#include "support/samefile.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <algorithm>
#include <mutex>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SetAsideFile::Kind)

namespace {

const char kStamp[] = ".refused-20261216-183001";

// The argument that makes this program another installation's start (anotherStart): it runs the
// start's collection of earlier set-asides on the configuration folder XDG_CONFIG_HOME names,
// waiting at most the milliseconds of the next argument for the set-aside lock, and ends.
const char kAnotherStart[] = "--another-installations-start";

int anotherStart(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
    bool waitOk = false;
    const int waitMs = QByteArray(argv[2]).toInt(&waitOk);
    if (!waitOk)
        return 2;
    setSetAsideLockWait(waitMs);
    collectEarlierSetAsides();
    return 0;
}

SetAsideFile setAside(SetAsideFile::Kind kind, const QString& path, const QString& suffix = QLatin1String(kStamp))
{
    SetAsideFile f;
    f.kind = kind;
    f.path = path;
    f.setAsidePath = path + suffix;
    f.written = true;
    return f;
}

// What stands at the path now, as the program takes it before it sets the file aside.
SetAsideIdentity identityAt(const QString& path)
{
    struct stat st {};
    SetAsideIdentity identity;
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        identity = SetAsideIdentity{quint64(st.st_dev), quint64(st.st_ino)};
    return identity;
}

bool record(const SetAsideFile& f)
{
    const std::lock_guard<std::mutex> lock(settingsWriteMutex());
    return recordSetAside(f, identityAt(f.path)) == SetAsideRecording::Recorded;
}

// The entries the record holds, as lines without the heading.
QList<QByteArray> recordLines()
{
    QList<QByteArray> lines = readFileBytes(setAsideRecordPath()).split('\n');
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QByteArray& l) { return l.isEmpty() || l.startsWith('#'); }),
                lines.end());
    return lines;
}

// What a start tells of earlier runs.
QVector<SetAsideFile> startTells()
{
    collectEarlierSetAsides();
    return takeEarlierSetAsides();
}

// The files of the configuration folder, with their bytes, as a test leaves them.
QMap<QString, QByteArray> folderContents()
{
    QMap<QString, QByteArray> files;
    QDirIterator it(configDirPath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path != setAsideRecordPath())
            files.insert(path, readFileBytes(path));
    }
    return files;
}

}  // namespace

class TestSetAsideRecord : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
        m_env = std::make_unique<TestEnv>();
        QVERIFY(QDir().mkpath(profileDirPath()));
        QVERIFY(QDir().mkpath(macroDirPath()));
        QVERIFY(QDir().mkpath(configDirPath() + QStringLiteral("/VELDRAKE2")));
    }
    void cleanup()
    {
        takeEarlierSetAsides();
        setSetAsideLockWait(-1);
        setFileStepObserver(nullptr);
        m_env.reset();
        QLoggingCategory::setFilterRules(QString());
    }
    void entriesAreToldAsRecordedInOrder();
    void unrecordedEntryIsNotToldAgain();
    void unrenamedEntryGoesWithItsSecondName();
    void entryWhoseFileIsGoneIsDropped();
    void foreignEntriesAreDroppedAndRemoveNothing_data();
    void foreignEntriesAreDroppedAndRemoveNothing();
    void entriesAreToldOnceEachUpToTheLimit_data();
    void entriesAreToldOnceEachUpToTheLimit();
    void startLeavesTheRecordWhileAnotherProcessHoldsItsLock();
    void anotherStartLeavesAFileBeingSetAside();
    void cutShortRecordWriteIsRemovedAtTheStart_data();
    void cutShortRecordWriteIsRemovedAtTheStart();
    void recordIsReadLikeAFileFromOutside_data();
    void recordIsReadLikeAFileFromOutside();
    void recordIsOnTheDiskBeforeTheSecondName();
    void replacementGoesOnWhenTheRecordCannotBeWritten();

private:
    std::unique_ptr<TestEnv> m_env;
};

// Every field the notice takes comes back, for every kind, in the order recorded; a file outside
// the program's folders is not recorded.
void TestSetAsideRecord::entriesAreToldAsRecordedInOrder()
{
    QVector<SetAsideFile> files{
        setAside(SetAsideFile::SettingsFile, userConfigIniPath()),
        setAside(SetAsideFile::SlotFileAtStart, profileDirPath() + QStringLiteral("Mine \u00e4;=.prof"),
                 QStringLiteral(".refused-20261216-183001-2")),
        setAside(SetAsideFile::ProfileFile, profileDirPath() + QStringLiteral("Profile 2.prof")),
        setAside(SetAsideFile::GrownPastLimit, langConfigIniPath()),
        setAside(SetAsideFile::MacroFile, macroDirPath() + QStringLiteral("m %0A%25.MSMACRO")),
        setAside(SetAsideFile::ProfileListFile, configDirPath() + QStringLiteral("/VELDRAKE2/Config.ini")),
    };
    files[1].slot = 3;
    files[1].slotName = QStringLiteral("Mine \u00e4;=");
    for (const SetAsideFile& f : files) {
        QVERIFY(writeFileBytes(f.setAsidePath, "kept"));
        QVERIFY(record(f));
    }
    SetAsideFile elsewhere = setAside(SetAsideFile::GrownPastLimit, m_env->appDir() + QStringLiteral("/mine.conf"));
    QVERIFY(writeFileBytes(elsewhere.setAsidePath, "kept"));
    QVERIFY(!record(elsewhere));

    const QVector<SetAsideFile> told = startTells();
    QCOMPARE(told.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        QCOMPARE(told[i].kind, files[i].kind);
        QCOMPARE(told[i].path, files[i].path);
        QCOMPARE(told[i].setAsidePath, files[i].setAsidePath);
        QCOMPARE(told[i].written, true);
        QCOMPARE(told[i].slot, files[i].slot);
        QCOMPARE(told[i].slotName, files[i].slotName);
    }
    // Still to be told until their notices are answered.
    QCOMPARE(startTells().size(), files.size());
}

void TestSetAsideRecord::unrecordedEntryIsNotToldAgain()
{
    const SetAsideFile a = setAside(SetAsideFile::SettingsFile, userConfigIniPath());
    const SetAsideFile b = setAside(SetAsideFile::MacroFile, macroDirPath() + QStringLiteral("m.MSMACRO"));
    for (const SetAsideFile& f : {a, b}) {
        QVERIFY(writeFileBytes(f.setAsidePath, "kept"));
        QVERIFY(record(f));
    }
    unrecordSetAside(a, false);
    const QVector<SetAsideFile> told = startTells();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0].setAsidePath, b.setAsidePath);
    unrecordSetAside(b, false);
    QVERIFY(startTells().isEmpty());
    QVERIFY(!QFileInfo::exists(setAsideRecordPath()));
    // The files themselves stay.
    QCOMPARE(readFileBytes(a.setAsidePath), QByteArray("kept"));
    QCOMPARE(readFileBytes(b.setAsidePath), QByteArray("kept"));
}

// Killed after the file got its second name and before the replacement's rename: the file at the
// path is the one set aside, and the start deals with it again. Only the second name goes.
void TestSetAsideRecord::unrenamedEntryGoesWithItsSecondName()
{
    const SetAsideFile f = setAside(SetAsideFile::SettingsFile, userConfigIniPath());
    QVERIFY(writeFileBytes(f.path, "[Config]\nProfile3=Mine\n"));
    QVERIFY(::link(QFile::encodeName(f.path).constData(), QFile::encodeName(f.setAsidePath).constData()) == 0);
    QVERIFY(record(f));
    QVERIFY(startTells().isEmpty());
    QVERIFY(!QFileInfo::exists(f.setAsidePath));
    QCOMPARE(readFileBytes(f.path), QByteArray("[Config]\nProfile3=Mine\n"));
    QVERIFY(!QFileInfo::exists(setAsideRecordPath()));
}

void TestSetAsideRecord::entryWhoseFileIsGoneIsDropped()
{
    const SetAsideFile gone = setAside(SetAsideFile::SettingsFile, userConfigIniPath());
    QVERIFY(record(gone));  // no file at its set-aside name: killed before it was made
    const SetAsideFile later = setAside(SetAsideFile::ProfileFile, profileDirPath() + QStringLiteral("P.prof"));
    QVERIFY(writeFileBytes(later.setAsidePath, "kept"));
    QVERIFY(record(later));
    collectEarlierSetAsides();
    QVERIFY(QFile::remove(later.setAsidePath));  // removed by the user before it was told
    QVERIFY(takeEarlierSetAsides().isEmpty());
    QCOMPARE(recordLines(), QList<QByteArray>());
    QVERIFY(startTells().isEmpty());
}

void TestSetAsideRecord::foreignEntriesAreDroppedAndRemoveNothing_data()
{
    // One line of the record, as the program writes its fields: the file, relative to the
    // configuration folder ("{dir}" stands for that folder's path), its set-aside name beside it,
    // and what stood at the path by the entry ("right": the file there now, "wrong": another one,
    // "another device": the inode of the file there now on another device, "none": not said, as
    // an older record); `more` goes on the line's end. The two files the entry names are made
    // either names of one file, as a kill after the second name would leave them, or two files.
    // `linkedFolder`: the file's folder is a symbolic link to a folder outside.
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("aside");
    QTest::addColumn<QString>("slotName");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QByteArray>("more");
    QTest::addColumn<bool>("oneFile");
    QTest::addColumn<bool>("linkedFolder");
    const QString stamp = QLatin1String(kStamp);
    const QString right = QStringLiteral("right");
    const auto row = [&](const char* name, const char* kind, int slot, const QString& file, const QString& aside,
                         const QString& identity, bool oneFile = true) -> QTestData& {
        return QTest::newRow(name) << QByteArray(kind) << slot << file << aside << QString() << identity
                                   << QByteArray() << oneFile << false;
    };
    row("a user's file elsewhere", "settings", -1, "../elsewhere/Config.ini", "Config.ini" + stamp, right);
    row("an absolute path", "grown", -1, "{dir}/../elsewhere/Config.ini", "Config.ini" + stamp, right);
    row("a profile in a folder below", "profile", -1, "Profile/x/P.prof", "P.prof" + stamp, right);
    row("another name beside it", "settings", -1, "Config.ini", "LangConfig.ini", right);
    row("a set-aside name of another file", "settings", -1, "Config.ini", "LangConfig.ini" + stamp, right);
    row("a set-aside name with more after it", "settings", -1, "Config.ini", "Config.ini" + stamp + "-2x", right);
    row("a set-aside name in another folder", "profile", -1, "Profile/P.prof", "../P.prof" + stamp, right);
    row("a kind that file is never set aside as", "macro", -1, "Config.ini", "Config.ini" + stamp, right);
    row("an unknown kind", "everything", -1, "Config.ini", "Config.ini" + stamp, right);
    row("a grown file of no kind", "grown", -1, "Other.ini", "Other.ini" + stamp, right, false);
    row("'..' as a list folder", "profile-list", -1, "../Config.ini", "Config.ini" + stamp, right, false);
    QTest::newRow("a slot out of range") << QByteArray("slot-at-start") << 5 << "Profile/P.prof" << "P.prof" + stamp
                                         << "P" << right << QByteArray() << true << false;
    QTest::newRow("a field too many") << QByteArray("settings") << -1 << "Config.ini" << "Config.ini" + stamp
                                      << QString() << "none" << QByteArray("\tx") << true << false;
    QTest::newRow("a list folder linking out of the folder")
        << QByteArray("profile-list") << -1 << "Docs/Config.ini" << "Config.ini" + stamp << QString() << right
        << QByteArray() << true << true;
    // A second name the user made, not one the program made of the file at the path.
    row("a user's own hard link, another file by the entry", "settings", -1, "Config.ini", "Config.ini" + stamp,
        "wrong");
    row("a user's own hard link of a profile, another file by the entry", "profile", -1, "Profile/Profile 1.prof",
        "Profile 1.prof" + stamp, "wrong");
    row("a user's own hard link, its inode on another device by the entry", "settings", -1, "Config.ini",
        "Config.ini" + stamp, "another device");
    row("a user's own hard link, an entry of an older record", "settings", -1, "Config.ini", "Config.ini" + stamp,
        "none");
    // A slot's file is named after its slot: a notice naming another slot would not be true.
    QTest::newRow("a slot name that is not its file's name")
        << QByteArray("slot-at-start") << 2 << "Profile/Profile 3.prof" << "Profile 3.prof" + stamp
        << "Somebody else's name" << right << QByteArray() << false << false;
}

// A record made by hand names files of the user's: nothing is removed, nothing told, and the entry
// leaves the record.
void TestSetAsideRecord::foreignEntriesAreDroppedAndRemoveNothing()
{
    QFETCH(QByteArray, kind);
    QFETCH(int, slot);
    QFETCH(QString, file);
    QFETCH(QString, aside);
    QFETCH(QString, slotName);
    QFETCH(QString, identity);
    QFETCH(QByteArray, more);
    QFETCH(bool, oneFile);
    QFETCH(bool, linkedFolder);
    file.replace(QStringLiteral("{dir}"), configDirPath());
    if (linkedFolder) {
        const QString outside = m_env->appDir() + QStringLiteral("/outside");
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QFile::link(outside, configDirPath() + QLatin1Char('/') + file.section(QLatin1Char('/'), 0, 0)));
    }
    const QString path = QDir::cleanPath(QDir(configDirPath()).filePath(file));
    const QString asidePath = QDir::cleanPath(QFileInfo(path).path() + QLatin1Char('/') + aside);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(QDir().mkpath(QFileInfo(asidePath).path()));
    QVERIFY(writeFileBytes(path, "users"));
    if (oneFile)
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(asidePath).constData()) == 0);
    else
        QVERIFY(writeFileBytes(asidePath, "the user's too"));
    QByteArray line = kind + '\t' + QByteArray::number(slot) + "\t1\t" + file.toUtf8().toPercentEncoding() + '\t'
        + aside.toUtf8().toPercentEncoding() + '\t' + slotName.toUtf8().toPercentEncoding();
    SetAsideIdentity at = identityAt(path);
    if (identity == QLatin1String("wrong"))
        at.inode = identityAt(configDirPath()).inode;
    if (identity == QLatin1String("another device"))
        at.device += 1;
    if (identity != QLatin1String("none"))
        line += '\t' + QByteArray::number(at.device) + '\t' + QByteArray::number(at.inode);
    QVERIFY(writeFileBytes(setAsideRecordPath(), "# made by hand\n" + line + more + '\n'));

    QVERIFY(startTells().isEmpty());
    QCOMPARE(recordLines(), QList<QByteArray>());
    QCOMPARE(readFileBytes(path), QByteArray("users"));
    if (oneFile)
        QVERIFY(sameFile(path, asidePath));
    else
        QCOMPARE(readFileBytes(asidePath), QByteArray("the user's too"));
}

void TestSetAsideRecord::entriesAreToldOnceEachUpToTheLimit_data()
{
    // Entries for how many macro files, each written how many times into the record.
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("copies");
    QTest::newRow("64 copies of one entry") << 1 << 64;
    QTest::newRow("65 different entries") << 65 << 1;
}

// A record holds at most 64 entries, each file and set-aside name once: copies are told once, and
// an entry past the 64th is neither told nor kept.
void TestSetAsideRecord::entriesAreToldOnceEachUpToTheLimit()
{
    QFETCH(int, files);
    QFETCH(int, copies);
    QByteArray text = "# made by hand\n";
    QStringList asides;
    for (int i = 0; i < files; ++i) {
        const SetAsideFile f = setAside(SetAsideFile::MacroFile, macroDirPath() + QStringLiteral("m%1.MSMACRO").arg(i));
        QVERIFY(writeFileBytes(f.setAsidePath, "kept"));
        asides << f.setAsidePath;
        const QByteArray line = "macro\t-1\t1\tMacroDB%2F" + QFileInfo(f.path).fileName().toUtf8() + '\t'
            + QFileInfo(f.setAsidePath).fileName().toUtf8() + "\t\n";
        for (int c = 0; c < copies; ++c)
            text += line;
    }
    QVERIFY(writeFileBytes(setAsideRecordPath(), text));
    const QStringList told = [] {
        QStringList paths;
        for (const SetAsideFile& f : startTells())
            paths << f.setAsidePath;
        return paths;
    }();
    QCOMPARE(told, asides.mid(0, 64));
    QCOMPARE(recordLines().size(), told.size());
    QCOMPARE(startTells().size(), told.size());
}

// Another process holding the lock on the configuration folder (setting a file aside, or writing
// the record) keeps the start from looking: the record and the files stay as they are until a start
// that finds the lock free.
void TestSetAsideRecord::startLeavesTheRecordWhileAnotherProcessHoldsItsLock()
{
    const SetAsideFile f = setAside(SetAsideFile::SettingsFile, userConfigIniPath());
    QVERIFY(writeFileBytes(f.path, "[Config]\nProfile3=Mine\n"));
    QVERIFY(::link(QFile::encodeName(f.path).constData(), QFile::encodeName(f.setAsidePath).constData()) == 0);
    QVERIFY(record(f));
    const QByteArray recorded = readFileBytes(setAsideRecordPath());

    int toChild[2];
    int fromChild[2];
    QCOMPARE(::pipe(toChild), 0);
    QCOMPARE(::pipe(fromChild), 0);
    const QByteArray folder = QFile::encodeName(configDirPath());
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Holds the lock until the test closes its end of the pipe, or ends.
        ::close(toChild[1]);
        ::close(fromChild[0]);
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
        char c = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'L' : 'E';
        (void)!::write(fromChild[1], &c, 1);
        (void)!::read(toChild[0], &c, 1);
        ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    char held = 0;
    QCOMPARE(::read(fromChild[0], &held, 1), ssize_t(1));
    QCOMPARE(held, 'L');

    setSetAsideLockWait(0);
    const QVector<SetAsideFile> whileHeld = startTells();
    const bool bothNames = sameFile(f.path, f.setAsidePath);
    const QByteArray recordWhileHeld = readFileBytes(setAsideRecordPath());
    ::close(toChild[1]);
    ::close(fromChild[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(whileHeld.isEmpty());
    QVERIFY(bothNames);
    QCOMPARE(recordWhileHeld, recorded);

    // The lock free again: the entry goes with its second name.
    QVERIFY(startTells().isEmpty());
    QVERIFY(!QFileInfo::exists(f.setAsidePath));
    QCOMPARE(readFileBytes(f.path), QByteArray("[Config]\nProfile3=Mine\n"));
    QVERIFY(!QFileInfo::exists(setAsideRecordPath()));
}

// Another installation sharing the folder starts while this process has given the refused file its
// second name and not yet renamed the replacement over it: both names are of the file the record
// names, as a kill there would leave them. The set-aside lock, held from the record's write until
// the rename, keeps that start from taking the second name for a leftover and removing it; the
// rename then leaves the user's bytes under the second name alone, told at the next start.
void TestSetAsideRecord::anotherStartLeavesAFileBeingSetAside()
{
    const QString path = userConfigIniPath();
    const QByteArray users = "[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n";
    QVERIFY(writeFileBytes(path, users));
    QProcess other;
    ToolRun otherRun;
    otherRun.failure = QStringLiteral("the other installation's start was not run");
    setFileStepObserver([&](FileStep step, const QString& of) {
        if (step != FileStep::UserFileSetAside || of != path)
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_env->userConfigHome());
        other.setProcessEnvironment(env);
        other.setProcessChannelMode(QProcess::ForwardedChannels);
        // A short wait for the lock: the seam is per process, so it goes as an argument.
        other.start(QCoreApplication::applicationFilePath(), {QLatin1String(kAnotherStart), QStringLiteral("300")});
        otherRun = waitStarted(other);
        // A failsafe only: the other start ends by itself once its wait for the lock has passed.
        if (otherRun.ok())
            otherRun = waitFinished(other, 60000);
    });
    QVector<SetAsideFile> reported;
    setSetAsideHandler([&](const SetAsideFile& f) { reported.append(f); });
    const bool repaired = repairUserSettingsFile(path);
    setSetAsideHandler(nullptr);
    setFileStepObserver(nullptr);
    QVERIFY_RAN(otherRun);
    QCOMPARE(otherRun.exitCode, 0);
    QVERIFY(repaired);

    // One set-aside file, holding the user's bytes, under the name the notice gives.
    QStringList asides;
    for (const QString& name : QDir(configDirPath()).entryList({QStringLiteral("Config.ini.refused-*")},
                                                             QDir::AllEntries | QDir::System | QDir::Hidden)) {
        const QByteArray bytes = readFileBytes(configDirPath() + QLatin1Char('/') + name);
        asides << name + QStringLiteral(": ") + (bytes == users ? QStringLiteral("the user's bytes") : QString::fromUtf8(bytes));
    }
    QStringList told;
    for (const SetAsideFile& f : reported)
        told << QFileInfo(f.setAsidePath).fileName() + QStringLiteral(": the user's bytes");
    QCOMPARE(asides, told);
    // Still in the record: the next start tells it.
    QStringList toldNext;
    for (const SetAsideFile& f : startTells())
        toldNext << f.setAsidePath;
    QCOMPARE(toldNext, QStringList{reported.value(0).setAsidePath});
}

void TestSetAsideRecord::cutShortRecordWriteIsRemovedAtTheStart_data()
{
    QTest::addColumn<bool>("withRecord");
    QTest::newRow("beside a record") << true;
    QTest::newRow("without a record") << false;
}

// A kill during the record's own write leaves its working copy beside it; the next start removes
// it, and tells what the record holds.
void TestSetAsideRecord::cutShortRecordWriteIsRemovedAtTheStart()
{
    QFETCH(bool, withRecord);
    const SetAsideFile f = setAside(SetAsideFile::SettingsFile, userConfigIniPath());
    QVERIFY(writeFileBytes(f.setAsidePath, "kept"));
    if (withRecord)
        QVERIFY(record(f));
    const QString left = setAsideRecordPath() + QStringLiteral(".anew-k3x9q2");
    QVERIFY(writeFileBytes(left, "# mousecfg: files set aside whose notice has not been answered with OK yet\n"));
    QCOMPARE(startTells().size(), withRecord ? 1 : 0);
    QVERIFY(!QFileInfo::exists(left));
    QCOMPARE(QFileInfo::exists(setAsideRecordPath()), withRecord);
}

void TestSetAsideRecord::recordIsReadLikeAFileFromOutside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a symbolic link to a record") << "link";
    QTest::newRow("larger than any record the program writes") << "large";
    QTest::newRow("a directory") << "directory";
    QTest::newRow("a FIFO") << "fifo";
}

// A usable entry in a record that is not a small regular file is not told, and the start neither
// follows a link, nor blocks on a FIFO, nor removes what stands there.
void TestSetAsideRecord::recordIsReadLikeAFileFromOutside()
{
    QFETCH(QString, kind);
    const SetAsideFile f = setAside(SetAsideFile::SettingsFile, userConfigIniPath());
    QVERIFY(writeFileBytes(f.setAsidePath, "kept"));
    QVERIFY(record(f));
    const QByteArray valid = readFileBytes(setAsideRecordPath());
    QVERIFY(QFile::remove(setAsideRecordPath()));
    const QString target = m_env->appDir() + QStringLiteral("/record");
    if (kind == QLatin1String("link")) {
        QVERIFY(writeFileBytes(target, valid));
        QVERIFY(QFile::link(target, setAsideRecordPath()));
    } else if (kind == QLatin1String("large")) {
        QVERIFY(writeFileBytes(setAsideRecordPath(), valid + QByteArray(70 * 1024, '#')));
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(setAsideRecordPath()));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(setAsideRecordPath()).constData(), 0600), 0);
    }
    QVERIFY(startTells().isEmpty());
    QVERIFY(QFileInfo(setAsideRecordPath()).exists() || QFileInfo(setAsideRecordPath()).isSymLink());
    if (kind == QLatin1String("link"))
        QCOMPARE(readFileBytes(target), valid);
    QCOMPARE(readFileBytes(f.setAsidePath), QByteArray("kept"));
}

// The entry is on the disk when the refused file gets its second name, and leaves it when the
// replacement could not take the path.
void TestSetAsideRecord::recordIsOnTheDiskBeforeTheSecondName()
{
    const QString path = userConfigIniPath();
    QVERIFY(writeFileBytes(path, "[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"));
    QByteArray atSetAside;
    setFileStepObserver([&](FileStep step, const QString& of) {
        if (step == FileStep::UserFileSetAside && of == path)
            atSetAside = readFileBytes(setAsideRecordPath());
    });
    QVector<SetAsideFile> reported;
    setSetAsideHandler([&](const SetAsideFile& f) { reported.append(f); });
    QVERIFY(repairUserSettingsFile(path));
    setSetAsideHandler(nullptr);
    QCOMPARE(reported.size(), 1);
    const QString asideName = QFileInfo(reported[0].setAsidePath).fileName();
    QVERIFY2(atSetAside.contains(asideName.toUtf8().toPercentEncoding()), atSetAside.constData());
    QCOMPARE(startTells().size(), 1);

    // A directory put in the path's place before the rename: nothing stays to be told.
    unrecordSetAside(reported[0], false);
    QVERIFY(writeFileBytes(path, "[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"));
    setFileStepObserver([&](FileStep step, const QString& of) {
        if (step == FileStep::UserFileSetAside && of == path) {
            QFile::remove(path);
            QDir().mkpath(path + QStringLiteral("/inside"));
        }
    });
    QVERIFY(!repairUserSettingsFile(path));
    QCOMPARE(recordLines(), QList<QByteArray>());
    QVERIFY(startTells().isEmpty());
}

// A record that cannot be written (a directory in its place) keeps nothing from the replacement:
// the file is replaced, set aside and told in this session.
void TestSetAsideRecord::replacementGoesOnWhenTheRecordCannotBeWritten()
{
    QVERIFY(QDir().mkpath(setAsideRecordPath() + QStringLiteral("/inside")));
    const QString path = userConfigIniPath();
    QVERIFY(writeFileBytes(path, "[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"));
    const QMap<QString, QByteArray> before = folderContents();
    QVector<SetAsideFile> reported;
    setSetAsideHandler([&](const SetAsideFile& f) { reported.append(f); });
    QVERIFY(repairUserSettingsFile(path));
    setSetAsideHandler(nullptr);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(readFileBytes(reported[0].setAsidePath), before.value(path));
    QVERIFY(QFileInfo(setAsideRecordPath()).isDir());
    QVERIFY(startTells().isEmpty());
}

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], kAnotherStart) == 0)
        return anotherStart(argc, argv);
    QCoreApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSetAsideRecord test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_setasiderecord.moc"
