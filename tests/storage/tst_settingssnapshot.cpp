#include "storage/devicesettingsprefetch.h"
#include "storage/filescreen.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "storage/settingssnapshot.h"
#include "storagefixtures.h"
#include "support/boundedinput.h"
#include "support/testenv.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The configuration as it was loaded before the one-pass reader: one settings object per file and
// per question, the same rules for names, missing files and ranges.
void loadTheOldWay(ConfigBlock& block)
{
    const QString ini = userConfigIniPath();
    QString names[kSlotCount];
    QString fallback[kSlotCount];
    block.ProfileID = block.AngleValue = block.LiftHigh = block.Count = 0;
    if (screenSettingsFile(ini)) {
        QSettings s(ini, QSettings::IniFormat);
        auto number = [&s](const char* key) { return static_cast<uint8_t>(s.value(QLatin1String(key), 0).toInt()); };
        block.ProfileID = number("Config/ProfileID");
        block.AngleValue = number("Config/AngleValue");
        block.LiftHigh = number("Config/LiftHigh");
        block.Count = number("Config/Count");
        for (int i = 0; i < kSlotCount; ++i)
            names[i] = s.value(QStringLiteral("Config/Profile%1").arg(i + 1)).toString();
    }
    for (int i = 0; i < kSlotCount; ++i) {
        if (names[i].isEmpty())
            names[i] = defaultSlotName(i);
        fallback[i] = block.slotNames[i];
    }
    repairSlotNames(names, fallback);
    for (int i = 0; i < kSlotCount; ++i) {
        block.slotNames[i] = names[i];
        ProfileRecord& p = block.profiles[i];
        const QString path = profileFilePath(names[i]);
        bool read = false;
        if (!path.isEmpty() && QFileInfo(path).isFile() && !QFileInfo(path).isSymLink() && screenSettingsFile(path)) {
            QSettings s(path, QSettings::IniFormat);
            if (s.childGroups().contains(QStringLiteral("PROFILE"))) {
                ProfileRecord r = p;
                s.beginGroup(QStringLiteral("PROFILE"));
                readProfileKeys(s, r, true);
                dropInvalidMacroNames(r);
                clampProfileIndices(r);
                p = r;
                read = true;
            }
        }
        if (!read) {
            const uint8_t spare = p.spare;
            makeDefaultProfile(p);
            p.spare = spare;
        }
    }
    clampConfigIndices(block);
}

// What Qt's settings object and the snapshot make of one file, key by key.
void compareWithQt(const QString& path)
{
    SettingsSnapshot snapshot;
    QVERIFY(snapshot.load(path));
    QSettings s(path, QSettings::IniFormat);
    const QStringList keys = s.allKeys();
    for (const QString& key : keys) {
        const QVariant qt = s.value(key);
        const QVariant mine = snapshot.value(key);
        QVERIFY2(snapshot.contains(key) == s.contains(key), qPrintable(key));
        QVERIFY2(qt.userType() == mine.userType() && qt == mine,
                 qPrintable(key + QStringLiteral(": ") + qt.toString() + QStringLiteral(" / ") + mine.toString()));
        // The numbers, as the profile reader takes them.
        QVERIFY2(snapshot.intValue(key, -3) == s.value(key, -3).toInt(), qPrintable(key));
        QVERIFY2(snapshot.uintValue(key, 7u) == s.value(key, 7u).toUInt(), qPrintable(key));
        const QByteArray latin1 = key.toLatin1();
        if (QString::fromLatin1(latin1) == key) {
            QVERIFY2(snapshot.intValue(QLatin1String(latin1), -3) == s.value(key, -3).toInt(), qPrintable(key));
            QVERIFY2(snapshot.uintValue(QLatin1String(latin1), 7u) == s.value(key, 7u).toUInt(), qPrintable(key));
        }
    }
    // Asked in the other order, and every other key, the answers stay the same.
    for (int i = keys.size() - 1; i >= 0; i -= 2)
        QVERIFY2(snapshot.value(keys.at(i)) == s.value(keys.at(i)), qPrintable(keys.at(i)));
    for (const QString& group : s.childGroups()) {
        QVERIFY2(snapshot.hasGroup(group), qPrintable(group));
        s.beginGroup(group);
        QCOMPARE(snapshot.keyCountInGroup(group), s.allKeys().size());
        s.endGroup();
    }
    QCOMPARE(snapshot.contains(QStringLiteral("no/such/key")), false);
    QCOMPARE(snapshot.value(QStringLiteral("no/such/key"), 42), QVariant(42));
    QCOMPARE(snapshot.intValue(QStringLiteral("no/such/key"), -3), -3);
    QCOMPARE(snapshot.uintValue(QStringLiteral("no/such/key"), 7u), 7u);
}

} // namespace

