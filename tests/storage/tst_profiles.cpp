/*
 * Exercises profile files end to end, first single records through readProfile and writeProfile
 * and their slot-name forms, then whole ConfigBlocks through saveDeviceSettings and
 * loadDeviceSettings with Config.ini and five slot files. The helpers at the top build the
 * expected default profile, store slot names straight into Config.ini and map a key name to the
 * field it fills. Most tests set up files by hand, run a load or save, then check the values and,
 * through treeOf, that no file appears beyond the expected set. Hostile input covers out-of-range
 * numbers, path-like or repeated names, symbolic links, FIFOs, damaged files and failing writes.
 */
#include "storage/changes.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "storagefixtures.h"
#include "support/failingwrites.h"
#include "support/fifoopenwatch.h"
#include "support/testenv.h"

#include <QFile>
#include <QTextCodec>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// Built under the current TestEnv, so it must be called after the environment exists, and its
// result depends on the description that environment provides.
ProfileRecord defaultProfile()
{
    ProfileRecord r;
    makeDefaultProfile(r);
    return r;
}

// Stores the five slot names in Config.ini; "<missing>" leaves the key out.
void storeSlotNames(const QStringList& names)
{
    // names.value(i) gives an empty string past the end of the list, so a short list stores empty
    // names; the keys run from Profile1 to Profile5.
    QSettings s(userConfigIniPath(), QSettings::IniFormat);
    for (int i = 0; i < kSlotCount; ++i) {
        if (names.value(i) == QLatin1String("<missing>"))
            s.remove(QStringLiteral("Config/Profile%1").arg(i + 1));
        else
            s.setValue(QStringLiteral("Config/Profile%1").arg(i + 1), names.value(i));
    }
}

// Turns the fixed slotNames array into a list so a whole set of names compares in one QCOMPARE.
QStringList namesOf(const ConfigBlock& b)
{
    QStringList out;
    for (const QString& n : b.slotNames)
        out << n;
    return out;
}

// Returns the named field widened to int; any other key gives -12345, which numbersFromText takes
// as the row that checks LedMoveOFF and LedSleepTime instead.
int fieldOf(const ProfileRecord& r, const QString& key)
{
    if (key == QLatin1String("pollrate"))
        return r.pollrate;
    if (key == QLatin1String("dpi"))
        return r.dpi;
    if (key == QLatin1String("LedMode"))
        return r.LedMode;
    if (key == QLatin1String("LedMoveOFF"))
        return r.LedMoveOFF;
    if (key == QLatin1String("scrollspeed"))
        return r.scrollspeed;
    if (key == QLatin1String("DPI_INFO_2_used"))
        return r.dpiStages[2].used;
    if (key == QLatin1String("BUTTON_INFO_0_KeyNumber"))
        return r.buttons[0].KeyNumber;
    if (key == QLatin1String("BUTTON_INFO_0_Res2"))
        return r.buttons[0].Res2;
    return -12345;
}

} // namespace

class TestProfiles : public QObject {
    Q_OBJECT
private slots:
    void profileRoundTrip();
    void missingFileReadsDefaults();
    void numbersFromText_data();
    void numbersFromText();
    void writeKeepsOtherGroups();
    void configRoundTripAllSlots();
    void symlinkedConfigIniIsKept();
    void loadRepairsSlotNames_data();
    void loadRepairsSlotNames();
    void missingSlotFileLoadsDefaultProfile();
    void saveNeverSharesAFile();
    void slotNeverTakesTheTemplateFile();
    void slotNamesAreComparedAsFileNames();
    void hostileProfileIsRepaired();
    void hostileConfigStaysInside();
    void symlinksAreNotFollowed_data();
    void symlinksAreNotFollowed();
    void unsafeSlotFilesLoadTheDefaultProfile();
    void saveNamesTheFilesItCouldNotWrite_data();
    void saveNamesTheFilesItCouldNotWrite();
    void refusedSlotFileIsSetAsideAndWrittenAfresh_data();
    void refusedSlotFileIsSetAsideAndWrittenAfresh();
    void defaultProfileFileReplacesOldKeys();
    void shippedSlotFiles();
};

// A filled record is written by slot-file name and read back by the same name, and equality covers
// every field.
void TestProfiles::profileRoundTrip()
{
    TestEnv env;
    ProfileRecord written;
    fillProfile(written, 3);
    QVERIFY(writeProfileFile(written, QStringLiteral("Round trip")));

    ProfileRecord read;
    QVERIFY(readProfileFile(read, QStringLiteral("Round trip")));
    QVERIFY(read == written);

    // The file is "<name>.prof" directly under profileDirPath().
    QSettings s(profileDirPath() + QStringLiteral("Round trip.prof"), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("PROFILE"));
    // The pinned key count of the PROFILE group catches any key added to or dropped from the
    // written format.
    QCOMPARE(s.allKeys().size(), 8453);
}

