/*
 * Tests how device configuration is exported to an INI file and imported back: which fields go
 * across, which are left out, and when an import is refused or its values repaired. Before each
 * test, init builds a fresh TestEnv and temporary directory and records kProduct as the current
 * product. exportedFile exports the block from fillBlock only once, keeps its bytes in g_exported,
 * and writes those bytes into each later test's directory. The tests then change the file with
 * setKeys or appendText and call importDeviceSettings or importProfile. They check for ImportDone
 * or ImportRefused, and check that a refused import leaves the receiving block unchanged.
 */
#include "storage/changes.h"
#include "storage/exchange.h"
#include "storage/filescreen.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "storagefixtures.h"
#include "support/testenv.h"

#include <QFile>
#include <QtTest>

namespace {

// Passed as the stamp to every export and recorded as the current product in init, so exported
// files match the current product on import.
const QString kProduct = QStringLiteral("VELDRAKE2");

// A block that differs from fillBlock's in every field.
ConfigBlock receivingBlock()
{
    ConfigBlock b;
    b.ProfileID = 1;
    b.AngleValue = 2;
    b.LiftHigh = 2;
    b.Count = 1;
    for (int i = 0; i < kSlotCount; ++i) {
        // The three fields overwritten after fillProfile are the ones the round-trip test expects
        // the import to leave alone; exportLayout checks that two of them are absent from the
        // file.
        fillProfile(b.profiles[i], 20 + i);
        b.profiles[i].LedMoveOFF = 255;
        b.profiles[i].LedSleepTime = uint8_t(9 - i);
        b.profiles[i].spare = uint8_t(40 + i);
        // "Mine 1" to "Mine 5" are the names importedSlotNames expects a slot to keep when the
        // file's name is missing or rejected.
        b.slotNames[i] = QStringLiteral("Mine %1").arg(i + 1);
    }
    return b;
}

// The export of fillBlock's configuration, made once and copied for each test.
QByteArray g_exported;

// Returns the path of saved.conf in dir, or an empty string if writing or exporting fails; callers
// check for emptiness.
QString exportedFile(const QString& dir, const ConfigBlock& block)
{
    ConfigBlock filled;
    fillBlock(filled);
    const QString path = dir + QStringLiteral("/saved.conf");
    // Only the block fillBlock gives uses the cached bytes, and only after one real export has
    // filled g_exported; any other block is exported afresh each time.
    if (block == filled && !g_exported.isEmpty()) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(g_exported) != g_exported.size())
            return QString();
        return path;
    }
    if (!exportDeviceSettings(block, path, kProduct))
        return QString();
    if (block == filled)
        g_exported = readFileBytes(path);
    return path;
}

// Sets (or, for an invalid value, removes) keys of the file in one opening.
void setKeys(const QString& path, const QVector<QPair<QString, QVariant>>& changes)
{
    // One QSettings object carries all the changes and writes the file when it is destroyed at the
    // end of the function. Removing a group name such as "Config" also removes every key under it.
    QSettings s(path, QSettings::IniFormat);
    for (const auto& c : changes) {
        if (c.second.isValid())
            s.setValue(c.first, c.second);
        else
            s.remove(c.first);
    }
}

void setKey(const QString& path, const QString& key, const QVariant& value)
{
    setKeys(path, {{key, value}});
}

void appendText(const QString& path, const QByteArray& text)
{
    // Appends raw bytes with no QSettings escaping, so forms like @Variant( reach the file exactly
    // as written.
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    f.write(text);
}

} // namespace

class TestExchange : public QObject {
    Q_OBJECT
private slots:
    void init();
    void roundTripKeepsWhatTheFileDoesNotCarry();
    void exportLayout();
    void exportKeepsOtherKeys();
    void importedSlotNames_data();
    void importedSlotNames();
    void refusedFiles_data();
    void refusedFiles();
    void hostileValuesAreRepaired();
    void importProfileGroup();
    void importLeadsToAFullApply();

private:
    // Held by pointer so init can replace both for every test.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString dirPath() const { return m_tmp->path(); }
};

void TestExchange::init()
{
    m_tmp.reset();
    m_env = std::make_unique<TestEnv>();
    m_tmp = std::make_unique<QTemporaryDir>();
    // Without this, files stamped with kProduct would not match the current product.
    writeCurrentProductName(kProduct);
}

