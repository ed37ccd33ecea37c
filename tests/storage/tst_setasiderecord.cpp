// The record of files set aside and not told yet: what a start finds there is told as it was
// recorded, once; an entry whose replacement never took the path goes with its second name of the
// file; and a record made by anyone else names nothing the program removes or tells of.

#include "storage/filesteps.h"
#include "storage/paths.h"
#include "storage/setasiderecord.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "storage/settingswrite.h"
#include "support/samefile.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QtTest>

#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SetAsideFile::Kind)

namespace {

const char kStamp[] = ".refused-20261216-183001";

SetAsideFile setAside(SetAsideFile::Kind kind, const QString& path, const QString& suffix = QLatin1String(kStamp))
{
    SetAsideFile f;
    f.kind = kind;
    f.path = path;
    f.setAsidePath = path + suffix;
    f.written = true;
    return f;
}

bool record(const SetAsideFile& f)
{
    const std::lock_guard<std::mutex> lock(settingsWriteMutex());
    return recordSetAside(f);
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
        setFileStepObserver(nullptr);
        m_env.reset();
        QLoggingCategory::setFilterRules(QString());
    }
    void entriesAreToldAsRecordedInOrder();
    void entryLeavesWhenItsNoticeOpens();
    void unrenamedEntryGoesWithItsSecondName();
    void entryWhoseFileIsGoneIsDropped();
    void foreignEntriesAreDroppedAndRemoveNothing_data();
    void foreignEntriesAreDroppedAndRemoveNothing();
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
    files[1].slotName = QStringLiteral("Work \u4e2d");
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
    // Still to be told until the notices open.
    QCOMPARE(startTells().size(), files.size());
}

void TestSetAsideRecord::entryLeavesWhenItsNoticeOpens()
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
    QVERIFY(startTells().isEmpty());
}

void TestSetAsideRecord::foreignEntriesAreDroppedAndRemoveNothing_data()
{
    // One line of the record, its fields as the program writes them ("%1" the configuration folder's
    // name for a path leading out of it), and the two files it names, made names of one file.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("aside");
    QTest::addColumn<QByteArray>("line");
    const QString stamp = QLatin1String(kStamp);
    const auto line = [](const char* kind, const char* slot, const QString& file, const QString& aside,
                         const QString& name = QString()) {
        return QByteArray(kind) + '\t' + slot + "\t1\t" + file.toUtf8().toPercentEncoding() + '\t'
            + aside.toUtf8().toPercentEncoding() + '\t' + name.toUtf8().toPercentEncoding() + '\n';
    };
    QTest::newRow("a user's file elsewhere") << "../elsewhere/Config.ini" << "Config.ini" + stamp
                                             << line("settings", "-1", "../elsewhere/Config.ini", "Config.ini" + stamp);
    QTest::newRow("an absolute path") << "../elsewhere/mine.conf" << "mine.conf" + stamp
                                      << line("grown", "-1", "%1/../elsewhere/mine.conf", "mine.conf" + stamp);
    QTest::newRow("a profile in a folder below") << "Profile/x/P.prof" << "P.prof" + stamp
                                                 << line("profile", "-1", "Profile/x/P.prof", "P.prof" + stamp);
    QTest::newRow("another name beside it") << "Config.ini" << "LangConfig.ini"
                                            << line("settings", "-1", "Config.ini", "LangConfig.ini");
    QTest::newRow("a set-aside name of another file") << "Config.ini" << "LangConfig.ini" + stamp
                                                      << line("settings", "-1", "Config.ini", "LangConfig.ini" + stamp);
    QTest::newRow("a set-aside name with more after it") << "Config.ini" << "Config.ini" + stamp + "-2x"
                                                         << line("settings", "-1", "Config.ini", "Config.ini" + stamp + "-2x");
    QTest::newRow("a set-aside name in another folder") << "Profile/P.prof" << "../P.prof" + stamp
                                                        << line("profile", "-1", "Profile/P.prof", "../P.prof" + stamp);
    QTest::newRow("a kind that file is never set aside as") << "Config.ini" << "Config.ini" + stamp
                                                            << line("macro", "-1", "Config.ini", "Config.ini" + stamp);
    QTest::newRow("an unknown kind") << "Config.ini" << "Config.ini" + stamp
                                     << line("everything", "-1", "Config.ini", "Config.ini" + stamp);
    QTest::newRow("a slot out of range") << "Profile/P.prof" << "P.prof" + stamp
                                         << line("slot-at-start", "5", "Profile/P.prof", "P.prof" + stamp, "P");
    QTest::newRow("a field too many") << "Config.ini" << "Config.ini" + stamp
                                      << line("settings", "-1", "Config.ini", "Config.ini" + stamp).replace('\n', "\tx\n");
}

// A record made by hand, naming two names of one file as a kill after the second name would leave
// them: nothing is removed, nothing told.
void TestSetAsideRecord::foreignEntriesAreDroppedAndRemoveNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, aside);
    QFETCH(QByteArray, line);
    const QString path = QDir::cleanPath(configDirPath() + QLatin1Char('/') + file);
    const QString asidePath = QDir::cleanPath(QFileInfo(path).path() + QLatin1Char('/') + aside);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(QDir().mkpath(QFileInfo(asidePath).path()));
    QVERIFY(writeFileBytes(path, "users"));
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(asidePath).constData()) == 0);
    QVERIFY(writeFileBytes(setAsideRecordPath(), "# made by hand\n"
                                                     + line.replace("%1", QFile::encodeName(configDirPath()))));

    QVERIFY(startTells().isEmpty());
    QVERIFY(sameFile(path, asidePath));
    QCOMPARE(readFileBytes(path), QByteArray("users"));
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

QTEST_GUILESS_MAIN(TestSetAsideRecord)
#include "tst_setasiderecord.moc"
