// Writes into the program's settings files: a write counts as failed only when the file does not
// hold what was written (what QSettings says about the text it read is no failure), a file that
// started with a byte-order mark keeps it, and a write whose result the program would refuse sets
// the file aside and writes the program's own keys alone in its place. Every write is made beside
// the file, so that at each of its steps the path holds the user's file or the written one.

#include "storage/exchange.h"
#include "storage/filescreen.h"
#include "storage/filesteps.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profilelist.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "storage/settingssnapshot.h"
#include "storage/settingswrite.h"
#include "storagefixtures.h"
#include "support/failingwrites.h"
#include "support/testenv.h"

#include <QLoggingCategory>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kMark("\xef\xbb\xbf");

// The file as it is, then a foreign group whose one key fills it up to exactly the largest size
// a settings file may have: the screen passes it, and a write that adds anything takes it past.
void fillToTheLimit(const QString& path)
{
    QByteArray text = readFileBytes(path);
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
    text += "\n[Foreign]\nx=";
    text += QByteArray(int(kMaxScreenedFileSize - text.size() - 1), 'A');
    text += '\n';
    writeText(path, text);
}

// The value as the program's reader reads it from the file.
QVariant valueIn(const QString& path, const QString& key)
{
    SettingsSnapshot s;
    return s.load(path) ? s.value(key) : QVariant(QStringLiteral("<refused>"));
}

ProfileRecord profileWith(uint8_t pollrate, uint8_t ledMode)
{
    ProfileRecord r;
    makeDefaultProfile(r);
    r.pollrate = pollrate;
    r.LedMode = ledMode;
    return r;
}

QString slotFile(int slot)
{
    return profileDirPath() + defaultSlotName(slot) + QStringLiteral(".prof");
}

// What stands beside the file under names that begin with its own: its set-aside copies and
// whatever a write left.
QStringList besideTheFile(const QString& path)
{
    const QFileInfo info(path);
    QStringList names = info.dir().entryList({info.fileName() + QStringLiteral(".*")},
                                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// A macro file whose one event holds a value the screen refuses.
const char kHostileMacro[] = "[Setting]\nCount=1\nMap_0=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n";

// While the object lives, the file steps of the write of one path are handed to `onStep`.
class StepWatch {
public:
    StepWatch(const QString& path, std::function<void(FileStep)> onStep)
    {
        setFileStepObserver([path, onStep](FileStep step, const QString& at) {
            if (at == path)
                onStep(step);
        });
    }
    ~StepWatch() { setFileStepObserver(nullptr); }
    StepWatch(const StepWatch&) = delete;
    StepWatch& operator=(const StepWatch&) = delete;
};

} // namespace

class TestSettingsWrite : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
        setSetAsideHandler([this](const SetAsideFile& f) { m_told.append(f); });
        m_told.clear();  // files set aside before
    }
    void cleanup()
    {
        setSetAsideHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }
    void writePastTheLimitWritesOwnKeysAlone_data();
    void writePastTheLimitWritesOwnKeysAlone();
    void ownValueTooLargeIsLeftOut();
    void readingTroubleIsNoWriteFailure_data();
    void readingTroubleIsNoWriteFailure();
    void pathHoldsAReadableFileAtEveryStep_data();
    void pathHoldsAReadableFileAtEveryStep();
    void whatCannotTakeThePathLeavesItAlone_data();
    void whatCannotTakeThePathLeavesItAlone();
    void writtenFileKeepsPermissionsAndLink_data();
    void writtenFileKeepsPermissionsAndLink();
    void leftoversOfACutShortWriteGo_data();
    void leftoversOfACutShortWriteGo();

private:
    QVector<SetAsideFile> m_told;
};

void TestSettingsWrite::writePastTheLimitWritesOwnKeysAlone_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("Config.ini: one key") << "product name";
    QTest::newRow("Config.ini: the slot names") << "slot names";
    QTest::newRow("Config.ini: the macro list") << "macro list";
    QTest::newRow("LangConfig.ini") << "language";
    QTest::newRow("slot file: the profile") << "profile";
    QTest::newRow("slot file: the DPI stage") << "DPI stage";
    QTest::newRow("slot file: the product stamp") << "stamp";
    QTest::newRow("profile list") << "profile list";
    QTest::newRow("macro file") << "macro";
    QTest::newRow("exported configuration") << "export";
}