// After import the block equals the exported one, except for LedMoveOFF, LedSleepTime and spare,
// which keep the receiving block's values.
void TestExchange::roundTripKeepsWhatTheFileDoesNotCarry()
{
    ConfigBlock exported;
    fillBlock(exported);
    const QString path = exportedFile(dirPath(), exported);
    QVERIFY(!path.isEmpty());

    const ConfigBlock before = receivingBlock();
    ConfigBlock block = before;
    QCOMPARE(importDeviceSettings(block, path), ImportDone);

    ConfigBlock expected = exported;
    for (int i = 0; i < kSlotCount; ++i) {
        expected.profiles[i].LedMoveOFF = before.profiles[i].LedMoveOFF;
        expected.profiles[i].LedSleepTime = before.profiles[i].LedSleepTime;
        expected.profiles[i].spare = before.profiles[i].spare;
    }
    QVERIFY(block == expected);
}

void TestExchange::exportLayout()
{
    ConfigBlock block;
    fillBlock(block);
    const QString path = exportedFile(dirPath(), block);
    QVERIFY(!path.isEmpty());
    QSettings s(path, QSettings::IniFormat);
    const QStringList groups = s.childGroups();
    QCOMPARE(QSet<QString>(groups.begin(), groups.end()),
             (QSet<QString>{"Config", "MouseName", "PROFILE_0", "PROFILE_1", "PROFILE_2", "PROFILE_3", "PROFILE_4"}));
    for (int i = 0; i < kSlotCount; ++i) {
        s.beginGroup(QStringLiteral("PROFILE_%1").arg(i));
        QCOMPARE(s.allKeys().size(), 8451);
        QVERIFY(!s.contains(QStringLiteral("LedMoveOFF")));
        QVERIFY(!s.contains(QStringLiteral("LedSleepTime")));
        s.endGroup();
        // Slot names sit under Config with one-based keys Profile1 to Profile5, while the profile
        // groups are zero-based, PROFILE_0 to PROFILE_4.
        QCOMPARE(s.value(QStringLiteral("Config/Profile%1").arg(i + 1)).toString(), block.slotNames[i]);
    }
}

// The export replaces its own keys, the product stamp among them, and keeps every other key.
void TestExchange::exportKeepsOtherKeys()
{
    // The file exists with three keys before the export. ProfileID 4 becomes the block's 3, the
    // stamp OTHER becomes kProduct, and Other/Key stays 5.
    const QString path = dirPath() + QStringLiteral("/existing.conf");
    setKey(path, QStringLiteral("Other/Key"), 5);
    setKey(path, QStringLiteral("Config/ProfileID"), 4);
    setKey(path, QStringLiteral("MouseName/Name"), QStringLiteral("OTHER"));
    ConfigBlock block;
    fillBlock(block);
    QVERIFY(exportDeviceSettings(block, path, kProduct));
    QSettings s(path, QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("Other/Key")).toInt(), 5);
    QCOMPARE(s.value(QStringLiteral("Config/ProfileID")).toInt(), 3);
    QCOMPARE(s.value(QStringLiteral("MouseName/Name")).toString(), kProduct);
}

void TestExchange::importedSlotNames_data()
{
    QTest::addColumn<QStringList>("inFile");
    QTest::addColumn<QStringList>("expected");
    // A 101-character name is one of the rejected names below.
    const QString longName(101, QLatin1Char('x'));
    QTest::newRow("names of the file")
        << QStringList{"A", "B", "C", "D", "E"} << QStringList{"A", "B", "C", "D", "E"};
    QTest::newRow("missing keys keep the slot's name")
        << QStringList{"<missing>", "B", "<missing>", "D", "<missing>"}
        << QStringList{"Mine 1", "B", "Mine 3", "D", "Mine 5"};
    QTest::newRow("invalid names keep the slot's name")
        << QStringList{"../../evil", "", "/etc/x", "..", longName}
        << QStringList{"Mine 1", "Mine 2", "Mine 3", "Mine 4", "Mine 5"};
    // Slot 1 takes "A". Slot 2's "A" repeats it, so slot 2 keeps "Mine 2". Slot 3 may take "Mine
    // 1" because slot 1 no longer holds it. Slot 5's "B" repeats slot 4's, so slot 5 keeps "Mine
    // 5".
    QTest::newRow("repeated names")
        << QStringList{"A", "A", "Mine 1", "B", "B"} << QStringList{"A", "Mine 2", "Mine 1", "B", "Mine 5"};
    // Slot 1 takes "Mine 2". Slot 2's "../x" is rejected and its own name "Mine 2" is already
    // taken, so slot 2 ends up as "Profile 1".
    QTest::newRow("replacement taken too")
        << QStringList{"Mine 2", "../x", "A", "A", "B"} << QStringList{"Mine 2", "Profile 1", "A", "Mine 4", "B"};
}

