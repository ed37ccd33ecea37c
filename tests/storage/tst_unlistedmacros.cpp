// Macro files the macro list does not name are listed by the start: which files count, which
// count as listed already, the order and the bound of the list, one write or none, and a
// Config.ini the start could not use or cannot write.

#include "storage/filescreen.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "support/capturedlog.h"
#include "support/failingwrites.h"
#include "support/fifoopenwatch.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString macroFile(const QString& name)
{
    return macroDirPath() + name + QStringLiteral(".MSMACRO");
}

bool writeMacro(const QString& name)
{
    return QDir().mkpath(macroDirPath()) && writeFileBytes(macroFile(name), "[Setting]\nCount=0\n");
}

// The list as the user's Config.ini holds it: key i holds names[i].
bool setList(const QStringList& names)
{
    QVector<QPair<QString, QVariant>> keys;
    for (int i = 0; i < kMacroListSize; ++i)
        keys.append({QStringLiteral("MACRO_LIST/%1").arg(i), i < names.size() ? names[i] : QString()});
    return writeUserSettings(keys, QStringLiteral("the list"));
}

// The list, without the free keys at its end.
QStringList listNow()
{
    QStringList names = readMacroList();
    while (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QStringList numbered(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

const char kHostile[] = "\n[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n";

}  // namespace

class TestUnlistedMacros : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        QVERIFY(seedUserConfigDir());
    }
    void cleanup()
    {
        setSetAsideHandler(nullptr);
        m_env.reset();
    }
    void startListsWhatTheListLacks_data();
    void startListsWhatTheListLacks();
    void entriesThatAreNoMacroFilesAreLeftAlone_data();
    void entriesThatAreNoMacroFilesAreLeftAlone();
    void configIniTheStartCannotUseOrWrite_data();
    void configIniTheStartCannotUseOrWrite();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestUnlistedMacros::startListsWhatTheListLacks_data()
{
    // The macro files; second names ("a>b": b is a hard link of a's file); the list before and
    // after the start; whether the start warns that files stay unlisted.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("warned");
    QTest::newRow("the list names two of three files: the third takes the first free key")
        << QStringList{"a", "b", "c"} << QStringList() << QStringList{"", "c", "", "a"}
        << QStringList{"b", "c", "", "a"} << false;
    QTest::newRow("every file listed") << QStringList{"a", "b"} << QStringList() << QStringList{"b", "a"}
                                       << QStringList{"b", "a"} << false;
    QTest::newRow("unlisted files in the order of their names, letter case counting")
        << QStringList{"b", "a", "B", "a b"} << QStringList() << QStringList()
        << QStringList{"B", "a", "a b", "b"} << false;
    QTest::newRow("two names of one file, the list naming one")
        << QStringList{"spray"} << QStringList{"spray>Spray"} << QStringList{"Spray"} << QStringList{"Spray"} << false;
    QTest::newRow("two files named apart by letter case, the list naming one")
        << QStringList{"spray", "Spray"} << QStringList() << QStringList{"spray"} << QStringList{"spray", "Spray"}
        << false;
    QTest::newRow("52 unlisted files, the list empty: the first 50 listed")
        << numbered(52) << QStringList() << QStringList() << numbered(50) << true;
    QStringList nearlyFull = numbered(49);
    nearlyFull[7].clear();
    QStringList filled = nearlyFull;
    filled[7] = QStringLiteral("x");
    filled << QStringLiteral("y");
    QStringList files = nearlyFull;
    files.removeAll(QString());
    QTest::newRow("two free keys, three unlisted files")
        << (files << "x" << "y" << "z") << QStringList() << nearlyFull << filled << true;
}

// The start puts each macro file the list does not hold into the first free key, as a new macro
// takes one, in one write of Config.ini; with nothing to list Config.ini is not written at all.
void TestUnlistedMacros::startListsWhatTheListLacks()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, links);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, warned);
    for (const QString& name : files)
        QVERIFY(writeMacro(name));
    for (const QString& link : links) {
        const QStringList pair = link.split(QLatin1Char('>'));
        QCOMPARE(::link(QFile::encodeName(macroFile(pair[0])).constData(), QFile::encodeName(macroFile(pair[1])).constData()),
                 0);
    }
    QVERIFY(setList(before));
    const ino_t was = inodeOf(userConfigIniPath());

    CapturedLog log;
    QVERIFY(seedUserConfigDir());
    QCOMPARE(listNow(), after);
    QCOMPARE(inodeOf(userConfigIniPath()) != was, after != before);
    int warnings = 0;
    for (const CapturedLog::Line& line : CapturedLog::lines())
        warnings += line.text.contains(QLatin1String("stay unlisted")) ? 1 : 0;
    QCOMPARE(warnings, warned ? 1 : 0);

    // Listed now, they are not listed again.
    const ino_t listed = inodeOf(userConfigIniPath());
    QVERIFY(seedUserConfigDir());
    QCOMPARE(listNow(), after);
    QCOMPARE(inodeOf(userConfigIniPath()), listed);
}