// A file at the limit that a write of the program would take past it: the file, the write in it,
// is set aside and told once, and in its place the program's own keys stand alone, the write's
// among them, in a file the program reads.
void TestSettingsWrite::writePastTheLimitWritesOwnKeysAlone()
{
    QFETCH(QString, writer);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    writeCurrentProductName(QStringLiteral("VELDRAKE2"));
    const ProfileRecord stored = profileWith(4, 5);
    QVERIFY(writeProfileFile(stored, defaultSlotName(0)));
    QVERIFY(writeMacroListEntry(3, QStringLiteral("kept macro")));
    QTemporaryDir outside;
    const QString exported = outside.filePath(QStringLiteral("saved.conf"));

    // The file, what the write should leave in it, and the keys it held that stay.
    QString path;
    QMap<QString, QVariant> expected;
    if (writer == QLatin1String("product name") || writer == QLatin1String("slot names")
        || writer == QLatin1String("macro list")) {
        path = userConfigIniPath();
        expected.insert(QStringLiteral("MACRO_LIST/3"), QStringLiteral("kept macro"));
        expected.insert(QStringLiteral("Config/Profile2"), QStringLiteral("Profile 2"));
        // A shipped key, from the shipped file the new one starts from.
        expected.insert(QStringLiteral("FONT_LIST/LANGNUM"), QStringLiteral("5"));
    } else if (writer == QLatin1String("language")) {
        path = langConfigIniPath();
    } else if (writer == QLatin1String("profile list")) {
        path = productConfigIniPath(QStringLiteral("VELDRAKE2"));
        QVERIFY(writeProfileList(QStringLiteral("VELDRAKE2"), {QStringLiteral("Old")}));
    } else if (writer == QLatin1String("macro")) {
        path = macroDirPath() + QStringLiteral("m.MSMACRO");
        QVERIFY(writeMacroFile(QStringLiteral("m"), MacroFileOptions(), {{1, 0, 4}}));
    } else if (writer == QLatin1String("export")) {
        path = exported;
        QVERIFY(writeMouseName(QStringLiteral("VELDRAKE2"), path));
        expected.insert(QStringLiteral("MouseName/Name"), QStringLiteral("VELDRAKE2"));
    } else {
        path = slotFile(0);
        if (writer != QLatin1String("profile"))
            expected.insert(QStringLiteral("PROFILE/LedMode"), QStringLiteral("5"));
    }
    fillToTheLimit(path);
    QCOMPARE(QFileInfo(path).size(), kMaxScreenedFileSize);
    QVERIFY(screenSettingsFile(path));
    const QByteArray before = readFileBytes(path);
    m_told.clear();

    ConfigBlock block;
    loadDeviceSettings(block);
    bool written = true;
    if (writer == QLatin1String("product name")) {
        writeCurrentProductName(QStringLiteral("VELDRAKE2 "));
        expected.insert(QStringLiteral("Config/CurrentProductName"), QStringLiteral("VELDRAKE2 "));
    } else if (writer == QLatin1String("slot names")) {
        block.slotNames[0] = QStringLiteral("A much longer name");
        written = writeProfileNames(block);
        expected.insert(QStringLiteral("Config/Profile1"), QStringLiteral("A much longer name"));
    } else if (writer == QLatin1String("macro list")) {
        written = writeMacroListEntry(4, QStringLiteral("new macro"));
        expected.insert(QStringLiteral("MACRO_LIST/4"), QStringLiteral("new macro"));
    } else if (writer == QLatin1String("language")) {
        writeLanguageId(12);
        expected.insert(QStringLiteral("Config/LangID"), QStringLiteral("12"));
    } else if (writer == QLatin1String("profile")) {
        ProfileRecord grown = profileWith(2, 3);
        grown.ProfileName = QStringLiteral("A name that takes room");
        written = writeProfileFile(grown, defaultSlotName(0));
        expected.insert(QStringLiteral("PROFILE/LedMode"), QStringLiteral("3"));
        expected.insert(QStringLiteral("PROFILE/pollrate"), QStringLiteral("2"));
    } else if (writer == QLatin1String("DPI stage")) {
        writeProfileDpiIndex(defaultSlotName(0), 12);
        expected.insert(QStringLiteral("PROFILE/dpi"), QStringLiteral("12"));
    } else if (writer == QLatin1String("stamp")) {
        written = writeMouseName(QStringLiteral("VELDRAKE2"), path);
        expected.insert(QStringLiteral("MouseName/Name"), QStringLiteral("VELDRAKE2"));
    } else if (writer == QLatin1String("profile list")) {
        written = writeProfileList(QStringLiteral("VELDRAKE2"), {QStringLiteral("One"), QStringLiteral("Two")});
        expected.insert(QStringLiteral("PROFILE_LIST/Count"), QStringLiteral("2"));
        expected.insert(QStringLiteral("PROFILE_LIST/2"), QStringLiteral("Two"));
    } else if (writer == QLatin1String("macro")) {
        written = writeMacroFile(QStringLiteral("m"), MacroFileOptions(), {{1, 0, 4}, {2, 0, 4}});
        expected.insert(QStringLiteral("Setting/Count"), QStringLiteral("2"));
    } else {
        written = exportDeviceSettings(block, path, QStringLiteral("VELDRAKE2"));
        expected.insert(QStringLiteral("Config/Profile1"), QStringLiteral("Profile 1"));
        expected.insert(QStringLiteral("PROFILE_0/LedMode"), QStringLiteral("5"));
    }

    QVERIFY(written);
    QVERIFY(QFileInfo(path).size() <= kMaxScreenedFileSize);
    QVERIFY(screenSettingsFile(path));
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QVERIFY2(valueIn(path, it.key()) == it.value(), qPrintable(it.key()));
    QVERIFY(!valueIn(path, QStringLiteral("Foreign/x")).isValid());
    QCOMPARE(m_told.size(), 1);
    QCOMPARE(int(m_told[0].kind), int(SetAsideFile::GrownPastLimit));
    QVERIFY(m_told[0].written);
    QCOMPARE(m_told[0].path, path);
    QVERIFY(m_told[0].setAsidePath.startsWith(path + QStringLiteral(".refused-")));
    // The file set aside is the file as it was, byte for byte; nothing else is left beside it.
    QCOMPARE(readFileBytes(m_told[0].setAsidePath), before);
    QCOMPARE(besideTheFile(path), QStringList{QFileInfo(m_told[0].setAsidePath).fileName()});
    // The program's own files read as before, with the write.
    if (writer == QLatin1String("profile") || writer == QLatin1String("DPI stage")) {
        ConfigBlock loaded;
        loadDeviceSettings(loaded);
        QCOMPARE(int(loaded.profiles[0].LedMode), writer == QLatin1String("profile") ? 3 : 5);
    }
    if (writer == QLatin1String("export")) {
        ConfigBlock imported;
        QCOMPARE(int(importDeviceSettings(imported, path)), int(ImportDone));
    }
}