class TestSettingsSnapshot : public QObject {
    Q_OBJECT
private slots:
    void readsAsQtReads_data();
    void readsAsQtReads();
    void groupsAndNormalisedKeys();
    void refusesWhatTheScreenRefuses_data();
    void refusesWhatTheScreenRefuses();
    void configurationLoadsAsBefore_data();
    void configurationLoadsAsBefore();
    void readAheadFollowsChanges();
    void templateIsRewrittenOnlyWhenItDiffers();
    void shippedKeysFollowTheFile();
    void manySmallGroupsReadInBoundedTime();
    void longGroupNameOnManyLinesRefused();
};

void TestSettingsSnapshot::readsAsQtReads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("plain") << QByteArray("[Config]\nA=1\nb=text\nc=\n");
    QTest::newRow("top level and General") << QByteArray("x=1\n[General]\ny=2\n[g]\nz=3\n");
    QTest::newRow("%General section") << QByteArray("[%General]\nk=1\n");
    QTest::newRow("repeated section and key") << QByteArray("[s]\na=1\nb=2\n[t]\nc=3\n[s]\na=4\n");
    QTest::newRow("key in two sections") << QByteArray("[A]\nb\\c=1\n[A\\b]\nc=2\n");
    QTest::newRow("escaped keys") << QByteArray("[s%20t]\n%41b=1\nx%U00e4y=2\nbad%zz=3\nend%=4\n");
    QTest::newRow("spaces and comments") << QByteArray("; note\n[s]\n  a  =  v  \n;b=2\nc = \"  q  \"\n");
    QTest::newRow("quotes, escapes, lists")
        << QByteArray("[s]\na=\"x,y\"\nb=x, y ,z\nc=tab\\there\nd=\\x41\\102\ne=one\\\n two\nf=\"semi;colon\"\n");
    QTest::newRow("at forms")
        << QByteArray("[s]\na=@@at\nb=@Invalid()\nc=@ByteArray(raw)\nd=@String(s)\ne=@Rect(1 2 3 4)\n"
                      "f=@Size(5 6)\ng=@Point(7 8)\nh=@Rect(1 2)\ni=@Other(x)\nj=@@a, @@b\nk=@Size(1 2), x\n");
    QTest::newRow("colour") << QByteArray("[s]\nc=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\x12\\x12\\x34\\x34\\x56\\x56\\0\\0)\n");
    QTest::newRow("Latin-1 bytes") << QByteArray("[s]\nname=caf\xe9\n");
    QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbf[s]\nname=caf\xc3\xa9\n");
    QTest::newRow("no newline at end, CR LF") << QByteArray("[s]\r\na=1\r\nb=2");
    QTest::newRow("doubled slashes in the file") << QByteArray("[s]\na\\\\b=1\n");
    QTest::newRow("numbers")
        << QByteArray("[n]\na=42\nb=-7\nc= 12 \t\nd=+5\ne=1234567890\nf=-\ng=0x10\nh=007\ni=99999999999\n"
                      "j=-0\nk=4294967295\nl=1 2\nm=\"5\"\nn=5\r\no=-999999999\np=\nq=\\x35\nr=1.5\ns=-2147483648\n");
    QTest::newRow("keys out of order, blanks around values")
        << QByteArray("[s]\nz=1\na=\t two  words \t\nm=\nk= ,\nb=  \n[a]\nq=1\n[s]\nc=@x\n");
    // Sections read where they lie in the file: values at their ends, numbers among them.
    QTest::newRow("sections back to back")
        << QByteArray("top=1\n[a]\nx=12\n[b]\ny=-7\n\n[c]\nz=\"q\"\n[d]\nw=5");
    QTest::newRow("line continued into a section line") << QByteArray("[s]\na=1\\\n[t]\nb=2\n[u]\nc=3\\");
}

void TestSettingsSnapshot::readsAsQtReads()
{
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("case.ini"));
    writeText(path, text);
    compareWithQt(path);
}

