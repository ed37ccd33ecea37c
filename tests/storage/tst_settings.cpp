#include "storage/filescreen.h"
#include "storage/filesteps.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "storage/settingssnapshot.h"
#include "storage/settingswrite.h"
#include "storagefixtures.h"
#include "support/failingwrites.h"
#include "support/longnames.h"
#include "support/testenv.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QtTest>
#include <condition_variable>
#include <mutex>
#include <thread>

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void readersReturnDefaultsWithoutFiles();
    void shippedFilesCarryTheInstallation();
    void languageListReadsTenEntries();
    void outOfRangeIndicesFallBack_data();
    void outOfRangeIndicesFallBack();
    void macroListCount();
    void macroListLeavesOutNamesNoFileCanHave();
    void writeProfileNamesWritesItsKeysOnly();
    void mouseNameStampTouchesOnlyItsKey();
    void unchangedValueLeavesTheFileAlone();
    void handEditTakesEffectAtNextRead();
    void nonAsciiTextRoundTrips();
    void concurrentWritersKeepBothKeys();
    void profileDpiIndexObeysNameRule();
    void refusedUserFilesAreSetAsideAndWritesKept();
    void refusedUserFileReadsAsTheShippedOne_data();
    void refusedUserFileReadsAsTheShippedOne();
    void writeIntoARefusedFileFailsWhatTheShippedOneHolds_data();
    void writeIntoARefusedFileFailsWhatTheShippedOneHolds();
    void startUpSetsRefusedUserFilesAside_data();
    void startUpSetsRefusedUserFilesAside();
    void repairIsToldOnceItsFileTookThePath_data();
    void repairIsToldOnceItsFileTookThePath();
    void repairAndWriteOnTwoThreadsLeaveOneWholeFile_data();
    void repairAndWriteOnTwoThreadsLeaveOneWholeFile();
    void fontSizeOutsideRangeIsNotApplied_data();
    void fontSizeOutsideRangeIsNotApplied();
    void seedingKeepsUserSettingsWithReadOnlyAppDir();
    void configDirFollowsXdgConfigHome();
    void nameRule_data();
    void nameRule();
};

void TestSettings::readersReturnDefaultsWithoutFiles()
{
    TestEnv env(TestEnv::Empty);
    QCOMPARE(readCurrentProductName(), QString());
    QCOMPARE(readThemeColorId(), 0);
    QCOMPARE(readBatteryFullLevel(), 4200);
    QCOMPARE(readBatteryLevel(), 0);
    QCOMPARE(readMouseSensor(), 0);
    QCOMPARE(countMacroListEntries(), 0);
    QCOMPARE(readLanguageId(), 0);
    QCOMPARE(readConfigDiff(), 0);
    QCOMPARE(readConfigModel(), QString());
    QCOMPARE(readProductLedModes(), 0);
    QCOMPARE(readModelListName(), QString());
    LanguageList list;
    list.count = 99;
    readLanguageList(list);
    QCOMPARE(list.count, 0);
    for (int i = 0; i < kMaxLanguages; ++i)
        QVERIFY(list.names[i].isEmpty() && list.files[i].isEmpty());
    // Reading never creates a file.
    QVERIFY(!QFile::exists(userConfigIniPath()));
    QVERIFY(!QFile::exists(langConfigIniPath()));
    QVERIFY(!configDirPath().endsWith(QLatin1Char('/')));
}

void TestSettings::shippedFilesCarryTheInstallation()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
    QCOMPARE(readModelListName(), QStringLiteral("VELDRAKE2"));
    QCOMPARE(readMouseSensor(), 3325);
    QCOMPARE(readBatteryFullLevel(), 4200);
    QCOMPARE(readProductLedModes(), 14);
    QCOMPARE(readConfigDiff(), 1);
    LanguageList list;
    readLanguageList(list);
    QCOMPARE(list.count, 5);
    QCOMPARE(list.names[0], QStringLiteral("English"));
    QCOMPARE(list.files[0], QStringLiteral("en"));
    QCOMPARE(list.names[1], QString::fromUtf8("简体中文"));
    QCOMPARE(list.names[3], QString::fromUtf8("日本語"));
    QCOMPARE(list.names[4], QString::fromUtf8("Русский"));
    // 11 pixels (a CJK face's taller line box then fits the 20-pixel buttons), Russian in 10.
    const int sizes[5] = {11, 11, 11, 11, 10};
    for (int n = 0; n < list.count; ++n) {
        currentLanguageIndex = n;
        QVERIFY(!readConfiguredFontFamily().isEmpty());
        QCOMPARE(readConfiguredFontSize(), sizes[n]);
    }
    currentLanguageIndex = 0;
    QSettings user(userConfigIniPath(), QSettings::IniFormat);
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(user.value(QStringLiteral("Config/Profile%1").arg(i)).toString(), QStringLiteral("Profile %1").arg(i));
}