// An own key whose value alone takes the file past the limit is not kept: the write stands alone.
void TestSettingsWrite::ownValueTooLargeIsLeftOut()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    const QString path = userConfigIniPath();
    QByteArray text = "[Config]\nProfile2=";
    text += QByteArray(int(kMaxScreenedFileSize - text.size() - 1), 'B');
    text += '\n';
    writeText(path, text);
    QVERIFY(screenSettingsFile(path));
    m_told.clear();

    QVERIFY(writeConfigDiff(1));

    QVERIFY(screenSettingsFile(path));
    QCOMPARE(valueIn(path, QStringLiteral("Config/Diff")), QVariant(QStringLiteral("1")));
    QCOMPARE(readConfigDiff(), 1);
    QCOMPARE(valueIn(path, QStringLiteral("Config/Profile2")), QVariant(QStringLiteral("Profile 2")));  // shipped
    QCOMPARE(m_told.size(), 1);
    QVERIFY(m_told[0].written);
}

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

void TestSettingsWrite::pathHoldsAReadableFileAtEveryStep_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("a write that fits") << "fits";
    QTest::newRow("a write past the limit") << "grown";
    QTest::newRow("an unreadable macro file") << "macro";
    QTest::newRow("an unreadable profile list") << "list";
}

// At every step of a write a kill may cut it short: the path holds the file as it was until one
// rename puts the written file there (a name the file had before keeps its bytes), and the file
// set aside is the file as it was. A file the
// program could not read goes aside, is told, and the write stands in its place.
void TestSettingsWrite::pathHoldsAReadableFileAtEveryStep()
{
    QFETCH(QString, write);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    writeCurrentProductName(QStringLiteral("VELDRAKE2"));
    QVERIFY(writeProfileFile(profileWith(4, 5), defaultSlotName(0)));
    QString path = slotFile(0);
    if (write == QLatin1String("grown"))
        fillToTheLimit(path);
    if (write == QLatin1String("macro")) {
        QVERIFY(QDir().mkpath(macroDirPath()));
        path = macroDirPath() + QStringLiteral("m.MSMACRO");
        writeText(path, QByteArray(kHostileMacro));
    } else if (write == QLatin1String("list")) {
        path = productConfigIniPath(QStringLiteral("VELDRAKE2"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        writeText(path, "[PROFILE_LIST]\nCount=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
    }
    const bool refused = write == QLatin1String("macro") || write == QLatin1String("list");
    QCOMPARE(screenSettingsFile(path), !refused);
    const QByteArray before = readFileBytes(path);
    // A second name the file had before the write: a write that put its bytes into the file in
    // place, not by a rename, would show there.
    const QString linked = env.userConfigHome() + QStringLiteral("/linked before the write");
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(linked).constData()), 0);
    m_told.clear();

    QVector<FileStep> steps;
    QStringList wrong;
    {
        StepWatch watch(path, [&](FileStep step) {
            steps.append(step);
            if (step != FileStep::PathTaken && readFileBytes(path) != before)
                wrong << QStringLiteral("the path changed before step %1").arg(int(step));
            const QStringList aside = besideTheFile(path).filter(QStringLiteral(".refused-"));
            if (step == FileStep::UserFileSetAside
                && (aside.size() != 1 || readFileBytes(QFileInfo(path).dir().filePath(aside.value(0))) != before))
                wrong << QStringLiteral("the file set aside is not the file as it was");
        });
        bool written = false;
        if (write == QLatin1String("macro"))
            written = writeMacroFile(QStringLiteral("m"), MacroFileOptions(), {{1, 0, 4}});
        else if (write == QLatin1String("list"))
            written = writeProfileList(QStringLiteral("VELDRAKE2"), {QStringLiteral("One")});
        else {
            ProfileRecord grown = profileWith(2, 3);
            grown.ProfileName = QStringLiteral("A name that takes room");
            written = writeProfileFile(grown, defaultSlotName(0));
        }
        QVERIFY(written);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    QCOMPARE(readFileBytes(linked), before);

    QVector<FileStep> expected{FileStep::WorkingCopyWritten, FileStep::WorkingCopyMeasured};
    if (write == QLatin1String("grown"))
        expected << FileStep::ReplacementWritten;
    if (write != QLatin1String("fits"))
        expected << FileStep::UserFileSetAside;
    expected << FileStep::PathTaken;
    QCOMPARE(steps, expected);
    QVERIFY(screenSettingsFile(path));
    if (write == QLatin1String("macro")) {
        QCOMPARE(valueIn(path, QStringLiteral("Setting/Count")), QVariant(QStringLiteral("1")));
    } else if (write == QLatin1String("list")) {
        QCOMPARE(readProfileList(QStringLiteral("VELDRAKE2")), QStringList{QStringLiteral("One")});
    } else {
        ProfileRecord stored;
        QVERIFY(readProfileFile(stored, defaultSlotName(0)));
        QCOMPARE(int(stored.LedMode), 3);
    }
    if (write == QLatin1String("fits")) {
        QVERIFY(m_told.isEmpty());
        QVERIFY(besideTheFile(path).isEmpty());
        return;
    }
    QCOMPARE(m_told.size(), 1);
    const SetAsideFile::Kind kind = write == QLatin1String("grown")
        ? SetAsideFile::GrownPastLimit
        : (write == QLatin1String("macro") ? SetAsideFile::MacroFile : SetAsideFile::ProfileListFile);
    QCOMPARE(int(m_told[0].kind), int(kind));
    QVERIFY(m_told[0].written);
    QCOMPARE(m_told[0].path, path);
    QCOMPARE(readFileBytes(m_told[0].setAsidePath), before);
    QCOMPARE(besideTheFile(path), QStringList{QFileInfo(m_told[0].setAsidePath).fileName()});
}

void TestSettingsWrite::whatCannotTakeThePathLeavesItAlone_data()
{
    // The step at which a directory takes the file's place (-1: none), and whether the write
    // would take the file past the limit.
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("grown");
    QTest::newRow("a directory before the rename") << int(FileStep::WorkingCopyMeasured) << false;
    QTest::newRow("a directory before the replacement's rename") << int(FileStep::UserFileSetAside) << true;
    QTest::newRow("nothing the program can read can be written") << -1 << true;
}

// A written file that cannot take the path, or a file written anew that cannot be made, leaves
// what stands there as it is, sets nothing aside, leaves nothing beside it, and fails.
void TestSettingsWrite::whatCannotTakeThePathLeavesItAlone()
{
    QFETCH(int, step);
    QFETCH(bool, grown);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    const QString path = userConfigIniPath();
    if (grown)
        fillToTheLimit(path);
    const QByteArray before = readFileBytes(path);
    m_told.clear();

    bool written = true;
    {
        StepWatch watch(path, [&](FileStep at) {
            if (int(at) == step) {
                QFile::remove(path);
                QDir().mkpath(path + QStringLiteral("/inside"));
            }
        });
        // Past the limit alone, written anew too: nothing the program reads can hold it.
        const QString value = step < 0 ? QString(int(kMaxScreenedFileSize), QLatin1Char('v')) : QStringLiteral("A longer name");
        written = writeUserSetting(QStringLiteral("Config/CurrentProductName"), value);
    }

    QVERIFY(!written);
    QVERIFY(m_told.isEmpty());
    if (step < 0) {
        QCOMPARE(readFileBytes(path), before);
        QVERIFY(besideTheFile(path).isEmpty());
    } else {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("inside")});
        QVERIFY(besideTheFile(path).isEmpty());
    }
}