void TestSettingsSnapshot::groupsAndNormalisedKeys()
{
    SettingsSnapshot s;
    QVERIFY(s.loadData("[PROFILE]\ndpi=3\nLedMode\\LED_MODE_0_h=7\n[Other]\nx=1\n"));
    QVERIFY(s.hasGroup(QStringLiteral("PROFILE")));
    QVERIFY(!s.hasGroup(QStringLiteral("PROF")));
    QCOMPARE(s.keyCountInGroup(QStringLiteral("PROFILE")), 2);
    QCOMPARE(s.value(QStringLiteral("/PROFILE//dpi/")).toInt(), 3);
    s.beginGroup(QStringLiteral("PROFILE"));
    QCOMPARE(s.value(QStringLiteral("LedMode/LED_MODE_0_h")).toInt(), 7);
    QCOMPARE(s.value(QStringLiteral("LedMode//LED_MODE_0_h/")).toInt(), 7);
    // Keys in Latin-1, as the profile reader asks, in the group too; odd ones as their strings.
    QCOMPARE(s.intValue(QLatin1String("LedMode/LED_MODE_0_h"), -1), 7);
    QCOMPARE(s.intValue(QLatin1String("/LedMode//LED_MODE_0_h/"), -1), 7);
    QCOMPARE(s.uintValue(QLatin1String("dpi"), 9u), 3u);
    QCOMPARE(s.intValue(QLatin1String("x"), -1), -1);
    QVERIFY(!s.contains(QStringLiteral("x")));
    s.endGroup();
    QVERIFY(s.contains(QStringLiteral("Other/x")));
    // A missing file reads as empty and passes, as the screen lets it pass.
    QTemporaryDir dir;
    QVERIFY(s.load(dir.filePath(QStringLiteral("missing.ini"))));
    QVERIFY(!s.contains(QStringLiteral("Other/x")));
}

void TestSettingsSnapshot::refusesWhatTheScreenRefuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("passes");
    QTest::newRow("colour") << QByteArray("[s]\nc=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\0\\0\\0\\0\\0\\0\\0\\0)\n") << true;
    QTest::newRow("other variant") << QByteArray("[s]\nc=@Variant(\\0\\0\\0\\x10\\0\\0\\0\\0)\n") << false;
    QTest::newRow("date and time") << QByteArray("[s]\nc=@DateTime(\\0\\0)\n") << false;
    QTest::newRow("hidden by an escape") << QByteArray("[s]\nc=\\x40Variant(\\0\\0\\0\\x10)\n") << false;
    QTest::newRow("in a list") << QByteArray("[s]\nc=a, @Variant(\\0\\0\\0\\x10)\n") << false;
    QTest::newRow("in quotes") << QByteArray("[s]\nc=\"@Variant(\\0\\0\\0\\x10)\"\n") << false;
    QTest::newRow("in the top level") << QByteArray("c=@Variant(\\0\\0\\0\\x10)\n[s]\na=1\n") << false;
    QTest::newRow("behind a mark") << QByteArray("\xef\xbb\xbf[s]\nc=@Variant(\\0\\0\\0\\x10)\n") << false;
    QTest::newRow("hue out of range")
        << QByteArray("[s]\nc=@Variant(\\0\\0\\0\\x43\\x2\\xff\\xff\\x9c\\x40\\0\\0\\0\\0\\0\\0)\n") << false;
}

void TestSettingsSnapshot::refusesWhatTheScreenRefuses()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, passes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("case.ini"));
    writeText(path, text);
    QCOMPARE(screenSettingsFile(path), passes);
    SettingsSnapshot s;
    QCOMPARE(s.load(path), passes);
    if (!passes)
        QVERIFY(!s.contains(QStringLiteral("s/a")) && !s.contains(QStringLiteral("s/c")));
}

void TestSettingsSnapshot::configurationLoadsAsBefore_data()
{
    QTest::addColumn<int>("setup");
    QTest::newRow("shipped files") << 0;
    QTest::newRow("every field set") << 1;
    QTest::newRow("hand-edited files") << 2;
}