void TestSettings::languageListReadsTenEntries()
{
    TestEnv env(TestEnv::Empty);
    {
        QSettings s(shippedConfigIniPath(), QSettings::IniFormat);
        s.setValue("FONT_LIST/LANGNUM", 2);
        for (int n = 0; n < 5; ++n) {
            s.setValue(QStringLiteral("FONT_LIST/LangName_%1").arg(n), QStringLiteral("L%1").arg(n));
            s.setValue(QStringLiteral("FONT_LIST/LangFile_%1").arg(n), QStringLiteral("f%1").arg(n));
        }
    }
    LanguageList list;
    readLanguageList(list);
    QCOMPARE(list.count, 2);
    for (int n = 0; n < kMaxLanguages; ++n) {
        QCOMPARE(list.names[n], n < 5 ? QStringLiteral("L%1").arg(n) : QString());
        QCOMPARE(list.files[n], n < 5 ? QStringLiteral("f%1").arg(n) : QString());
    }
}

void TestSettings::outOfRangeIndicesFallBack_data()
{
    QTest::addColumn<int>("colorId");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<int>("langId");
    QTest::addColumn<int>("expColor");
    QTest::addColumn<int>("expLangNum");
    QTest::addColumn<int>("expLang");
    QTest::newRow("all valid") << 6 << 5 << 4 << 6 << 5 << 4;
    QTest::newRow("colour 7") << 7 << 5 << 0 << 0 << 5 << 0;
    QTest::newRow("colour -1") << -1 << 5 << 0 << 0 << 5 << 0;
    QTest::newRow("LANGNUM 11") << 0 << 11 << 9 << 0 << 10 << 9;
    QTest::newRow("LANGNUM negative") << 0 << -3 << 0 << 0 << 0 << 0;
    QTest::newRow("language 10") << 0 << 10 << 10 << 0 << 10 << 0;
    QTest::newRow("language beyond LANGNUM") << 0 << 2 << 3 << 0 << 2 << 0;
    QTest::newRow("language negative") << 0 << 5 << -1 << 0 << 5 << 0;
}

void TestSettings::outOfRangeIndicesFallBack()
{
    QFETCH(int, colorId);
    QFETCH(int, langNum);
    QFETCH(int, langId);
    TestEnv env(TestEnv::Empty);
    {
        QSettings s(shippedConfigIniPath(), QSettings::IniFormat);
        s.setValue("Config/GColorID", colorId);
        s.setValue("FONT_LIST/LANGNUM", langNum);
    }
    writeLanguageId(langId);
    QTEST(readThemeColorId(), "expColor");
    LanguageList list;
    readLanguageList(list);
    QTEST(list.count, "expLangNum");
    QTEST(readLanguageId(), "expLang");
    QCOMPARE(themeColor(colorId), colorId >= 0 && colorId < 7 ? themeColors[colorId] : themeColors[0]);
    QCOMPARE(lightThemeColor(colorId), colorId >= 0 && colorId < 7 ? lightThemeColors[colorId] : lightThemeColors[0]);
}

void TestSettings::macroListCount()
{
    TestEnv env(TestEnv::Empty);
    {
        QSettings s(userConfigIniPath(), QSettings::IniFormat);
        s.setValue("MACRO_LIST/3", "Reload");
        s.setValue("MACRO_LIST/40", "Spray");
        s.setValue("MACRO_LIST/7", "");
        s.setValue("MACRO_LIST/50", "beyond the list");
        // Names no macro file can have read as free entries and are not counted.
        s.setValue("MACRO_LIST/8", "../Reload");
        s.setValue("MACRO_LIST/9", "..");
    }
    QCOMPARE(countMacroListEntries(), 2);
    const QStringList names = readMacroList();
    QCOMPARE(names.size(), kMacroListSize);
    for (int i = 0; i < kMacroListSize; ++i)
        QCOMPARE(names[i], i == 3 ? QStringLiteral("Reload") : i == 40 ? QStringLiteral("Spray") : QString());
}

void TestSettings::macroListLeavesOutNamesNoFileCanHave()
{
    TestEnv env(TestEnv::Empty);
    {
        QSettings s(userConfigIniPath(), QSettings::IniFormat);
        s.setValue("MACRO_LIST/0", "../Config");
        s.setValue("MACRO_LIST/1", "..");
        s.setValue("MACRO_LIST/2", QString(101, QLatin1Char('m')));
        s.setValue("MACRO_LIST/3", "tab\tname");
        s.setValue("MACRO_LIST/4", "Good one");
    }
    const QStringList names = readMacroList();
    QCOMPARE(names.size(), kMacroListSize);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(names[i].isEmpty(), qPrintable(names[i]));
    QCOMPARE(names[4], QStringLiteral("Good one"));
}

void TestSettings::writeProfileNamesWritesItsKeysOnly()
{
    TestEnv env(TestEnv::Empty);
    {
        QSettings s(userConfigIniPath(), QSettings::IniFormat);
        s.setValue("Config/AngleValue", 9);
        s.setValue("Config/LiftHigh", 1);
    }
    auto block = std::make_unique<ConfigBlock>();
    block->ProfileID = 3;
    block->Count = 4;
    for (int i = 0; i < 5; ++i)
        block->slotNames[i] = QStringLiteral("Slot %1").arg(i);
    writeProfileNames(*block);
    QSettings s(userConfigIniPath(), QSettings::IniFormat);
    QCOMPARE(s.value("Config/ProfileID").toInt(), 3);
    QCOMPARE(s.value("Config/Count").toInt(), 4);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(s.value(QStringLiteral("Config/Profile%1").arg(i + 1)).toString(), QStringLiteral("Slot %1").arg(i));
    QCOMPARE(s.value("Config/AngleValue").toInt(), 9);
    QCOMPARE(s.value("Config/LiftHigh").toInt(), 1);
    writeCurrentProfileId(2);
    s.sync();
    QCOMPARE(s.value("Config/ProfileID").toInt(), 2);
}