void TestSettingsWrite::writtenFileKeepsPermissionsAndLink_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("grown");
    QTest::newRow("a file of mode 640") << false << false;
    QTest::newRow("a file of mode 640, past the limit") << false << true;
    QTest::newRow("a symbolic link") << true << false;
    QTest::newRow("a symbolic link, past the limit") << true << true;
}

// The written file takes the place of the one it replaces with that one's permissions; a
// symbolically linked Config.ini is written through, the link stays, and a file set aside lies
// beside the file the link names.
void TestSettingsWrite::writtenFileKeepsPermissionsAndLink()
{
    QFETCH(bool, linked);
    QFETCH(bool, grown);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    const QString path = userConfigIniPath();
    QString file = path;
    if (linked) {
        file = env.userConfigHome() + QStringLiteral("/kept/Config.ini");
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(QFile::rename(path, file));
        QVERIFY(QFile::link(file, path));
    }
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(file, mode));
    if (grown)
        fillToTheLimit(file);
    const QByteArray before = readFileBytes(file);
    m_told.clear();

    QVERIFY(writeUserSetting(QStringLiteral("Config/CurrentProductName"), QStringLiteral("A longer name")));

    QCOMPARE(readCurrentProductName(), QStringLiteral("A longer name"));
    QCOMPARE(QFileInfo(path).isSymLink(), linked);
    QCOMPARE(QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);
    QCOMPARE(m_told.size(), grown ? 1 : 0);
    if (grown) {
        QCOMPARE(QFileInfo(m_told[0].setAsidePath).path(), QFileInfo(file).path());
        QCOMPARE(readFileBytes(m_told[0].setAsidePath), before);
    }
    QCOMPARE(besideTheFile(file).size(), grown ? 1 : 0);
}