void TestProfiles::missingFileReadsDefaults()
{
    TestEnv env;
    ProfileRecord r;
    fillProfile(r, 2);
    // An absent file reads successfully and replaces everything filled before, leaving a
    // default-constructed record except LedMoveOFF 255 and LedSleepTime 1.
    QVERIFY(readProfileFile(r, QStringLiteral("absent")));
    ProfileRecord expected;
    expected.LedMoveOFF = 255;
    expected.LedSleepTime = 1;
    QVERIFY(r == expected);
    // Reading must not create the file.
    QVERIFY(!QFile::exists(profileDirPath() + QStringLiteral("absent.prof")));
}

void TestProfiles::numbersFromText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("expected");
    // Numbers keep their low 8 bits, 300 - 256 = 44 and -1 reads as 255, and text that is no
    // number reads as 0.
    QTest::newRow("300 keeps the low 8 bits") << "pollrate" << "300" << 0 << 44;
    QTest::newRow("-1 reads as 255") << "scrollspeed" << "-1" << 0 << 255;
    QTest::newRow("text reads as 0") << "DPI_INFO_2_used" << "abc" << 0 << 0;
    QTest::newRow("Res2 300") << "BUTTON_INFO_0_Res2" << "300" << 0 << 44;
    // The key "unrelated" leaves LedMoveOFF and LedSleepTime absent; fieldOf returns -12345 for
    // it, so the check falls to their defaults 255 and 1.
    QTest::newRow("missing LedMoveOFF") << "unrelated" << "1" << 0 << -12345;
    // dpi accepts 0 to 7 and LedMode 0 to 13, and anything outside, negatives included, becomes 0.
    QTest::newRow("dpi 8 is out of range") << "dpi" << "8" << 0 << 0;
    QTest::newRow("dpi 7") << "dpi" << "7" << 0 << 7;
    QTest::newRow("dpi -1") << "dpi" << "-1" << 0 << 0;
    QTest::newRow("LedMode 13") << "LedMode" << "13" << 0 << 13;
    QTest::newRow("LedMode 14") << "LedMode" << "14" << 0 << 0;
    // KeyNumber's range depends on the button's Fun: macro and gun-file counts are capped at 63
    // with negatives read as 0, a fire delay is held within 1 to 255, and another code such as 7
    // keeps 1000 as written.
    QTest::newRow("macro count 1000") << "BUTTON_INFO_0_KeyNumber" << "1000" << kFunMacro << 63;
    QTest::newRow("macro count -4") << "BUTTON_INFO_0_KeyNumber" << "-4" << kFunMacro << 0;
    QTest::newRow("gun file count 64") << "BUTTON_INFO_0_KeyNumber" << "64" << kFunGunFile << 63;
    QTest::newRow("fire delay 0") << "BUTTON_INFO_0_KeyNumber" << "0" << kFunFireKey << 1;
    QTest::newRow("fire delay 300") << "BUTTON_INFO_0_KeyNumber" << "300" << kFunFireKey << 255;
    QTest::newRow("fire delay huge") << "BUTTON_INFO_0_KeyNumber" << "99999999999" << kFunFireKey << 255;
    QTest::newRow("other code keeps its count") << "BUTTON_INFO_0_KeyNumber" << "1000" << 7 << 1000;
}

void TestProfiles::numbersFromText()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, fun);
    QFETCH(int, expected);
    TestEnv env(TestEnv::Empty);
    const QString path = profileDirPath() + QStringLiteral("numbers.prof");
    {
        QSettings s(path, QSettings::IniFormat);
        // The value is stored as a string, so each row tests the reader's own conversion from
        // text.
        s.setValue(QStringLiteral("PROFILE/") + key, text);
        // Fun is written in every row because the KeyNumber bounds depend on it.
        s.setValue(QStringLiteral("PROFILE/BUTTON_INFO_0_Fun"), fun);
    }
    ProfileRecord r;
    QVERIFY(readProfile(r, path));
    if (expected == -12345) {
        QCOMPARE(int(r.LedMoveOFF), 255);
        QCOMPARE(int(r.LedSleepTime), 1);
    } else {
        QCOMPARE(fieldOf(r, key), expected);
    }
}

void TestProfiles::writeKeepsOtherGroups()
{
    TestEnv env;
    const QString path = profileDirPath() + QStringLiteral("stamped.prof");
    // The file is stamped with a mouse name before writeProfile, and the stamp must survive, so
    // writing a profile leaves other groups alone.
    writeMouseName(QStringLiteral("VELDRAKE2"), path);
    ProfileRecord r;
    fillProfile(r, 1);
    QVERIFY(writeProfile(r, path));
    QCOMPARE(readMouseName(path), QStringLiteral("VELDRAKE2"));
}

void TestProfiles::configRoundTripAllSlots()
{
    TestEnv env;
    ConfigBlock saved;
    fillBlock(saved);
    saveDeviceSettings(saved);

    ConfigBlock loaded;
    loadDeviceSettings(loaded);
    // Names and then each slot are compared on their own so a failure names the slot; the
    // comparison of whole blocks then covers the remaining fields.
    QCOMPARE(namesOf(loaded), namesOf(saved));
    for (int i = 0; i < kSlotCount; ++i)
        QVERIFY2(loaded.profiles[i] == saved.profiles[i], qPrintable(QStringLiteral("slot %1").arg(i + 1)));
    QVERIFY(loaded == saved);

    // An edit of a slot other than the first survives the next save and load.
    saved.profiles[4].buttons[7].Fun = 55;
    saved.profiles[2].leds[5].RGB = QColor(1, 2, 3);
    // This second save rewrites files that already exist, unlike the first.
    saveDeviceSettings(saved);
    loadDeviceSettings(loaded);
    QVERIFY(loaded == saved);
}