void TestSettings::mouseNameStampTouchesOnlyItsKey()
{
    TestEnv env(TestEnv::Empty);
    const QString path = env.userConfigHome() + "/export.conf";
    QCOMPARE(readMouseName(path), QString());
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue("Config/ProfileID", 2);
        s.setValue("MouseName/Name", "Old");
        s.setValue("MouseName/Other", "kept");
    }
    writeMouseName(QStringLiteral("VELDRAKE2"), path);
    QCOMPARE(readMouseName(path), QStringLiteral("VELDRAKE2"));
    QSettings s(path, QSettings::IniFormat);
    QCOMPARE(s.value("Config/ProfileID").toInt(), 2);
    QCOMPARE(s.value("MouseName/Other").toString(), QStringLiteral("kept"));
}

void TestSettings::unchangedValueLeavesTheFileAlone()
{
    TestEnv env;
    seedUserConfigDir();
    const QString path = userConfigIniPath();
    // A hand-written file: a comment and a spacing that a rewrite would not keep.
    const QByteArray text = "; mine\n[Config]\nCurrentProductName = VELDRAKE2\nDiff=3\nBattery=07\n";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    writeCurrentProductName(QStringLiteral("VELDRAKE2"));
    writeConfigDiff(3);
    QCOMPARE(readFileBytes(path), text);

    // A number held in another spelling, and a changed text, are written.
    writeBatteryLevel(7);
    QVERIFY(readFileBytes(path) != text);
    QCOMPARE(readBatteryLevel(), 7);
    writeCurrentProductName(QStringLiteral("OTHER"));
    QCOMPARE(readCurrentProductName(), QStringLiteral("OTHER"));
    QCOMPARE(readConfigDiff(), 3);
}