void TestSettingsWrite::leftoversOfACutShortWriteGo_data()
{
    // Where the file lies and how it is written; the file written; what writes of it cut short
    // left beside it, which the write removes; and files of the user's, which stay with their
    // bytes. A name given as "link:<name>" is a symbolic link to a file of the user's: it stays a
    // link, and its target stays as it was; "fifo:<name>" is a FIFO, which stays a FIFO.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("slot file") << "profiles" << "Profile 1"
                               << QStringList{"Profile 1.prof.write-a1b2c3", "Profile 1.prof.anew-zz9900",
                                              "Profile 1.prof.write-a1b2c3.lock", "Profile 1.prof.anew-000000.Xy1234"}
                               << QStringList{"Profile 1.prof.write-notes", "Profile 1.prof.anew-ABCDEF",
                                              "Profile 2.prof.write-a1b2c3", "Profile 1.prof.write-backup1",
                                              "link:Profile 1.prof.write-a1b2c4", "fifo:Profile 1.prof.anew-zz9901",
                                              "fifo:Profile 1.prof.write-a1b2c5.lock"};
    // A profile named "Profile 2.prof.write-backup", and others of such names, beside the file of
    // the slot "Profile 2".
    QTest::newRow("slot file beside profiles of working-copy names")
        << "profiles" << "Profile 2" << QStringList{"Profile 2.prof.write-backup", "Profile 2.prof.anew-2024ab.lock"}
        << QStringList{"Profile 2.prof.write-backup.prof", "Profile 2.prof.anew-2024ab.prof",
                       "Profile 2.prof.write-backup.old", "Profile 2.prof.write-backup.lock2"};
    QTest::newRow("macro file beside a macro of a working-copy name")
        << "macros" << "keep.MSMACRO" << QStringList{"keep.MSMACRO.write-backup"}
        << QStringList{"keep.MSMACRO.write-backup.MSMACRO"};
    // Outside the program's folders nothing but the write's own working files goes.
    QTest::newRow("SAVE into a folder of the user's")
        << "outside" << "mine.conf" << QStringList()
        << QStringList{"mine.conf.anew-2024ab.txt", "mine.conf.write-backup", "mine.conf.write-a1b2c3"};
    // A folder beside the configuration folder whose name begins with the configuration folder's
    // ("Configs-old") is the user's.
    QTest::newRow("SAVE into a folder named like the configuration folder")
        << "beside the configuration folder" << "mine.conf" << QStringList()
        << QStringList{"mine.conf.write-a1b2c3", "mine.conf.anew-2024ab.lock", "mine.conf.write-backup"};
    // A folder is judged by where it really lies: a link in the configuration folder to a file or
    // a folder of the user's leads out of it, a link in a folder of the user's to the
    // configuration folder into it.
    QTest::newRow("Config.ini linked into a folder of the user's")
        << "Config.ini linked out" << "Config.ini" << QStringList()
        << QStringList{"Config.ini.write-a1b2c3", "Config.ini.anew-2024ab.lock"};
    QTest::newRow("SAVE into a folder linked to a folder of the user's")
        << "folder linked out" << "mine.conf" << QStringList()
        << QStringList{"mine.conf.write-a1b2c3", "mine.conf.anew-2024ab.lock", "mine.conf.write-backup"};
    QTest::newRow("SAVE through a folder of the user's linked to the configuration folder")
        << "folder linked in" << "mine.conf" << QStringList{"mine.conf.write-a1b2c3", "mine.conf.anew-2024ab.lock"}
        << QStringList{"mine.conf.write-notes", "mine.conf.anew-2024ab.txt"};
}