// A Config.ini kept elsewhere and linked in (as dotfile managers do) is the user's own file:
// applies must reach it like a plain one.
void TestProfiles::symlinkedConfigIniIsKept()
{
    TestEnv env;
    QDir().mkpath(configDirPath());
    const QString target = env.userConfigHome() + "/dotfiles-Config.ini";
    // The link target starts with its own ProfileID 2, so the value read from it at the end shows
    // the save reached the target.
    writeText(target, "[Config]\nProfileID=2\n");
    QVERIFY(QFile::link(target, configDirPath() + "/Config.ini"));

    ConfigBlock saved;
    fillBlock(saved);
    saveDeviceSettings(saved);
    ConfigBlock loaded;
    loadDeviceSettings(loaded);
    QVERIFY(loaded == saved);
    // The save must leave the link in place rather than replace it with a regular file.
    QVERIFY(QFileInfo(configDirPath() + "/Config.ini").isSymLink());
    QCOMPARE(QSettings(target, QSettings::IniFormat).value("Config/ProfileID").toInt(), int(saved.ProfileID));
}

void TestProfiles::loadRepairsSlotNames_data()
{
    // stored goes into Config.ini and receiving is what the block holds before the load; an empty,
    // missing or unusable name takes the block's own name when that is usable and free, otherwise
    // the first Profile N no slot uses, and a repeated name keeps only its first slot.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("receiving");
    QTest::addColumn<QStringList>("expected");
    const QStringList builtIn{"Profile 1", "Profile 2", "Profile 3", "Profile 4", "Profile 5"};
    const QStringList receiving{"R1", "R2", "R3", "R4", "R5"};
    const QString longName(101, QLatin1Char('n'));
    QTest::newRow("empty names") << QStringList{"", "", "", "", ""} << receiving << builtIn;
    QTest::newRow("missing keys") << QStringList{"<missing>", "<missing>", "<missing>", "<missing>", "<missing>"} << receiving << builtIn;
    QTest::newRow("path names take the block's own")
        << QStringList{"../evil", "a/b", "..", ".", longName} << receiving << receiving;
    QTest::newRow("path names on a fresh block")
        << QStringList{"../evil", "/tmp/abs", "a\\b", "x\ty", longName} << QStringList{"", "", "", "", ""} << builtIn;
    QTest::newRow("repeated names")
        << QStringList{"A", "A", "B", "A", "C"} << receiving << QStringList{"A", "R2", "B", "R4", "C"};
    // Slot 2 repeats A and its own name A is taken as well, so it takes the first free built-in
    // name, Profile 1.
    QTest::newRow("repeated, own name taken too")
        << QStringList{"A", "A", "B", "C", "D"} << QStringList{"X", "A", "Y", "Z", "W"}
        << QStringList{"A", "Profile 1", "B", "C", "D"};
    // Profile 1 and Profile 2 belong to later slots, so the replacement for ../x moves on to
    // Profile 3.
    QTest::newRow("replacement avoids later names")
        << QStringList{"../x", "Profile 1", "Profile 2", "B", "C"} << QStringList{"", "", "", "", ""}
        << QStringList{"Profile 3", "Profile 1", "Profile 2", "B", "C"};
    // A lone surrogate has no valid encoding, so such names are refused like path names.
    QTest::newRow("lone surrogates take the block's own")
        << QStringList{QStringLiteral("a") + QChar(0xD800), QStringLiteral("a") + QChar(0xDC00), "B", "C", "D"}
        << receiving << QStringList{"R1", "R2", "B", "C", "D"};
    // Colons, wildcards, non-Latin text, a leading dot and exactly 100 characters are all kept as
    // written.
    QTest::newRow("valid unusual names stay")
        << QStringList{"a:b", "*?", "\u4e2d", ".hidden", QString(100, QLatin1Char('n'))} << receiving
        << QStringList{"a:b", "*?", "\u4e2d", ".hidden", QString(100, QLatin1Char('n'))};
}

void TestProfiles::loadRepairsSlotNames()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, receiving);
    QFETCH(QStringList, expected);
    TestEnv env(TestEnv::Empty);
    storeSlotNames(stored);
    // The user folder is recorded before loading so the end can show that loading created nothing.
    const QSet<QString> before = treeOf(env.userConfigHome());

    ConfigBlock block;
    for (int i = 0; i < kSlotCount; ++i)
        block.slotNames[i] = receiving.value(i);
    loadDeviceSettings(block);
    QCOMPARE(namesOf(block), expected);
    for (const ProfileRecord& p : block.profiles)
        QVERIFY(p == defaultProfile()); // no slot file exists
    QCOMPARE(treeOf(env.userConfigHome()), before); // loading creates nothing
}