void TestSettings::handEditTakesEffectAtNextRead()
{
    TestEnv env;
    QCOMPARE(readThemeColorId(), 0);
    // Rewrite the shipped file as an editor would, with a later modification time.
    QFile f(shippedConfigIniPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    text.replace("GColorID=0", "GColorID=04"); // a different size too
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    QCOMPARE(readThemeColorId(), 4);
}

void TestSettings::nonAsciiTextRoundTrips()
{
    TestEnv env(TestEnv::Empty);
    const QString name = QString::fromUtf8("Ünïcødé 配置 Профиль");
    writeCurrentProductName(name);
    QCOMPARE(readCurrentProductName(), name);
    auto block = std::make_unique<ConfigBlock>();
    block->slotNames[1] = name;
    writeProfileNames(*block);
    QSettings s(userConfigIniPath(), QSettings::IniFormat);
    QCOMPARE(s.value("Config/Profile2").toString(), name);
}

void TestSettings::concurrentWritersKeepBothKeys()
{
    TestEnv env(TestEnv::Empty);
    std::thread battery([] {
        for (int i = 1; i <= 200; ++i)
            writeBatteryLevel(i);
    });
    std::thread diff([] {
        for (int i = 0; i < 200; ++i)
            writeConfigDiff(i % 2);
    });
    battery.join();
    diff.join();
    QCOMPARE(readBatteryLevel(), 200);
    QCOMPARE(readConfigDiff(), 1);
}

void TestSettings::profileDpiIndexObeysNameRule()
{
    TestEnv env(TestEnv::Empty);
    ProfileRecord slot;
    QVERIFY(writeProfileFile(slot, QStringLiteral("Profile 2")));
    writeProfileDpiIndex(QStringLiteral("Profile 2"), 5);
    QSettings s(profileDirPath() + "Profile 2.prof", QSettings::IniFormat);
    QCOMPARE(s.value("PROFILE/dpi").toInt(), 5);

    writeProfileDpiIndex(QStringLiteral("../escape"), 3);
    writeProfileDpiIndex(QString(), 3);
    QVERIFY(!QFile::exists(configDirPath() + "/escape.prof"));
    QVERIFY(!QFile::exists(profileDirPath() + ".prof"));
}

namespace {

// A list value whose stream form claims two billion elements: Qt's reader must never see it.
const QByteArray kHostileSettings = "[Config]\nDiff=1\nLangID=2\nCurrentProductName=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)"
                                    "\n[MACRO_LIST]\n0=m\n1=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n";

void writeHostile(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(kHostileSettings);
}

// The files set aside, as reported to the handler, on whatever thread; and for each, whether its
// path held a regular file the program reads when it was reported.
struct SetAsideLog {
    QVector<SetAsideFile> files;
    QVector<bool> pathUsable;
    std::mutex mutex;
    SetAsideLog()
    {
        setSetAsideHandler([](const SetAsideFile&) {}); // drops what earlier tests left waiting
        setSetAsideHandler([this](const SetAsideFile& f) {
            const QFileInfo at(f.path);
            const bool usable = at.isFile() && !at.isSymLink() && screenSettingsFile(f.path);
            const std::lock_guard<std::mutex> lock(mutex);
            files.append(f);
            pathUsable.append(usable);
        });
    }
    ~SetAsideLog() { setSetAsideHandler(nullptr); }
    void clear()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        files.clear();
        pathUsable.clear();
    }
};

// Lets a number of threads start a step together: each waits until all have arrived.
class StartTogether {
public:
    explicit StartTogether(int threads) : m_left(threads) {}
    void arriveAndWait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (--m_left == 0)
            m_arrived.notify_all();
        else
            m_arrived.wait(lock, [this] { return m_left == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    int m_left;
};

QStringList setAsideFilesOf(const QString& name)
{
    return QDir(configDirPath()).entryList({name + QStringLiteral(".refused-*")}, QDir::AllEntries | QDir::System);
}

} // namespace

// A per-user file that fails the screen is never opened: its keys read as the shipped file holds
// them. The first write replaces it by the shipped file, keeps it aside as it was and keeps the
// write; slot profiles and macros stay as they are, and each file is reported once.
void TestSettings::refusedUserFilesAreSetAsideAndWritesKept()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    const QString slotFile = profileDirPath() + QStringLiteral("Profile 2.prof");
    const QByteArray slotBytes = readFileBytes(slotFile);
    QVERIFY(!slotBytes.isEmpty());
    QDir().mkpath(macroDirPath());
    QSettings(macroDirPath() + QStringLiteral("m.MSMACRO"), QSettings::IniFormat).setValue("Setting/Count", 1);
    writeHostile(userConfigIniPath());
    writeHostile(langConfigIniPath());
    SetAsideLog log;

    // The shipped files' values, not the refused ones' (LangID 2, the macro "m").
    QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
    QCOMPARE(readConfigDiff(), 1);
    QCOMPARE(readLanguageId(), 0);
    QCOMPARE(countMacroListEntries(), 0);
    QCOMPARE(readFileBytes(userConfigIniPath()), kHostileSettings); // reading changes nothing
    QVERIFY(log.files.isEmpty());

    writeBatteryLevel(50);
    writeCurrentProductName(QStringLiteral("Changed"));
    writeLanguageId(1);
    QCOMPARE(readBatteryLevel(), 50);
    QCOMPARE(readCurrentProductName(), QStringLiteral("Changed"));
    QCOMPARE(QSettings(langConfigIniPath(), QSettings::IniFormat).value("Config/LangID").toInt(), 1);
    QCOMPARE(readConfigDiff(), 1); // the shipped file's value

    QCOMPARE(log.files.size(), 2);
    for (const SetAsideFile& f : log.files) {
        QVERIFY(f.path == userConfigIniPath() || f.path == langConfigIniPath());
        QCOMPARE(readFileBytes(f.setAsidePath), kHostileSettings);
        QCOMPARE(QFileInfo(f.setAsidePath).path(), configDirPath());
        QVERIFY(QFileInfo(f.setAsidePath).fileName().startsWith(QFileInfo(f.path).fileName() + ".refused-"));
    }
    QCOMPARE(setAsideFilesOf("Config.ini").size(), 1);
    QCOMPARE(setAsideFilesOf("LangConfig.ini").size(), 1);
    QCOMPARE(readFileBytes(slotFile), slotBytes);
    QVERIFY(QFile::exists(macroDirPath() + QStringLiteral("m.MSMACRO")));

    // A whole save after the file was damaged again is kept too.
    writeHostile(userConfigIniPath());
    ConfigBlock block;
    fillBlock(block);
    saveDeviceSettings(block);
    ConfigBlock loaded;
    loadDeviceSettings(loaded);
    QVERIFY(loaded == block);
    QCOMPARE(setAsideFilesOf("Config.ini").size(), 2);
    QCOMPARE(log.files.size(), 3);
}

namespace {

// A value every screen refuses, as a line of its own.
const QByteArray kRefusedLine = "\n[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n";

// The per-user files with values of the user's own, each unlike the shipped one's and the default.
void writeOwnUserFiles()
{
    {
        QSettings user(userConfigIniPath(), QSettings::IniFormat);
        user.setValue("Config/CurrentProductName", "Own");
        user.setValue("Config/ProfileID", 1);
        user.setValue("Config/AngleValue", 5);
        user.setValue("Config/LiftHigh", 1);
        user.setValue("Config/Count", 7);
        user.setValue("Config/Profile3", "Mine");
        user.setValue("Config/Battery", 66);
        user.setValue("Config/Diff", 0);
        user.setValue("MACRO_LIST/0", "mine");
    }
    QSettings(langConfigIniPath(), QSettings::IniFormat).setValue("Config/LangID", 4);
}

// The shipped files as the build writes them, with values of their own where the build writes
// none or the defaults.
void writeShippedValues()
{
    {
        QSettings shipped(shippedConfigIniPath(), QSettings::IniFormat);
        shipped.setValue("Config/ProfileID", 3);
        shipped.setValue("Config/AngleValue", 4);
        shipped.setValue("Config/Count", 6);
        shipped.setValue("Config/Profile3", "Shipped three");
        shipped.setValue("Config/Battery", 55);
        shipped.setValue("MACRO_LIST/2", "shipped");
    }
    QSettings(shippedConfigDirPath() + "/LangConfig.ini", QSettings::IniFormat).setValue("Config/LangID", 3);
}

} // namespace

void TestSettings::refusedUserFileReadsAsTheShippedOne_data()
{
    // What stands at the per-user paths ("own" files, "refused" ones, or "missing") and at the
    // shipped ones ("shipped" files, "refused" ones: larger than the program reads, or
    // "missing"); whose values every reader gives: "own", "shipped" or "defaults".
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("shipped");
    QTest::addColumn<QString>("read");
    QTest::newRow("own files") << "own" << "shipped" << "own";
    QTest::newRow("refused: the shipped files") << "refused" << "shipped" << "shipped";
    QTest::newRow("refused, the shipped ones too: the defaults") << "refused" << "refused" << "defaults";
    QTest::newRow("refused, none shipped: the defaults") << "refused" << "missing" << "defaults";
    QTest::newRow("missing: the defaults, not the shipped files") << "missing" << "shipped" << "defaults";
}

// A per-user Config.ini or LangConfig.ini that fails the screen reads, for every reader of it, as
// the shipped file of its name, the file a repair would put in its place, as long as that passes
// the screen; otherwise as the defaults. A missing per-user file reads as the defaults. Reading
// changes no file.
void TestSettings::refusedUserFileReadsAsTheShippedOne()
{
    QFETCH(QString, user);
    QFETCH(QString, shipped);
    QFETCH(QString, read);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
    const QStringList shippedFiles{shippedConfigIniPath(), shippedConfigDirPath() + "/LangConfig.ini"};
    const QStringList userFiles{userConfigIniPath(), langConfigIniPath()};
    writeShippedValues();
    if (shipped == QLatin1String("refused")) {
        for (const QString& f : shippedFiles)
            QVERIFY(growPastSettingsLimit(f));
    } else if (shipped == QLatin1String("missing")) {
        for (const QString& f : shippedFiles)
            QVERIFY(QFile::remove(f));
    }
    writeOwnUserFiles();
    // The slot files of the names the two Config.ini files give slot 3.
    for (const char* name : {"Mine", "Shipped three"})
        QVERIFY(QFile::copy(profileDirPath() + "Profile 3.prof", profileDirPath() + name + ".prof"));
    for (const QString& f : userFiles) {
        if (user == QLatin1String("refused"))
            QVERIFY(writeFileBytes(f, readFileBytes(f) + kRefusedLine));
        else if (user == QLatin1String("missing"))
            QVERIFY(QFile::remove(f));
        QCOMPARE(screenSettingsFile(f), user != QLatin1String("refused"));
    }
    QMap<QString, QByteArray> before;
    for (const QString& f : userFiles + shippedFiles)
        before.insert(f, readFileBytes(f));

    struct Values {
        QString product;
        int battery, diff, languageId, macros;
        QStringList macroList;
        uint8_t profileId, angle, lift, count;
        QString slot3;
    };
    QStringList noMacros;
    for (int i = 0; i < kMacroListSize; ++i)
        noMacros << QString();
    QStringList ownMacros = noMacros;
    ownMacros[0] = QStringLiteral("mine");
    QStringList shippedMacros = noMacros;
    shippedMacros[2] = QStringLiteral("shipped");
    const QMap<QString, Values> expected{
        {"own", {"Own", 66, 0, 4, 1, ownMacros, 1, 5, 1, 7, "Mine"}},
        {"shipped", {"VELDRAKE2", 55, 1, 3, 1, shippedMacros, 3, 4, 2, 6, "Shipped three"}},
        {"defaults", {QString(), 0, 0, 0, 0, noMacros, 0, 0, 0, 0, "Profile 3"}},
    };
    const Values& want = expected.value(read);

    QCOMPARE(readCurrentProductName(), want.product);
    QCOMPARE(readBatteryLevel(), want.battery);
    QCOMPARE(readConfigDiff(), want.diff);
    QCOMPARE(readLanguageId(), want.languageId);
    QCOMPARE(readMacroList(), want.macroList);
    QCOMPARE(countMacroListEntries(), want.macros);
    ConfigBlock block;
    loadDeviceSettings(block);
    QCOMPARE(int(block.ProfileID), int(want.profileId));
    QCOMPARE(int(block.AngleValue), int(want.angle));
    QCOMPARE(int(block.LiftHigh), int(want.lift));
    QCOMPARE(int(block.Count), int(want.count));
    QCOMPARE(block.slotNames[2], want.slot3);
    // The read on a worker at the start lists the shipped file when it stood in, so that a
    // change of it makes the start read the files again.
    ConfigBlock ahead;
    QVector<StampedFile> stamped;
    QVERIFY(readDeviceSettingsFiles(ahead, stamped));
    QCOMPARE(stamped.size(), 1 + kSlotCount + (read == QLatin1String("shipped") ? 1 : 0));
    QCOMPARE(stamped.first().path, userConfigIniPath());
    if (read == QLatin1String("shipped"))
        QCOMPARE(stamped.last().path, shippedConfigIniPath());
    QCOMPARE(int(ahead.LiftHigh), int(want.lift));

    for (auto f = before.cbegin(); f != before.cend(); ++f)
        QCOMPARE(readFileBytes(f.key()), f.value());
    QLoggingCategory::setFilterRules(QString());
}

void TestSettings::writeIntoARefusedFileFailsWhatTheShippedOneHolds_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("full disk") << int(DiskFull);
    QTest::newRow("folders not writable") << int(FolderReadOnly);
}