void TestExchange::importedSlotNames()
{
    QFETCH(QStringList, inFile);
    QFETCH(QStringList, expected);
    ConfigBlock exported;
    fillBlock(exported);
    const QString path = exportedFile(dirPath(), exported);
    QVector<QPair<QString, QVariant>> changes;
    for (int i = 0; i < kSlotCount; ++i) {
        const QString key = QStringLiteral("Config/Profile%1").arg(i + 1);
        // An invalid QVariant makes setKeys remove the key, which is how "<missing>" rows are
        // built.
        changes.append({key, inFile.at(i) == QLatin1String("<missing>") ? QVariant() : QVariant(inFile.at(i))});
    }
    setKeys(path, changes);
    ConfigBlock block = receivingBlock();
    QCOMPARE(importDeviceSettings(block, path), ImportDone);
    QStringList names;
    for (const QString& n : block.slotNames)
        names << n;
    QCOMPARE(names, expected);
}

void TestExchange::refusedFiles_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("other product") << "stamp";
    QTest::newRow("no stamp") << "no stamp";
    QTest::newRow("no Config group") << "no Config";
    QTest::newRow("a Config key missing") << "no LiftHigh";
    QTest::newRow("a PROFILE group missing") << "no PROFILE_3";
    QTest::newRow("a profile key missing") << "no key";
    QTest::newRow("hostile list value") << "variant list";
    QTest::newRow("hostile value in a list") << "variant in list";
    QTest::newRow("escaped variant") << "escaped variant";
    QTest::newRow("variant behind byte-order marks") << "marked variant";
    QTest::newRow("date-time value") << "datetime";
    QTest::newRow("colour of an unknown kind") << "bad colour";
    QTest::newRow("larger than 4 MB") << "large";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("directory") << "directory";
    QTest::newRow("binary garbage") << "garbage";
}

void TestExchange::refusedFiles()
{
    QFETCH(QString, damage);
    ConfigBlock exported;
    fillBlock(exported);
    QString path = exportedFile(dirPath(), exported);
    // Each mode makes one change to an otherwise valid export. The group removals delete the whole
    // group with its keys.
    if (damage == "stamp")
        setKey(path, "MouseName/Name", "OTHER MOUSE");
    else if (damage == "no stamp")
        setKey(path, "MouseName/Name", QVariant());
    else if (damage == "no Config")
        setKey(path, "Config", QVariant());
    else if (damage == "no LiftHigh")
        setKey(path, "Config/LiftHigh", QVariant());
    else if (damage == "no PROFILE_3")
        setKey(path, "PROFILE_3", QVariant());
    else if (damage == "no key")
        setKey(path, "PROFILE_1/BUTTON_INFO_40_KeyInfo_62_H", QVariant());
    else if (damage == "variant list")
        appendText(path, "[Extra]\nk=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
    else if (damage == "variant in list")
        appendText(path, "[Extra]\nk=a, \"@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\"\n");
    else if (damage == "escaped variant")
        appendText(path, "[Extra]\nk=\\x40Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
    else if (damage == "marked variant") {
        // A leading mark makes Qt read the file as UTF-8 and drop the mark hidden after the quotes.
        const QByteArray text = readFileBytes(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\xef\xbb\xbf" + text + "[Extra]\nk=\"@Var\"\"\xef\xbb\xbfiant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\"\n");
        f.close();
        QCOMPARE(readMouseName(path), QString());
    } else if (damage == "datetime")
        appendText(path, "[Extra]\nk=@DateTime(\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0)\n");
    else if (damage == "bad colour")
        appendText(path, "[Extra]\nk=@Variant(\\0\\0\\0\\x43\\x63\\xff\\xff\\0\\0\\0\\0\\0\\0\\0\\0)\n");
    else if (damage == "large")
        appendText(path, "[Extra]\npad=" + QByteArray(kMaxScreenedFileSize, 'p') + "\n");
    else if (damage == "missing")
        path += QStringLiteral(".gone");
    else if (damage == "directory")
        path = dirPath();
    else if (damage == "garbage") {
        // A fixed byte pattern, not INI text: byte i is i*7919 mod 256, so byte 1 is 239.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray junk;
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 7919) & 0xff));
        f.write(junk);
    }
    // A copy kept before the import shows that a refused import changes nothing in the block.
    const ConfigBlock before = receivingBlock();
    ConfigBlock block = before;
    QCOMPARE(importDeviceSettings(block, path), ImportRefused);
    QVERIFY(block == before);
    // The text shown to the user is checked word for word.
    QCOMPARE(QString::fromLatin1(kImportMismatchText), QStringLiteral("The file is not match current mouse!"));
}