void TestProfiles::missingSlotFileLoadsDefaultProfile()
{
    TestEnv env;
    storeSlotNames({"One", "Two", "Three", "Four", "Five"});
    ProfileRecord two;
    fillProfile(two, 2);
    QVERIFY(writeProfileFile(two, QStringLiteral("Two")));
    // A DPI stage reported for a slot that has no file yet creates none.
    writeProfileDpiIndex(QStringLiteral("Three"), 5);
    QVERIFY(!QFile::exists(profileDirPath() + QStringLiteral("Three.prof")));

    // Only slot 2 has a file, so the other four, Three included, load the default.
    ConfigBlock block;
    loadDeviceSettings(block);
    QVERIFY(block.profiles[1] == two);
    for (int i : {0, 2, 3, 4})
        QVERIFY(block.profiles[i] == defaultProfile());
    QCOMPARE(block.profiles[0].buttons[0].Fun, 1); // the default profile keeps its click
}

void TestProfiles::slotNeverTakesTheTemplateFile()
{
    TestEnv env;
    ConfigBlock block;
    fillBlock(block);
    // A slot named DefaultProfile would share the template file that writeDefaultProfileFile
    // rewrites; after that rewrite slot 2's profile must survive and the slot must carry another
    // name.
    block.slotNames[1] = QStringLiteral("DefaultProfile");
    saveDeviceSettings(block);
    writeDefaultProfileFile(); // as every start of the main window does

    ConfigBlock loaded;
    loadDeviceSettings(loaded);
    QVERIFY(loaded.profiles[1] == block.profiles[1]);
    QVERIFY(loaded.slotNames[1] != QLatin1String("DefaultProfile"));
}

void TestProfiles::saveNeverSharesAFile()
{
    TestEnv env;
    ConfigBlock block;
    fillBlock(block);
    // Three slots named Same, one path and one empty name: the save keeps the first Same and gives
    // each other slot its own built-in name, so slots 2 to 5 become Profile 2 to Profile 5.
    const QString names[kSlotCount] = {"Same", "Same", "../up", "", "Same"};
    for (int i = 0; i < kSlotCount; ++i)
        block.slotNames[i] = names[i];
    saveDeviceSettings(block);

    const QStringList expected{"Same", "Profile 2", "Profile 3", "Profile 4", "Profile 5"};
    QSettings ini(userConfigIniPath(), QSettings::IniFormat);
    for (int i = 0; i < kSlotCount; ++i)
        QCOMPARE(ini.value(QStringLiteral("Config/Profile%1").arg(i + 1)).toString(), expected.at(i));

    QSet<QString> files;
    for (const QString& n : expected)
        files << QStringLiteral("mousecfg/Configs/Profile/%1.prof").arg(n);
    // The tree must hold exactly these four folders and files plus the five slot files, so no
    // extra file appears.
    files << "mousecfg" << "mousecfg/Configs" << "mousecfg/Configs/Profile" << "mousecfg/Configs/Config.ini";
    QCOMPARE(treeOf(env.userConfigHome()), files);

    ConfigBlock loaded;
    loadDeviceSettings(loaded);
    QCOMPARE(namesOf(loaded), expected);
    for (int i = 0; i < kSlotCount; ++i)
        QVERIFY(loaded.profiles[i] == block.profiles[i]);
}

void TestProfiles::slotNamesAreComparedAsFileNames()
{
    // Under a locale whose encoding has no "\u4e2d", "a\u4e2d" and "a?" name one file.
    TestEnv env;
    QTextCodec* const before = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    ConfigBlock block;
    fillBlock(block);
    const QString names[kSlotCount] = {QStringLiteral("a\u4e2d"), QStringLiteral("a?"), QStringLiteral("b\u00e4"),
                                       QStringLiteral("b\u00e4"), QStringLiteral("c")};
    for (int i = 0; i < kSlotCount; ++i)
        block.slotNames[i] = names[i];
    saveDeviceSettings(block);
    ConfigBlock loaded;
    loadDeviceSettings(loaded);
    const QStringList files = QDir(profileDirPath()).entryList({QStringLiteral("*.prof")}, QDir::Files);
    // The codec is restored before any check, because a failing QCOMPARE returns at once and would
    // leave Latin-1 in place for later tests.
    QTextCodec::setCodecForLocale(before);

    QCOMPARE(namesOf(loaded), (QStringList{"a\u4e2d", "Profile 2", "b\u00e4", "Profile 4", "c"}));
    for (int i = 0; i < kSlotCount; ++i)
        QVERIFY(loaded.profiles[i] == block.profiles[i]);
    QCOMPARE(files.size(), kSlotCount);
}