void TestSettingsSnapshot::configurationLoadsAsBefore()
{
    QFETCH(int, setup);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    if (setup >= 1) {
        ConfigBlock block;
        fillBlock(block);
        saveDeviceSettings(block);
    }
    if (setup == 2) {
        // Values out of range, a missing key, a list, an unsafe macro name and a slot without a
        // file.
        const QString slot = profileFilePath(QStringLiteral("Game;1,=x"));
        QFile f(slot);
        QVERIFY(f.open(QIODevice::Append));
        f.write("[PROFILE]\ndpi=99\nLedMode=\"3\"\npollrate=1, 2\nBUTTON_INFO_3_macroname=../x\n[Extra]\nk=1\n");
        f.close();
        QSettings s(userConfigIniPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Config/Profile5"), QStringLiteral("No file here"));
        s.setValue(QStringLiteral("Config/ProfileID"), 300);
    }
    ConfigBlock before;
    fillBlock(before);  // the names a load falls back to and the spare bytes it keeps
    ConfigBlock fast = before;
    loadDeviceSettings(fast);
    ConfigBlock old = before;
    loadTheOldWay(old);
    QVERIFY(fast == old);
    // Read ahead on a worker thread: the same block. A slot without a file is left to the
    // reader, which gives it the product's defaults.
    ConfigBlock ahead = before;
    {
        const DeviceSettingsPrefetch prefetch(ahead);
        QCOMPARE(DeviceSettingsPrefetch::take(ahead), setup != 2);
        loadDeviceSettings(ahead);
    }
    QVERIFY(ahead == old);
    if (setup == 1) {
        ConfigBlock saved;
        fillBlock(saved);
        QVERIFY(fast == saved);
    }
}

void TestSettingsSnapshot::readAheadFollowsChanges()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    ConfigBlock saved;
    fillBlock(saved);
    saveDeviceSettings(saved);
    ConfigBlock before;
    fillBlock(before);
    before.profiles[2].spare = 0x5a;  // kept from the block, not from the file
    const auto loaded = [&before] {
        ConfigBlock block = before;
        loadDeviceSettings(block);
        return block;
    };

    // Nothing changed: taken once, and equal to what the files give.
    {
        const DeviceSettingsPrefetch prefetch(before);
        ConfigBlock block = before;
        QVERIFY(DeviceSettingsPrefetch::take(block));
        QVERIFY(block == loaded());
        ConfigBlock again = before;
        QVERIFY(!DeviceSettingsPrefetch::take(again));
    }
    // The block changed since: not taken.
    {
        const DeviceSettingsPrefetch prefetch(before);
        ConfigBlock block = before;
        block.slotNames[1] = QStringLiteral("Other fallback");
        QVERIFY(!DeviceSettingsPrefetch::take(block));
    }
    // A slot file or Config.ini changed while or after the worker read it: the block holds what
    // the files hold now.
    {
        const DeviceSettingsPrefetch prefetch(before);
        ProfileRecord changed = saved.profiles[3];
        changed.dpi = 3;
        changed.ProfileName = QStringLiteral("changed");
        QVERIFY(writeProfileFile(changed, saved.slotNames[3]));
        ConfigBlock block = before;
        loadDeviceSettings(block);
        QCOMPARE(block.profiles[3].ProfileName, QStringLiteral("changed"));
        QVERIFY(block == loaded());
    }
    {
        const DeviceSettingsPrefetch prefetch(before);
        {
            QSettings s(userConfigIniPath(), QSettings::IniFormat);
            s.setValue(QStringLiteral("Config/ProfileID"), 4);
        }
        ConfigBlock block = before;
        loadDeviceSettings(block);
        QCOMPARE(int(block.ProfileID), 4);
        QVERIFY(block == loaded());
    }
    // Gone, it leaves nothing to take.
    ConfigBlock block = before;
    QVERIFY(!DeviceSettingsPrefetch::take(block));
}

void TestSettingsSnapshot::templateIsRewrittenOnlyWhenItDiffers()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    const QString path = profileDirPath() + QStringLiteral("DefaultProfile.prof");
    writeDefaultProfileFile();
    const QByteArray written = readFileBytes(path);
    ProfileRecord expected;
    makeDefaultProfile(expected);

    // Holding exactly the default profile (and another group): left as it is.
    writeText(path, written + "\n[Mine]\nkeep=1\n");
    const QByteArray withOther = readFileBytes(path);
    writeDefaultProfileFile();
    QCOMPARE(readFileBytes(path), withOther);

    // One value, one key too many or a key under the group's own name differs: rewritten, and
    // the other group stays.
    const QList<QByteArray> edits = {"[PROFILE]\ndpi=5\n", "[PROFILE]\nstale=1\n", "[General]\nPROFILE=1\n"};
    for (const QByteArray& edit : edits) {
        writeText(path, withOther + edit);
        writeDefaultProfileFile();
        QSettings s(path, QSettings::IniFormat);
        QVERIFY(!s.contains(QStringLiteral("PROFILE/stale")));
        QVERIFY(!s.contains(QStringLiteral("PROFILE")));
        QCOMPARE(s.value(QStringLiteral("Mine/keep")).toInt(), 1);
        ProfileRecord r;
        QVERIFY(readProfile(r, path));
        QVERIFY(r == expected);
    }
}