// What writes cut short left beside a file of the program's folders (a working copy, a file
// written anew, the settings layer's own lock and temporary files for them) goes at the next write
// of that file; files of the user and those of other files stay, as does all beside a file in a
// folder of the user's. Where a folder lies is where it really lies, links followed.
void TestSettingsWrite::leftoversOfACutShortWriteGo()
{
    QFETCH(QString, where);
    QFETCH(QString, file);
    QFETCH(QStringList, left);
    QFETCH(QStringList, kept);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("target.prof"));
    writeText(target, "[PROFILE]\npollrate=3\n");
    QString folder = profileDirPath();
    if (where == QLatin1String("macros")) {
        folder = macroDirPath();
        QVERIFY(writeMacroFile(QStringLiteral("keep"), MacroFileOptions(), {{1, 0, 4}}));
    } else if (where == QLatin1String("outside")) {
        folder = outside.path() + QLatin1Char('/');
    } else if (where == QLatin1String("beside the configuration folder")) {
        folder = configDirPath() + QStringLiteral("-old/");
        QVERIFY(QDir().mkpath(folder));
    } else if (where == QLatin1String("Config.ini linked out")) {
        folder = outside.path() + QLatin1Char('/');
        QVERIFY(QFile::rename(userConfigIniPath(), folder + file));
        QVERIFY(QFile::link(folder + file, userConfigIniPath()));
    } else if (where == QLatin1String("folder linked out")) {
        // A link in the configuration folder to a folder of the user's: the file is written there.
        const QString saves = outside.filePath(QStringLiteral("saves"));
        QVERIFY(QDir().mkpath(saves));
        QVERIFY(QFile::link(saves, configDirPath() + QStringLiteral("/saves")));
        folder = configDirPath() + QStringLiteral("/saves/");
    } else if (where == QLatin1String("folder linked in")) {
        QVERIFY(QFile::link(configDirPath(), outside.filePath(QStringLiteral("linked"))));
        folder = outside.filePath(QStringLiteral("linked")) + QLatin1Char('/');
    }
    for (const QString& name : left)
        writeText(folder + name, "left by a write");
    QStringList keptNames;
    for (const QString& entry : kept) {
        const bool isLink = entry.startsWith(QLatin1String("link:"));
        const bool isFifo = entry.startsWith(QLatin1String("fifo:"));
        const QString name = isLink || isFifo ? entry.mid(5) : entry;
        keptNames << name;
        if (isLink)
            QVERIFY(QFile::link(target, folder + name));
        else if (isFifo)
            QCOMPARE(::mkfifo(QFile::encodeName(folder + name).constData(), 0600), 0);
        else
            writeText(folder + name, ("the user's " + name).toUtf8());
    }

    bool done = false;
    if (where == QLatin1String("macros")) {
        done = writeMacroFile(QStringLiteral("keep"), MacroFileOptions(), {{1, 0, 4}, {2, 0, 4}});
    } else if (file == QLatin1String("mine.conf")) {
        ConfigBlock block;
        loadDeviceSettings(block);
        done = exportDeviceSettings(block, folder + file, QStringLiteral("VELDRAKE2"));
    } else if (file == QLatin1String("Config.ini")) {
        done = writeUserSetting(QStringLiteral("Config/CurrentProductName"), QStringLiteral("Written"));
    } else {
        done = writeProfileFile(profileWith(2, 3), file);
    }
    QVERIFY(done);

    for (const QString& name : left)
        QVERIFY2(!QFileInfo::exists(folder + name), qPrintable(name));
    for (int i = 0; i < kept.size(); ++i) {
        const QString path = folder + keptNames[i];
        if (kept[i].startsWith(QLatin1String("link:"))) {
            QVERIFY2(QFileInfo(path).isSymLink(), qPrintable(path));
            QCOMPARE(readFileBytes(target), QByteArray("[PROFILE]\npollrate=3\n"));
        } else if (kept[i].startsWith(QLatin1String("fifo:"))) {
            struct stat st {};
            QVERIFY2(::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode), qPrintable(path));
        } else {
            QCOMPARE(readFileBytes(path), ("the user's " + keptNames[i]).toUtf8());
        }
    }
    // Nothing else was left beside the file.
    const QString written = folder == profileDirPath() ? file + QStringLiteral(".prof") : file;
    QStringList expected;
    for (const QString& name : keptNames) {
        if (name.startsWith(written + QLatin1Char('.')))
            expected << name;
    }
    expected.sort();
    QCOMPARE(besideTheFile(folder + written).join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
    // No reader takes one for a profile.
    if (folder == profileDirPath()) {
        ProfileRecord stored;
        QVERIFY(readProfileFile(stored, file));
        QCOMPARE(int(stored.LedMode), 3);
    }
}

QTEST_GUILESS_MAIN(TestSettingsWrite)
#include "tst_settingswrite.moc"