// A write into a refused per-user file that cannot be replaced fails and leaves the file as it
// is, also when the shipped file that stands in for it already holds the value written.
void TestSettings::writeIntoARefusedFileFailsWhatTheShippedOneHolds()
{
    QFETCH(int, failure);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
    const QString path = userConfigIniPath();
    QVERIFY(writeFileBytes(path, readFileBytes(path) + kRefusedLine));
    const QByteArray refused = readFileBytes(path);
    QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
    QCOMPARE(readConfigDiff(), 1);
    SetAsideLog log;

    bool productWritten = true;
    bool diffWritten = true;
    QVERIFY(whileWritesFail(failure, [&] {
        productWritten = writeUserSetting(QStringLiteral("Config/CurrentProductName"), QStringLiteral("VELDRAKE2"));
        diffWritten = writeConfigDiff(1);
    }));
    QVERIFY(!productWritten);
    QVERIFY(!diffWritten);
    QCOMPARE(readFileBytes(path), refused);
    QCOMPARE(setAsideFilesOf("Config.ini"), QStringList());
    QVERIFY(log.files.isEmpty());
    QLoggingCategory::setFilterRules(QString());
}

// At start-up a refused file is replaced and set aside at once, never followed nor opened: the
// link as a link with the same target, the directory with what it holds, the file byte for byte;
// the report waits for the handler. Without a shipped file an empty file, which reads as the
// defaults, takes its place.
void TestSettings::startUpSetsRefusedUserFilesAside_data()
{
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<QString>("entry"); // what stands at the path
    QTest::newRow("hostile file") << true << "file";
    QTest::newRow("directory") << true << "directory";
    QTest::newRow("dangling link") << true << "link";
    QTest::newRow("hostile file, nothing shipped") << false << "file";
}