void TestProfiles::hostileProfileIsRepaired()
{
    TestEnv env;
    const QByteArray longName(300, 'x');
    // Slot 1's file holds out-of-range numbers, path-like and 300-character macro names, indexes
    // beyond the arrays and an unparsable colour.
    writeText(profileDirPath() + QStringLiteral("Profile 1.prof"),
              "[PROFILE]\n"
              "dpi=-1\n"
              "LedMode=99\n"
              "pollrate=300\n"
              "BUTTON_INFO_0_Fun=200\n"
              "BUTTON_INFO_0_KeyNumber=1000\n"
              "BUTTON_INFO_0_macroname=../../../x\n"
              "BUTTON_INFO_1_Fun=510\n"
              "BUTTON_INFO_1_KeyNumber=-7\n"
              "BUTTON_INFO_1_macroname=" + longName + "\n"
              "BUTTON_INFO_2_Fun=12\n"
              "BUTTON_INFO_2_KeyNumber=99999999999\n"
              "BUTTON_INFO_3_Fun=200\n"
              "BUTTON_INFO_3_macroname=ok name\n"
              "BUTTON_INFO_4_macroname=/etc/passwd\n"
              "BUTTON_INFO_4_KeyInfo_99_map=7\n"
              "BUTTON_INFO_99_Fun=7\n"
              "LedMode\\LED_MODE_0_RGB=255,0,0\n"
              "LedMode\\LED_MODE_1_RGB=#00ff00\n"
              "LedMode\\LED_MODE_20_RGB=#00ff00\n");
    storeSlotNames({"Profile 1", "Profile 2", "Profile 3", "Profile 4", "Profile 5"});
    {
        QSettings s(userConfigIniPath(), QSettings::IniFormat);
        // A negative active slot is stored as well, and it loads as 0.
        s.setValue(QStringLiteral("Config/ProfileID"), -1);
    }

    ConfigBlock block;
    loadDeviceSettings(block);
    QCOMPARE(int(block.ProfileID), 0);
    const ProfileRecord& p = block.profiles[0];
    // dpi -1 and LedMode 99 become 0, pollrate 300 keeps 44, and the three KeyNumbers come to 63,
    // 0 and 255.
    QCOMPARE(int(p.dpi), 0);
    QCOMPARE(int(p.LedMode), 0);
    QCOMPARE(int(p.pollrate), 44);
    QCOMPARE(p.buttons[0].KeyNumber, 63);
    // Path-like and over-long macro names are emptied while "ok name" stays, and "255,0,0" gives
    // an invalid colour beside a valid "#00ff00".
    QCOMPARE(p.buttons[0].macroname, QString());
    QCOMPARE(p.buttons[1].KeyNumber, 0);
    QCOMPARE(p.buttons[1].macroname, QString());
    QCOMPARE(p.buttons[2].KeyNumber, 255);
    QCOMPARE(p.buttons[3].macroname, QStringLiteral("ok name"));
    QCOMPARE(p.buttons[4].macroname, QString());
    QVERIFY(!p.leds[0].RGB.isValid());
    QCOMPARE(p.leds[1].RGB, QColor(0, 255, 0));

    // Using the repaired block writes only inside the program's folders.
    ConfigBlock other = block;
    other.profiles[0].buttons[3].Fun = 1;
    saveDeviceSettings(block);
    compareDeviceSettings(block, other);
    compareDeviceSettings(block, block);
    // Whatever the save and the comparisons wrote must lie under mousecfg/Configs, inside
    // Config.ini or the Profile folder.
    for (const QString& f : treeOf(env.userConfigHome()))
        QVERIFY2(f == "mousecfg" || f.startsWith("mousecfg/Configs"), qPrintable(f));
    for (const QString& f : treeOf(env.userConfigHome() + "/mousecfg/Configs"))
        QVERIFY2(f == "Config.ini" || f == "Profile" || f.startsWith("Profile/"), qPrintable(f));
}

void TestProfiles::hostileConfigStaysInside()
{
    TestEnv env;
    // The application folder is recorded so the end can show it was not written.
    const QSet<QString> appBefore = treeOf(env.appDir());
    {
        QSettings s(userConfigIniPath(), QSettings::IniFormat);
        // Only Config.ini carries hostile values here: an active slot beyond the five, a huge lift
        // value and five unusable slot names.
        s.setValue(QStringLiteral("Config/ProfileID"), 300);
        s.setValue(QStringLiteral("Config/LiftHigh"), 999999);
        s.setValue(QStringLiteral("Config/Profile1"), QStringLiteral("../../outside"));
        s.setValue(QStringLiteral("Config/Profile2"), QStringLiteral("/tmp/absolute"));
        s.setValue(QStringLiteral("Config/Profile3"), QString(5000, QLatin1Char('L')));
        s.setValue(QStringLiteral("Config/Profile4"), QStringLiteral(".."));
        s.setValue(QStringLiteral("Config/Profile5"), QStringLiteral("..\\..\\win"));
    }
    ConfigBlock block;
    loadDeviceSettings(block);
    // The block loads active slot 0 and all built-in names.
    QCOMPARE(int(block.ProfileID), 0);
    QCOMPARE(namesOf(block), (QStringList{"Profile 1", "Profile 2", "Profile 3", "Profile 4", "Profile 5"}));
    saveDeviceSettings(block);

    QSet<QString> expected{"mousecfg", "mousecfg/Configs", "mousecfg/Configs/Profile", "mousecfg/Configs/Config.ini"};
    for (int i = 1; i <= kSlotCount; ++i)
        expected << QStringLiteral("mousecfg/Configs/Profile/Profile %1.prof").arg(i);
    // The save that follows creates exactly the five built-in slot files, and nothing lands
    // outside.
    QCOMPARE(treeOf(env.userConfigHome()), expected);
    QCOMPARE(treeOf(env.appDir()), appBefore);
}