void TestSettingsSnapshot::shippedKeysFollowTheFile()
{
    TestEnv env;
    const QString path = shippedConfigIniPath();
    const auto check = [&path] {
        QSettings s(path, QSettings::IniFormat);
        QCOMPARE(readConfigModel(), s.value(QStringLiteral("Config/Model")).toString());
        QCOMPARE(readBatteryFullLevel(), s.value(QStringLiteral("Config/BatteryFull"), 4200).toInt());
        QCOMPARE(readModelListName(), s.value(QStringLiteral("Mouse_List/0")).toString());
        LanguageList list;
        readLanguageList(list);
        QCOMPARE(list.count, qBound(0, s.value(QStringLiteral("FONT_LIST/LANGNUM")).toInt(), kMaxLanguages));
        QCOMPARE(list.names[0], s.value(QStringLiteral("FONT_LIST/LangName_0")).toString());
        QCOMPARE(readConfiguredFontFamily(), s.value(QStringLiteral("FONT_LIST/FONT_0")).toString());
    };
    check();
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("Config/Model"), QStringLiteral("Other model"));
        s.setValue(QStringLiteral("Config/BatteryFull"), 3999);
        s.setValue(QStringLiteral("FONT_LIST/FONT_0"), QStringLiteral("Some Font"));
    }
    check();
    QCOMPARE(readConfigModel(), QStringLiteral("Other model"));
    // Edited in place: read afresh.
    QByteArray text = readFileBytes(path);
    text.replace("3999", "4001");
    text.append("; edited\n");
    writeText(path, text);
    QCOMPARE(readBatteryFullLevel(), 4001);
    QFile::remove(path);
    QCOMPARE(readBatteryFullLevel(), 4200);
    QCOMPARE(readConfigModel(), QString());
}

// A settings file of the program's own folders with 100,000 more groups of one key each (1.4 MB,
// within the size a settings file may have) still reads as it did, and the reads a start makes
// take the same processor time as for any file of that size: far below what reading it again for
// every group would take (some minutes here). Config.ini, a slot file and LangConfig.ini in turn.
void TestSettingsSnapshot::manySmallGroupsReadInBoundedTime()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    writeLanguageId(1);
    ConfigBlock plain;
    loadDeviceSettings(plain);
    const QString product = readCurrentProductName();
    const QByteArray groups = "\n" + manySmallGroups(100000);

    for (const QString& file : {QStringLiteral("Config.ini"), QStringLiteral("Profile/Profile 1.prof"),
                                QStringLiteral("LangConfig.ini")}) {
        const QString path = configDirPath() + QLatin1Char('/') + file;
        const QByteArray before = readFileBytes(path);
        writeText(path, before + groups);
        QVERIFY(QFileInfo(path).size() <= kMaxScreenedFileSize);

        const qint64 start = threadProcessorMs();
        ConfigBlock read;
        loadDeviceSettings(read);
        QCOMPARE(readCurrentProductName(), product);
        QCOMPARE(readLanguageId(), 1);
        const qint64 spent = threadProcessorMs() - start;
        QVERIFY2(read == plain, qPrintable(file));
        QVERIFY2(spent < 20000, qPrintable(QStringLiteral("%1: %2 ms").arg(file).arg(spent)));
        writeText(path, before);
    }
}

// A long section name over every line of a file would be kept once per key: far more than the
// file's size. No file the program writes looks like that; it is refused.
void TestSettingsSnapshot::longGroupNameOnManyLinesRefused()
{
    const QByteArray name(100000, 'n');
    QByteArray text = "[" + name + "]\n";
    text.reserve(2100000);
    for (int i = 0; text.size() < 2000000; ++i)
        text += "k" + QByteArray::number(i) + "=1\n";
    SettingsSnapshot s;
    QVERIFY(!s.loadData(text));
    QVERIFY(!s.contains(QString::fromLatin1(name) + QStringLiteral("/k1")));
    // The same name over a few lines is read.
    QVERIFY(s.loadData("[" + name + "]\nk1=1\nk2=2\n"));
    QCOMPARE(s.intValue(QString::fromLatin1(name) + QStringLiteral("/k2"), 0), 2);
}

QTEST_GUILESS_MAIN(TestSettingsSnapshot)
#include "tst_settingssnapshot.moc"