void TestSettings::startUpSetsRefusedUserFilesAside()
{
    QFETCH(bool, shipped);
    QFETCH(QString, entry);
    TestEnv env(shipped ? TestEnv::WithShippedFiles : TestEnv::Empty);
    QVERIFY(QDir().mkpath(configDirPath()));
    const QString path = userConfigIniPath();
    if (entry == "file")
        writeHostile(path);
    else if (entry == "directory")
        QVERIFY(QDir().mkpath(path + "/inside"));
    else
        QVERIFY(QFile::link(configDirPath() + "/nowhere.ini", path));
    setSetAsideHandler(nullptr);
    QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
    seedUserConfigDir();
    QLoggingCategory::setFilterRules(QString());

    QCOMPARE(setAsideFilesOf("Config.ini").size(), 1);
    const QString aside = configDirPath() + "/" + setAsideFilesOf("Config.ini").value(0);
    if (entry == "file")
        QCOMPARE(readFileBytes(aside), kHostileSettings);
    else if (entry == "directory")
        QVERIFY(QFileInfo(aside + "/inside").isDir());
    else
        QCOMPARE(QFileInfo(aside).symLinkTarget(), configDirPath() + "/nowhere.ini");
    QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
    QVERIFY(!QFileInfo::exists(configDirPath() + "/nowhere.ini"));
    if (shipped)
        QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
    else
        QCOMPARE(QFileInfo(path).size(), 0);
    QVector<SetAsideFile> reported;
    setSetAsideHandler([&reported](const SetAsideFile& f) { reported.append(f); });
    setSetAsideHandler(nullptr);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported[0].path, path);
    QCOMPARE(reported[0].setAsidePath, configDirPath() + "/" + setAsideFilesOf("Config.ini").value(0));

    writeBatteryLevel(33);
    QCOMPARE(readBatteryLevel(), 33);
}

void TestSettings::repairIsToldOnceItsFileTookThePath_data()
{
    QTest::addColumn<bool>("directoryPutThere");
    QTest::newRow("replaced") << false;
    QTest::newRow("a directory put at the path once the file is set aside") << true;
}