void TestProfiles::symlinksAreNotFollowed_data()
{
    QTest::addColumn<bool>("linkDirectory");
    QTest::newRow("slot file is a link") << false;
    QTest::newRow("profile directory is a link") << true;
}

void TestProfiles::symlinksAreNotFollowed()
{
    // The rows put the link either at the slot file or at the profile folder itself; neither link
    // may be read or written through.
    QFETCH(bool, linkDirectory);
    TestEnv env;
    QTemporaryDir outside;
    ProfileRecord foreign;
    fillProfile(foreign, 4);
    const QString outsideFile = outside.path() + QStringLiteral("/Profile 1.prof");
    QVERIFY(writeProfile(foreign, outsideFile));
    // The outside bytes are kept to compare after every step.
    const QByteArray outsideBytes = readFileBytes(outsideFile);

    storeSlotNames({"Profile 1", "Profile 2", "Profile 3", "Profile 4", "Profile 5"});
    QString dir = profileDirPath();
    // profileDirPath() ends in a separator, which is chopped so the link is made at the folder
    // path itself.
    dir.chop(1);
    if (linkDirectory) {
        QVERIFY(QFile::link(outside.path(), dir));
    } else {
        QDir().mkpath(dir);
        QVERIFY(QFile::link(outsideFile, profileDirPath() + QStringLiteral("Profile 1.prof")));
    }

    // Reading through the link fails, and the load gives slot 1 the default profile.
    ProfileRecord viaLink;
    QVERIFY(!readProfileFile(viaLink, QStringLiteral("Profile 1")));
    ConfigBlock block;
    loadDeviceSettings(block);
    QVERIFY(block.profiles[0] == defaultProfile());
    // Reporting a DPI stage for that slot must not touch the outside file.
    writeProfileDpiIndex(QStringLiteral("Profile 1"), 2);
    QCOMPARE(readFileBytes(outsideFile), outsideBytes);

    // Writing goes into the program's own folder only: a linked folder is not written (and the
    // save says so), a linked slot file is set aside as a link and written afresh.
    QCOMPARE(writeProfileFile(foreign, QStringLiteral("Profile 1")), !linkDirectory);
    // Built-in names point every slot at the folder the link affects.
    fillBlock(block);
    for (int i = 0; i < kSlotCount; ++i)
        block.slotNames[i] = defaultSlotName(i);
    // With the folder linked, all five slot files are reported unwritten, Profile 1 first.
    const QStringList unwritten = saveDeviceSettings(block);
    if (linkDirectory) {
        QCOMPARE(unwritten.size(), kSlotCount);
        QCOMPARE(unwritten.first(), profileDirPath() + QStringLiteral("Profile 1.prof"));
    } else {
        QVERIFY(unwritten.isEmpty());
        // With only the file linked, the save puts a regular file holding the slot's profile in
        // place of the link.
        QVERIFY(!QFileInfo(profileDirPath() + QStringLiteral("Profile 1.prof")).isSymLink());
        QVERIFY(readProfileFile(viaLink, QStringLiteral("Profile 1")));
        QVERIFY(viaLink == block.profiles[0]);
    }
    writeProfileDpiIndex(QStringLiteral("Profile 1"), 2);
    QCOMPARE(readFileBytes(outsideFile), outsideBytes);
    // The outside folder still holds only the file placed there.
    QCOMPARE(treeOf(outside.path()), QSet<QString>{QStringLiteral("Profile 1.prof")});
}