// These values are out of range but are repaired rather than refused: ProfileID 9 becomes 0, dpi
// 200 and LedMode 99 become 0, KeyNumber 1000 becomes 63 and -3 becomes 0, both path-like or
// overlong macro names are cleared, and pollrate "-1" becomes 255.
void TestExchange::hostileValuesAreRepaired()
{
    ConfigBlock exported;
    fillBlock(exported);
    const QString path = exportedFile(dirPath(), exported);
    setKeys(path, {
        {"Config/ProfileID", 9},
        {"Config/Profile1", QString("../../evil")},
        {"Config/Profile2", QString("/tmp/absolute")},
        {"PROFILE_0/dpi", 200},
        {"PROFILE_0/LedMode", 99},
        {"PROFILE_0/BUTTON_INFO_0_Fun", kFunMacro},
        {"PROFILE_0/BUTTON_INFO_0_KeyNumber", 1000},
        {"PROFILE_0/BUTTON_INFO_0_macroname", QString("../../x")},
        {"PROFILE_1/BUTTON_INFO_1_Fun", kFunGunFile},
        {"PROFILE_1/BUTTON_INFO_1_KeyNumber", -3},
        {"PROFILE_1/BUTTON_INFO_1_macroname", QString(400, QLatin1Char('m'))},
        {"PROFILE_2/pollrate", QString("-1")},
    });
    // Taken before the import, so the later comparison shows that neither import nor save added or
    // removed anything in appDir.
    const QSet<QString> appBefore = treeOf(m_env->appDir());

    ConfigBlock block = receivingBlock();
    QCOMPARE(importDeviceSettings(block, path), ImportDone);
    QCOMPARE(int(block.ProfileID), 0);
    QCOMPARE(block.slotNames[0], QStringLiteral("Mine 1"));
    QCOMPARE(block.slotNames[1], QStringLiteral("Mine 2"));
    QCOMPARE(int(block.profiles[0].dpi), 0);
    QCOMPARE(int(block.profiles[0].LedMode), 0);
    QCOMPARE(block.profiles[0].buttons[0].KeyNumber, 63);
    QCOMPARE(block.profiles[0].buttons[0].macroname, QString());
    QCOMPARE(block.profiles[1].buttons[1].KeyNumber, 0);
    QCOMPARE(block.profiles[1].buttons[1].macroname, QString());
    QCOMPARE(int(block.profiles[2].pollrate), 255);

    // Applying the import writes only into the program's folders.
    ConfigBlock old = receivingBlock();
    // Saving and then comparing against another block and against itself runs the repaired values
    // through the same steps a real apply uses.
    saveDeviceSettings(block);
    compareDeviceSettings(block, old);
    compareDeviceSettings(block, block);
    // Under the user config home, only mousecfg/Configs/Config.ini and the Profile folder's
    // contents may exist, so no imported name led a write elsewhere.
    for (const QString& f : treeOf(m_env->userConfigHome()))
        QVERIFY2(f == "mousecfg" || f == "mousecfg/Configs" || f == "mousecfg/Configs/Config.ini"
                     || f == "mousecfg/Configs/Profile" || f.startsWith("mousecfg/Configs/Profile/"),
                 qPrintable(f));
    QCOMPARE(treeOf(m_env->appDir()), appBefore);
    // Nothing new appears next to the imported file, despite the "../../x" macro name.
    QCOMPARE(treeOf(dirPath()), QSet<QString>{QStringLiteral("saved.conf")});
}

// importProfile reads a single PROFILE_n group into one record; here n is 2, and the same three
// fields as in the full import keep their values.
void TestExchange::importProfileGroup()
{
    ConfigBlock exported;
    fillBlock(exported);
    const QString path = exportedFile(dirPath(), exported);
    ProfileRecord r;
    fillProfile(r, 30);
    r.LedMoveOFF = 255;
    r.LedSleepTime = 7;
    r.spare = 3;
    QCOMPARE(importProfile(2, r, path), ImportDone);
    ProfileRecord expected = exported.profiles[2];
    expected.LedMoveOFF = 255;
    expected.LedSleepTime = 7;
    expected.spare = 3;
    QVERIFY(r == expected);

    const ProfileRecord kept = r;
    // 5 and -1 lie outside slots 0 to 4 and are refused. The removed PROFILE_4 group below is
    // refused too, and the record stays as it was after the first import.
    QCOMPARE(importProfile(5, r, path), ImportRefused);
    QCOMPARE(importProfile(-1, r, path), ImportRefused);
    setKey(path, "PROFILE_4", QVariant());
    QCOMPARE(importProfile(4, r, path), ImportRefused);
    QVERIFY(r == kept);
}

void TestExchange::importLeadsToAFullApply()
{
    // After an import savedConfig and liveConfig are equal: the change detection finds nothing,
    // which is why the caller sends everything.
    ConfigBlock exported;
    fillBlock(exported);
    const QString path = exportedFile(dirPath(), exported);
    ConfigBlock saved = receivingBlock();
    QCOMPARE(importDeviceSettings(saved, path), ImportDone);
    const ConfigBlock live = saved;
    QCOMPARE(compareDeviceSettings(live, saved), 0);
}

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