// A refused Config.ini is told once the shipped file has taken its path, and not when the
// replacement could not take it: here a directory put at the path by someone else between the
// setting aside and the rename. The path then keeps that directory.
void TestSettings::repairIsToldOnceItsFileTookThePath()
{
    QFETCH(bool, directoryPutThere);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    const QString path = userConfigIniPath();
    writeHostile(path);
    SetAsideLog log;
    bool put = false;
    if (directoryPutThere) {
        setFileStepObserver([&](FileStep step, const QString& at) {
            if (step != FileStep::UserFileSetAside || at != path || put)
                return;
            put = QFile::remove(path) && QDir().mkpath(path + QStringLiteral("/inside"));
        });
    }
    QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
    const bool repaired = repairUserSettingsFile(path);
    QLoggingCategory::setFilterRules(QString());
    setFileStepObserver(nullptr);

    if (directoryPutThere) {
        QVERIFY(put);
        QVERIFY(!repaired);
        QCOMPARE(log.files.size(), 0);
        QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
        return;
    }
    QVERIFY(repaired);
    QCOMPARE(log.files.size(), 1);
    QCOMPARE(log.files[0].path, path);
    QVERIFY2(log.pathUsable[0], "told before the shipped file took the path");
    QCOMPARE(readFileBytes(log.files[0].setAsidePath), kHostileSettings);
    QVERIFY(QFileInfo(path).isFile() && screenSettingsFile(path));
}

void TestSettings::repairAndWriteOnTwoThreadsLeaveOneWholeFile_data()
{
    QTest::addColumn<bool>("settingsWrite");  // else a user setting through writeUserSetting
    QTest::newRow("a user setting written") << false;
    QTest::newRow("a write that sets the refused file aside itself") << true;
}

// A repair of a refused Config.ini on one thread and a write of the same file on another,
// started together, take turns: the file ends one the program reads, with the write in it (or
// the write failed), and the refused file is set aside and told once.
void TestSettings::repairAndWriteOnTwoThreadsLeaveOneWholeFile()
{
    QFETCH(bool, settingsWrite);
    constexpr int kRounds = 20;
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    const QString path = userConfigIniPath();
    const QString key = QStringLiteral("Config/CurrentProductName");
    SetAsideLog log;
    QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
    for (int round = 0; round < kRounds; ++round) {
        const QString value = QStringLiteral("Written %1").arg(round);
        writeHostile(path);
        log.clear();
        StartTogether start(2);
        bool written = false;
        std::thread writer([&] {
            start.arriveAndWait();
            if (settingsWrite) {
                SettingsWrite write(path);
                write.setAsideIfRefused(SetAsideFile::SettingsFile);
                write.setValue(key, value);
                written = write.commit();
            } else {
                written = writeUserSetting(key, value);
            }
        });
        start.arriveAndWait();
        const bool repaired = repairUserSettingsFile(path);
        writer.join();

        const QString where = QStringLiteral("round %1").arg(round + 1);
        QVERIFY2(repaired, qPrintable(where));
        QVERIFY2(QFileInfo(path).isFile() && screenSettingsFile(path), qPrintable(where));
        if (written) {
            SettingsSnapshot s;
            QVERIFY2(s.load(path) && s.value(key) == value, qPrintable(where));
        }
        QVERIFY2(log.files.size() == 1, qPrintable(QStringLiteral("%1: told %2 times").arg(where).arg(log.files.size())));
        QCOMPARE(log.files[0].path, path);
        QCOMPARE(readFileBytes(log.files[0].setAsidePath), kHostileSettings);
    }
    QLoggingCategory::setFilterRules(QString());
}

void TestSettings::fontSizeOutsideRangeIsNotApplied_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("pixels"); // -1: the default size stays
    QTest::newRow("12 at 1.0") << 12 << 1.0 << 12;
    QTest::newRow("12 at 1.25, truncated") << 12 << 1.25 << 15;
    QTest::newRow("13 at 1.5, truncated") << 13 << 1.5 << 19;
    QTest::newRow("200") << 200 << 1.0 << 200;
    QTest::newRow("0") << 0 << 1.0 << -1;
    QTest::newRow("negative") << -4 << 1.0 << -1;
    QTest::newRow("201") << 201 << 1.0 << -1;
    QTest::newRow("huge") << 100000 << 1.0 << -1;
}

void TestSettings::fontSizeOutsideRangeIsNotApplied()
{
    QFETCH(int, stored);
    QFETCH(double, scale);
    QFETCH(int, pixels);
    TestEnv env(TestEnv::Empty);
    {
        QSettings s(shippedConfigIniPath(), QSettings::IniFormat);
        s.setValue("FONT_LIST/FONT_0", "Consolas");
        s.setValue("FONT_LIST/FONT_SIZE_0", stored);
    }
    const QFont font = configuredFont(scale);
    QCOMPARE(font.family(), QStringLiteral("Consolas"));
    QCOMPARE(font.pixelSize(), pixels == -1 ? QFont().pixelSize() : pixels);
}