void TestProfiles::unsafeSlotFilesLoadTheDefaultProfile()
{
    TestEnv env;
    storeSlotNames({"Profile 1", "Profile 2", "Profile 3", "Profile 4", "Profile 5"});
    // A list value whose stream form claims two billion elements.
    const QByteArray hostile = "[PROFILE]\npollrate=4\nProfileName=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n";
    writeText(profileDirPath() + QStringLiteral("Profile 2.prof"), hostile);
    // The same value behind a byte-order mark, which Qt's reader drops after the leading one.
    writeText(profileDirPath() + QStringLiteral("Profile 1.prof"),
              "\xef\xbb\xbf[PROFILE]\npollrate=4\nProfileName=\xef\xbb\xbf@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
    // A profile export of a slot that had no file leaves one holding the stamp alone.
    writeMouseName(QStringLiteral("VELDRAKE2"), profileDirPath() + QStringLiteral("Profile 3.prof"));
    // An empty file and one of 5 MiB of newlines are also among the cases that load as the
    // default.
    writeText(profileDirPath() + QStringLiteral("Profile 4.prof"), QByteArray());
    writeText(profileDirPath() + QStringLiteral("Profile 5.prof"), QByteArray(5 * 1024 * 1024, '\n'));

    ConfigBlock block;
    loadDeviceSettings(block);
    for (int i = 0; i < kSlotCount; ++i)
        QVERIFY2(block.profiles[i] == defaultProfile(), qPrintable(QString::number(i)));
    ProfileRecord direct;
    // Reading the two hostile files directly fails rather than returning defaults.
    QVERIFY(!readProfileFile(direct, QStringLiteral("Profile 2")));
    QVERIFY(!readProfileFile(direct, QStringLiteral("Profile 1")));

    // The next save replaces the damaged files.
    fillBlock(block);
    for (int i = 0; i < kSlotCount; ++i)
        block.slotNames[i] = defaultSlotName(i);
    saveDeviceSettings(block);
    ConfigBlock loaded;
    loadDeviceSettings(loaded);
    // After the save the load matches the block, so each damaged file was replaced.
    QVERIFY(loaded == block);
}

void TestProfiles::saveNamesTheFilesItCouldNotWrite_data()
{
    // failure picks the kind of failing write that whileWritesFail sets up, and configWritten says
    // whether Config.ini is still expected to be written.
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("configWritten");
    // Nothing fits: Config.ini and every slot file fail.
    QTest::newRow("full disk") << int(DiskFull) << false;
    // Room for Config.ini, not for a profile of some 200 kB.
    QTest::newRow("nearly full disk") << int(DiskNearlyFull) << true;
    // Read-only folders refuse every file, as a full disk does.
    QTest::newRow("read-only folders") << int(FolderReadOnly) << false;
}

// A save that cannot write a file leaves it as it was and names it, and still writes what it can.
void TestProfiles::saveNamesTheFilesItCouldNotWrite()
{
    QFETCH(int, failure);
    QFETCH(bool, configWritten);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    ConfigBlock block;
    fillBlock(block);
    for (int i = 0; i < kSlotCount; ++i)
        block.slotNames[i] = defaultSlotName(i);
    // A first save under normal conditions gives each file known contents to compare against.
    QVERIFY(saveDeviceSettings(block).isEmpty());
    const QString ini = userConfigIniPath();
    QStringList slotFiles;
    for (int i = 0; i < kSlotCount; ++i)
        slotFiles << profileDirPath() + defaultSlotName(i) + QStringLiteral(".prof");
    QMap<QString, QByteArray> before;
    for (const QString& f : QStringList{ini} + slotFiles)
        before.insert(f, readFileBytes(f));

    // changed differs in AngleValue and in every profile, so every file would change if it were
    // written.
    ConfigBlock changed = block;
    changed.AngleValue = 99;
    for (ProfileRecord& p : changed.profiles)
        fillProfile(p, 7);
    QStringList unwritten;
    // whileWritesFail runs the save under the chosen failure and must itself succeed.
    QVERIFY(whileWritesFail(failure, [&] { unwritten = saveDeviceSettings(changed); }));

    // Unwritten paths come Config.ini first and then the slots in order; with room for Config.ini,
    // only the slots are named.
    QCOMPARE(unwritten, configWritten ? slotFiles : QStringList{ini} + slotFiles);
    // Each slot file keeps its former bytes.
    for (const QString& f : slotFiles)
        QCOMPARE(readFileBytes(f), before.value(f));
    // (The files themselves: Qt's settings layer keeps the values it could not write for the
    // next settings object of this process.)
    if (configWritten)
        QVERIFY(readFileBytes(ini).contains("\nAngleValue=99\n"));
    else
        QCOMPARE(readFileBytes(ini), before.value(ini));
    // Nothing is left behind in the folders.
    QCOMPARE(QDir(profileDirPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
             kSlotCount + 1);
}

void TestProfiles::refusedSlotFileIsSetAsideAndWrittenAfresh_data()
{
    // Each row puts a different kind of object where Profile 2's file belongs.
    QTest::addColumn<QString>("inPlace");
    QTest::newRow("directory") << "directory";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("symbolic link to a file") << "link";
    QTest::newRow("dangling symbolic link") << "dangling";
    QTest::newRow("file that fails the screen") << "damaged";
}

// Whatever stands in a slot file's place and cannot be written is set aside, told once, and the
// slot's profile, written afresh, takes its place; a link is set aside as a link to the same
// target, and what it points to stays as it was. A FIFO is never opened (an open of it waits for
// its other end): any open of it ends the test at once.
void TestProfiles::refusedSlotFileIsSetAsideAndWrittenAfresh()
{
    QFETCH(QString, inPlace);
    TestEnv env;
    QTemporaryDir outside;
    const QString outsideFile = outside.path() + QStringLiteral("/kept.prof");
    writeText(outsideFile, "[PROFILE]\npollrate=3\n");
    const QString slotFile = profileDirPath() + QStringLiteral("Profile 2.prof");
    QVERIFY(QDir().mkpath(profileDirPath()));
    std::unique_ptr<FifoOpenWatch> fifoWatch;  // to the end: the reads after the save too
    if (inPlace == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(slotFile + QStringLiteral("/inside")));
    } else if (inPlace == QLatin1String("fifo")) {
        // 0600 gives owner read and write only, and the watch starts at once so the save and the
        // reads after it are both covered.
        QCOMPARE(::mkfifo(QFile::encodeName(slotFile).constData(), 0600), 0);
        fifoWatch = std::make_unique<FifoOpenWatch>(slotFile);
        QVERIFY(fifoWatch->isWatching());
    } else if (inPlace == QLatin1String("link")) {
        QVERIFY(QFile::link(outsideFile, slotFile));
    } else if (inPlace == QLatin1String("dangling")) {
        QVERIFY(QFile::link(outside.path() + QStringLiteral("/none.prof"), slotFile));
    } else {
        // The damaged file carries the list value that fails the screen.
        writeText(slotFile, "[PROFILE]\nProfileName=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
    }
    // The outside bytes are captured after setup so they can be compared once the save is done.
    const QByteArray outsideBytes = readFileBytes(outsideFile);

    QVector<SetAsideFile> told;
    // The handler captures told by reference, so it is removed right after the save, before told
    // goes out of scope.
    setSetAsideHandler([&told](const SetAsideFile& f) { told.append(f); });
    told.clear();  // files other tests set aside
    ConfigBlock block;
    fillBlock(block);
    for (int i = 0; i < kSlotCount; ++i)
        block.slotNames[i] = defaultSlotName(i);
    // Only slot 2 has something in its way; the other slots are written normally.
    const QStringList unwritten = saveDeviceSettings(block);
    setSetAsideHandler(nullptr);

    // Setting the object aside lets the save succeed, so nothing is reported unwritten, and
    // exactly one report names the slot file.
    QVERIFY(unwritten.isEmpty());
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0].path, slotFile);
    QCOMPARE(int(told[0].kind), int(SetAsideFile::ProfileFile));
    // The set-aside name is the slot path followed by ".refused-".
    QVERIFY(told[0].setAsidePath.startsWith(slotFile + QStringLiteral(".refused-")));
    const QFileInfo aside(told[0].setAsidePath);
    // The set-aside entry keeps its kind: the directory with its contents, the FIFO as a special
    // file, a link as a link to the same target, and the damaged file as a regular file.
    if (inPlace == QLatin1String("directory")) {
        QVERIFY(QFileInfo(told[0].setAsidePath + QStringLiteral("/inside")).isDir());
    } else if (inPlace == QLatin1String("fifo")) {
        QVERIFY(!aside.isFile() && !aside.isDir() && aside.exists());
    } else if (inPlace == QLatin1String("link") || inPlace == QLatin1String("dangling")) {
        QVERIFY(aside.isSymLink());
        QCOMPARE(aside.symLinkTarget(), inPlace == QLatin1String("link") ? outsideFile
                                                                         : outside.path() + QStringLiteral("/none.prof"));
    } else {
        QVERIFY(aside.isFile());
    }
    QCOMPARE(readFileBytes(outsideFile), outsideBytes);
    QCOMPARE(treeOf(outside.path()), QSet<QString>{QStringLiteral("kept.prof")});

    // A regular file, not a link, now holds slot 2, and loading it returns the saved profile.
    const QFileInfo fresh(slotFile);
    QVERIFY(fresh.isFile() && !fresh.isSymLink());
    ConfigBlock loaded;
    loadDeviceSettings(loaded);
    QVERIFY(loaded.profiles[1] == block.profiles[1]);
}