void TestUnlistedMacros::entriesThatAreNoMacroFilesAreLeftAlone_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("a set-aside macro file") << "x.MSMACRO.refused-20250101-101010";
    QTest::newRow("another letter case of the extension") << "x.msmacro";
    QTest::newRow("a directory") << "d.MSMACRO";
    QTest::newRow("a FIFO, never opened") << "f.MSMACRO";
    QTest::newRow("a symbolic link to a macro file") << "l.MSMACRO";
    // 61 characters of four bytes each: past the 240 bytes a stored name may have.
    QTest::newRow("a name past the stored bound") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(61) + ".MSMACRO";
    QTest::newRow("a name that is not UTF-8") << "bad";
    QTest::newRow("a macro folder that is a symbolic link") << "MacroDB";
}

// Only regular files named "<name>.MSMACRO" in the macro folder itself, under a name the program
// would store, are macro files; nothing else is listed, opened or written.
void TestUnlistedMacros::entriesThatAreNoMacroFilesAreLeftAlone()
{
    QFETCH(QString, entry);
    QVERIFY(QDir().mkpath(macroDirPath()));
    const QString outside = m_env->userConfigHome() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(writeFileBytes(outside + QStringLiteral("/o.MSMACRO"), "[Setting]\nCount=0\n"));
    std::unique_ptr<FifoOpenWatch> watch;
    if (entry == QLatin1String("MacroDB")) {
        QString folder = macroDirPath();
        folder.chop(1);
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QFile::link(outside, folder));
    } else if (entry.startsWith(QLatin1String("bad"))) {
        QByteArray name = QFile::encodeName(macroDirPath()) + "bad";
        name += char(0xFF);
        name += ".MSMACRO";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
    } else if (entry.startsWith(QLatin1Char('d'))) {
        QVERIFY(QDir().mkpath(macroDirPath() + entry));
    } else if (entry.startsWith(QLatin1Char('f'))) {
        QCOMPARE(::mkfifo(QFile::encodeName(macroDirPath() + entry).constData(), 0600), 0);
        watch = std::make_unique<FifoOpenWatch>(macroDirPath() + entry);
        QVERIFY(watch->isWatching());
    } else if (entry.startsWith(QLatin1Char('l'))) {
        QVERIFY(QFile::link(outside + QStringLiteral("/o.MSMACRO"), macroDirPath() + entry));
    } else {
        QVERIFY(writeFileBytes(macroDirPath() + entry, "[Setting]\nCount=0\n"));
    }
    const ino_t was = inodeOf(userConfigIniPath());

    QVERIFY(seedUserConfigDir());
    QCOMPARE(listNow(), QStringList());
    QCOMPARE(inodeOf(userConfigIniPath()), was);
}

void TestUnlistedMacros::configIniTheStartCannotUseOrWrite_data()
{
    // Whether Config.ini fails the screen; how writes fail (-1: they do not); the list after.
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("refused, replaced by the shipped file: its macros listed again")
        << true << -1 << QStringList{"a", "b", "c"};
    // Read as the shipped file until it can be replaced: no list.
    QTest::newRow("refused, the folder read-only: left as it is") << true << int(FolderReadOnly) << QStringList();
    QTest::newRow("usable, the disk full: nothing written, nothing told") << false << int(DiskFull) << QStringList{"c"};
}

// A Config.ini the start could not replace holds the user's list and is left byte for byte, its
// notice the only one; one that cannot be written keeps its list, with a warning and no notice.
void TestUnlistedMacros::configIniTheStartCannotUseOrWrite()
{
    QFETCH(bool, refused);
    QFETCH(int, failure);
    QFETCH(QStringList, after);
    for (const char* name : {"a", "b", "c"})
        QVERIFY(writeMacro(QString::fromLatin1(name)));
    QVERIFY(setList({QStringLiteral("c")}));
    const QString path = userConfigIniPath();
    if (refused)
        QVERIFY(writeFileBytes(path, readFileBytes(path) + kHostile));
    const QByteArray users = readFileBytes(path);
    QVector<SetAsideFile> told;
    setSetAsideHandler([&told](const SetAsideFile& f) { told.append(f); });

    CapturedLog log;
    if (failure < 0)
        QVERIFY(seedUserConfigDir());
    else
        QVERIFY(whileWritesFail(failure, [] { seedUserConfigDir(); }));
    QCOMPARE(listNow(), after);
    if (failure >= 0)
        QCOMPARE(readFileBytes(path), users);
    QCOMPARE(told.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(told[0].path, path);
        QCOMPARE(told[0].kind, failure < 0 ? SetAsideFile::SettingsFile : SetAsideFile::SettingsFileNotReplaced);
    }
    // One warning of the failed write; and a Config.ini that could not be replaced is tried once,
    // by the start's own repair, not again to list the macros into it.
    int warnings = 0;
    int repairs = 0;
    for (const CapturedLog::Line& line : CapturedLog::lines()) {
        warnings += line.text.contains(QLatin1String("the macro files not in the macro list")) ? 1 : 0;
        repairs += line.text.contains(QLatin1String("refused settings file left as it is")) ? 1 : 0;
    }
    QCOMPARE(warnings, failure == DiskFull ? 1 : 0);
    QCOMPARE(repairs, failure == FolderReadOnly ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestUnlistedMacros)
#include "tst_unlistedmacros.moc"