// What the user has survives a second start, and the application directory is never written.
void TestSettings::seedingKeepsUserSettingsWithReadOnlyAppDir()
{
    TestEnv env;
    auto snapshot = [&] {
        QMap<QString, QByteArray> files;
        QDirIterator it(env.appDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            files.insert(p, QCryptographicHash::hash(readFileBytes(p), QCryptographicHash::Sha1));
        }
        return files;
    };
    auto setWritable = [&](bool writable) {
        QDirIterator it(env.appDir(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList paths{env.appDir()};
        while (it.hasNext())
            paths << it.next();
        for (const QString& p : paths) {
            QFile::Permissions perms = QFileInfo(p).isDir() ? (QFile::ReadOwner | QFile::ExeOwner) : QFile::ReadOwner;
            if (writable)
                perms |= QFile::WriteOwner;
            QFile::setPermissions(p, perms);
        }
    };
    const auto before = snapshot();
    setWritable(false);

    // First start: the per-user directory is empty and gets seeded.
    QVERIFY(!QFile::exists(userConfigIniPath()));
    QVERIFY(seedUserConfigDir());
    QVERIFY(QFile::exists(userConfigIniPath()));
    QVERIFY(QFile::exists(langConfigIniPath()));
    QVERIFY(QDir(configDirPath() + "/MacroDB").exists());
    writeLanguageId(3);
    writeBatteryLevel(77);
    writeCurrentProductName(QStringLiteral("Changed"));

    // Second start: seeding again overwrites nothing.
    QVERIFY(seedUserConfigDir());
    QCOMPARE(readLanguageId(), 3);
    QCOMPARE(readBatteryLevel(), 77);
    QCOMPARE(readCurrentProductName(), QStringLiteral("Changed"));
    // Installation keys still come from the application directory.
    QCOMPARE(readMouseSensor(), 3325);

    setWritable(true);
    QCOMPARE(snapshot(), before);
}

void TestSettings::configDirFollowsXdgConfigHome()
{
    TestEnv env(TestEnv::Empty);
    QCOMPARE(configDirPath(), env.userConfigHome() + "/mousecfg/Configs");
    QCOMPARE(profileDirPath(), configDirPath() + "/Profile/");
    QCOMPARE(macroDirPath(), configDirPath() + "/MacroDB/");
    QCOMPARE(shippedConfigDirPath(), env.appDir() + "/Configs");
}

void TestSettings::nameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("validNew");     // as a name made now
    QTest::addColumn<bool>("validStored");  // as a name read back
    QTest::newRow("plain") << "Profile 1" << true << true;
    QTest::newRow("unicode") << QString::fromUtf8("配置 Ü") << true << true;
    QTest::newRow("dots inside") << "a..b" << true << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("dot") << "." << false << false;
    QTest::newRow("dot dot") << ".." << false << false;
    QTest::newRow("slash") << "a/b" << false << false;
    QTest::newRow("parent path") << "../x" << false << false;
    QTest::newRow("backslash") << "a\\b" << false << false;
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false << false;
    QTest::newRow("newline") << "a\nb" << false << false;
    QTest::newRow("tab") << "a\tb" << false << false;
    QTest::newRow("DEL") << QString(QStringLiteral("a") + QChar(0x7F)) << false << false;
    QTest::newRow("100 characters") << QString(100, QLatin1Char('x')) << true << true;
    QTest::newRow("101 characters") << QString(101, QLatin1Char('x')) << false << false;
    // A new name leaves room for the longest file name made from it (255 bytes at most); a stored
    // one keeps the longer bound it was made under.
    QTest::newRow("220 bytes") << nameOfBytes(220) << true << true;
    QTest::newRow("221 bytes") << nameOfBytes(221) << false << true;
    QTest::newRow("76 CJK = 228 bytes") << QString(76, QChar(0x65E5)) << false << true;
    QTest::newRow("77 CJK = 231 bytes") << QString(77, QChar(0x65E5)) << false << true;
    QTest::newRow("80 CJK = 240 bytes") << QString(80, QChar(0x914D)) << false << true;
    QTest::newRow("81 CJK = 243 bytes") << QString(81, QChar(0x914D)) << false << false;
    QTest::newRow("241 bytes") << nameOfBytes(241) << false << false;
    QTest::newRow("55 emoji = 220 bytes")
        << QString::fromUcs4(std::u32string(55, U'\U0001F600').c_str(), 55) << true << true;
    QTest::newRow("60 emoji = 240 bytes")
        << QString::fromUcs4(std::u32string(60, U'\U0001F600').c_str(), 60) << false << true;
    // Text that is not valid Unicode: the file system's encoding turns each lone surrogate into
    // "?", so "a\uD800" and "a\uDC00" would name one file.
    QTest::newRow("lone high surrogate") << QString(QStringLiteral("a") + QChar(0xD800)) << false << false;
    QTest::newRow("lone low surrogate") << QString(QStringLiteral("a") + QChar(0xDC00)) << false << false;
    QTest::newRow("high surrogate inside") << QString(QChar(0xD83D) + QStringLiteral("x")) << false << false;
    QTest::newRow("surrogates reversed") << QString(QString(QChar(0xDE00)) + QChar(0xD83D)) << false << false;
    QTest::newRow("surrogate pair") << QString(QString(QChar(0xD83D)) + QChar(0xDE00)) << true << true;
}

void TestSettings::nameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, validNew);
    QFETCH(bool, validStored);
    QCOMPARE(isValidFileName(name, NameUse::New), validNew);
    QCOMPARE(isValidFileName(name, NameUse::Stored), validStored);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