void TestProfiles::defaultProfileFileReplacesOldKeys()
{
    TestEnv env;
    const QString path = profileDirPath() + QStringLiteral("DefaultProfile.prof");
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("PROFILE/stale"), 1);
        s.setValue(QStringLiteral("PROFILE/LedMoveOFF"), 77);
    }
    // writeDefaultProfileFile rewrites the template from scratch: the stale key disappears and
    // LedMoveOFF 77 gives way to the default, so the file reads back as defaultProfile().
    writeDefaultProfileFile();
    QSettings s(path, QSettings::IniFormat);
    QVERIFY(!s.contains(QStringLiteral("PROFILE/stale")));
    ProfileRecord r;
    QVERIFY(readProfile(r, path));
    QVERIFY(r == defaultProfile());
}

void TestProfiles::shippedSlotFiles()
{
    TestEnv env;
    const QString shipped = env.appDir() + QStringLiteral("/Configs/Profile/");
    // Each shipped file under the application's Configs/Profile folder must exist and read as the
    // default profile.
    for (const char* name : {"DefaultProfile", "Profile 1", "Profile 2", "Profile 3", "Profile 4", "Profile 5"}) {
        ProfileRecord r;
        const QString path = shipped + QLatin1String(name) + QStringLiteral(".prof");
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        QVERIFY(readProfile(r, path));
        QVERIFY(r == defaultProfile());
    }
    // A fresh installation loads five usable profiles.
    QVERIFY(seedUserConfigDir());
    ConfigBlock block;
    loadDeviceSettings(block);
    // A fresh load gives the built-in names and LiftHigh 2.
    QCOMPARE(namesOf(block), (QStringList{"Profile 1", "Profile 2", "Profile 3", "Profile 4", "Profile 5"}));
    QCOMPARE(int(block.LiftHigh), 2);
    // Each slot's profile is the default, keeps button 1's code 1 and has its first DPI stage in
    // use.
    for (const ProfileRecord& p : block.profiles) {
        QVERIFY(p == defaultProfile());
        QCOMPARE(p.buttons[0].Fun, 1);
        QVERIFY(p.dpiStages[0].used);
    }
}

QTEST_GUILESS_MAIN(TestProfiles)
#include "tst_profiles.moc"
