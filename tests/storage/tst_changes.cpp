/*
 * Tests compareDeviceSettings, which is given a new and an old ConfigBlock and returns a mask of
 * Change flags for the groups the mouse must be sent again. It also reads and clears the WriteSign
 * mark of macro files named by macro buttons. A table of cases applies one edit to both sides and
 * another to the new side only, then checks the mask. The mark tests write .MSMACRO files through
 * QSettings in an empty TestEnv, compare a block with itself, and check which marks are reset to 0
 * on each call. The last test checks that names leading outside the macro directory leave the
 * reached file byte-for-byte unchanged.
 */
#include "storage/changes.h"
#include "storage/paths.h"
#include "storagefixtures.h"
#include "support/testenv.h"

#include <QFile>
#include <QtTest>
#include <functional>

namespace {

// A block whose buttons use no macro files (so that only the edits decide the result).
ConfigBlock baseBlock()
{
    // fillBlock gives every fifth button (b % 5 == 0) the kFunMacro function and sets ProfileID to
    // 3. Those buttons are changed to function 6, so no macro file is looked up. ProfileID is
    // reset to 0, so slot 0 is the current one unless a case changes it.
    ConfigBlock b;
    fillBlock(b);
    b.ProfileID = 0;
    for (ProfileRecord& p : b.profiles)
        for (ButtonAssignment& a : p.buttons)
            if (a.Fun == kFunMacro)
                a.Fun = 6;
    return b;
}

// One row of the flags table. Because both runs before the new side is copied from the old, only
// edit can make the two sides differ. expected is 0 or an OR of Change flags.
struct Case {
    const char* name;
    std::function<void(ConfigBlock&)> both;  // applied to both sides
    std::function<void(ConfigBlock&)> edit;  // applied to the new side only
    int expected;
};

// No-op edit for cases where a side needs no change.
void nothing(ConfigBlock&) {}

const std::vector<Case>& cases()
{
    // Built once and shared by flags_data and flags, so a data row only has to carry an index into
    // it.
    static const std::vector<Case> table = {
        {"identical", nothing, nothing, 0},
        {"pointer speed", nothing, [](ConfigBlock& b) { b.profiles[0].mousespeed = 1; }, 0},
        {"link and default step", nothing,
         [](ConfigBlock& b) { b.profiles[1].dpiStages[2].link = 0; b.profiles[1].dpiStages[2].xy = 99; }, 0},
        {"slot name, angle, count", nothing,
         [](ConfigBlock& b) { b.slotNames[2] = "New"; b.AngleValue = 1; b.Count = 2; }, 0},
        {"carried profile fields", nothing,
         [](ConfigBlock& b) {
             // None of these fields is expected to change the mask, even though spare, name and
             // path differ between the sides.
             ProfileRecord& p = b.profiles[0];
             p.dbclickspeed = 1; p.scrollispage = 9; p.accelenable = 0; p.acee = 0; p.spare = 5;
             p.ProfileName = "x"; p.ProfilePath = "y";
         }, 0},
        {"polling rate of profile 3", nothing, [](ConfigBlock& b) { b.profiles[3].pollrate = 1; }, ChangeSettings},
        {"scroll speed of profile 4", nothing, [](ConfigBlock& b) { b.profiles[4].scrollspeed = 20; }, ChangeSettings},
        {"lift-off", nothing, [](ConfigBlock& b) { b.LiftHigh = 2; }, ChangeSettings},
        {"current slot", nothing, [](ConfigBlock& b) { b.ProfileID = 2; }, ChangeSettings},
        {"dpi of another slot", nothing, [](ConfigBlock& b) { b.profiles[2].dpi = 0; }, 0},
        {"dpi of the current slot", [](ConfigBlock& b) { b.ProfileID = 2; },
         [](ConfigBlock& b) { b.profiles[2].dpi = 0; }, ChangeSettings},
        {"move-off of profile 0, slot 2 current", [](ConfigBlock& b) { b.ProfileID = 2; },
         [](ConfigBlock& b) { b.profiles[0].LedMoveOFF = 255; }, ChangeSettings},
        {"sleep time of profile 0, slot 3 current", [](ConfigBlock& b) { b.ProfileID = 3; },
         [](ConfigBlock& b) { b.profiles[0].LedSleepTime = 9; }, ChangeSettings},
        {"sleep time of the current slot", [](ConfigBlock& b) { b.ProfileID = 3; },
         [](ConfigBlock& b) { b.profiles[3].LedSleepTime = 1; }, ChangeSettings},
        {"move-off of a slot not current", nothing, [](ConfigBlock& b) { b.profiles[3].LedMoveOFF = 255; }, 0},
        {"stage enabled", nothing, [](ConfigBlock& b) { b.profiles[4].dpiStages[7].used = 0; }, ChangeDpi},
        {"stage x", nothing, [](ConfigBlock& b) { b.profiles[0].dpiStages[0].x += 1; }, ChangeDpi},
        {"stage y", nothing, [](ConfigBlock& b) { b.profiles[2].dpiStages[5].y += 1; }, ChangeDpi},
        {"button id", nothing, [](ConfigBlock& b) { b.profiles[1].buttons[41].ID = -1; }, ChangeButtons},
        {"button loop", nothing, [](ConfigBlock& b) { b.profiles[0].buttons[3].LoopNumber = 2; }, ChangeButtons},
        {"button count", nothing, [](ConfigBlock& b) { b.profiles[0].buttons[3].KeyNumber = 0; }, ChangeButtons},
        {"button Res4", nothing, [](ConfigBlock& b) { b.profiles[4].buttons[20].Res4 = 0; }, ChangeButtons},
        {"combination event", nothing, [](ConfigBlock& b) { b.profiles[3].buttons[8].KeyInfo[62].H = 0; },
         ChangeButtons},
        {"macro name of a macro", [](ConfigBlock& b) { b.profiles[2].buttons[9].Fun = kFunMacro; },
         [](ConfigBlock& b) { b.profiles[2].buttons[9].macroname = "Other"; }, ChangeButtons},
        {"macro event of a macro", [](ConfigBlock& b) { b.profiles[2].buttons[9].Fun = kFunMacro; },
         [](ConfigBlock& b) { b.profiles[2].buttons[9].KeyInfo[0].L = 0; }, ChangeButtons},
        {"macro name of a single key", nothing, [](ConfigBlock& b) { b.profiles[0].buttons[4].macroname = "x"; }, 0},
        {"gun file name", nothing, [](ConfigBlock& b) { b.profiles[0].buttons[2].macroname = "other gun"; }, 0},
        {"effect", nothing, [](ConfigBlock& b) { b.profiles[3].LedMode = 0; }, ChangeLed},
        {"effect of a slot not current", [](ConfigBlock& b) { b.ProfileID = 1; },
         [](ConfigBlock& b) { b.profiles[4].LedMode = 2; }, ChangeLed},
        // Only profile 0's entries reach the mouse, whatever profile is current.
        {"colour of profile 1's selected effect", [](ConfigBlock& b) { b.ProfileID = 1; b.profiles[1].LedMode = 9; },
         [](ConfigBlock& b) { b.profiles[1].leds[9].RGB = Qt::blue; }, 0},
        {"colour of profile 0's effect 2, slot 1 current", [](ConfigBlock& b) { b.ProfileID = 1; },
         [](ConfigBlock& b) { b.profiles[0].leds[2].RGB = Qt::blue; }, ChangeLed},
        {"profile 0 entry that no profile selects", [](ConfigBlock& b) { b.profiles[0].LedMode = 1; },
         [](ConfigBlock& b) { b.profiles[0].leds[12].breath += 1; }, ChangeLed},
        {"same colour, other colour model", nothing,
         [](ConfigBlock& b) { b.profiles[0].leds[1].RGB = b.profiles[0].leds[1].RGB.toHsv(); }, ChangeLed},
        {"hue", nothing, [](ConfigBlock& b) { b.profiles[0].leds[13].h = 0; }, ChangeLed},
        {"speed of the selected effect", [](ConfigBlock& b) { b.profiles[0].LedMode = 9; },
         [](ConfigBlock& b) { b.profiles[0].leds[9].breath += 1; }, ChangeLed},
        {"scroll, stage and function", nothing,
         [](ConfigBlock& b) {
             // Edits in three groups must give the OR of their three flags.
             b.profiles[1].scrollspeed = 1; b.profiles[1].dpiStages[1].x = 5; b.profiles[1].buttons[1].Fun = 2;
         }, ChangeSettings | ChangeDpi | ChangeButtons},
        {"everything", nothing,
         [](ConfigBlock& b) {
             // One edit in each of the lift-off/settings, DPI-stage, button and lighting groups is
             // expected to add up to ChangeAll.
             b.LiftHigh = 2; b.profiles[0].dpiStages[0].y = 1; b.profiles[0].buttons[0].Res1 = 0;
             b.profiles[0].LedMode = 0;
         }, ChangeAll},
        {"effect index out of range on both sides", [](ConfigBlock& b) { b.profiles[0].LedMode = 200; },
         nothing, 0},
        {"slot index out of range on both sides", [](ConfigBlock& b) { b.ProfileID = 9; },
         [](ConfigBlock& b) { b.profiles[0].dpi = 0; }, ChangeSettings},
    };
    // Out-of-range indices only have to avoid being reported: LedMode 200 on both sides gives 0.
    // With ProfileID 9, profile 0's dpi still counts as a settings change.
    return table;
}

void writeMark(const QString& name, int mark)
{
    // The path is built by plain concatenation, so a name holding "../" or an absolute path is
    // used as given. The file holds only Count = 1 and the mark.
    QSettings s(macroDirPath() + name + QStringLiteral(".MSMACRO"), QSettings::IniFormat);
    s.setValue(QStringLiteral("Setting/Count"), 1);
    s.setValue(QStringLiteral("Setting/WriteSign"), mark);
}

int markOf(const QString& name)
{
    QSettings s(macroDirPath() + name + QStringLiteral(".MSMACRO"), QSettings::IniFormat);
    // Returns -1 when the file or the key is absent, so -1 and 0 are told apart.
    return s.value(QStringLiteral("Setting/WriteSign"), -1).toInt();
}

void useMacro(ConfigBlock& b, int profile, int button, const QString& name)
{
    // Sets both fields, because the mark is looked up by macroname only for a kFunMacro button.
    b.profiles[profile].buttons[button].Fun = kFunMacro;
    b.profiles[profile].buttons[button].macroname = name;
}

} // namespace

class TestChanges : public QObject {
    Q_OBJECT
private slots:
    void flags_data();
    void flags();
    void ledEntries_data();
    void ledEntries();
    void oneMarkedMacro();
    void twoMarkedMacrosClearOneByOne();
    void earlierChangeLeavesMarks();
    void marksOutsideTheRuleAreNotTouched_data();
    void marksOutsideTheRuleAreNotTouched();
};

void TestChanges::flags_data()
{
    // The rows carry only an index; each row is named after its case.
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << int(i);
}

void TestChanges::flags()
{
    QFETCH(int, index);
    const Case& c = cases()[size_t(index)];
    // Uses an empty environment, so no leftover macro file or mark can add ChangeButtons to the
    // result.
    TestEnv env(TestEnv::Empty);
    ConfigBlock oldCfg = baseBlock();
    c.both(oldCfg);
    ConfigBlock newCfg = oldCfg;
    c.edit(newCfg);
    // The new block is the first argument and the old block the second.
    QCOMPARE(compareDeviceSettings(newCfg, oldCfg), c.expected);
}

// Every lighting entry and field, edited in profile 0 and in the current profile 2: only the entries
// of profile 0 that the lighting report sends count (1-4 and 9-13; "OFF" has a fixed record and
// 5-8 have none).
void TestChanges::ledEntries_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("expected");
    // Each field column gets a change that stays inside the field's range, so only whether the
    // entry is sent decides the result.
    const char* fields[] = {"colour", "brightness", "speed", "saturation"};
    for (int profile : {0, 2}) {
        for (int entry = 0; entry < kLedEffectCount; ++entry) {
            // Worked cases: profile 0, entry 0 gives false; entry 3 gives true; entry 5 gives
            // false; entry 9 gives true. Profile 2 is never sent, even though it is current here.
            const bool sent = profile == 0 && (entry >= 1 && entry <= 4 ? true : entry >= 9);
            for (int field = 0; field < 4; ++field)
                QTest::addRow("profile %d entry %d %s", profile, entry, fields[field])
                    << profile << entry << field << (sent ? int(ChangeLed) : 0);
        }
    }
}

void TestChanges::ledEntries()
{
    QFETCH(int, profile);
    QFETCH(int, entry);
    QFETCH(int, field);
    QFETCH(int, expected);
    TestEnv env(TestEnv::Empty);
    ConfigBlock oldCfg = baseBlock();
    // Makes profile 2 current, so the profile-2 rows show that the current profile's lighting is
    // not what counts.
    oldCfg.ProfileID = 2;
    ConfigBlock newCfg = oldCfg;
    LedEffectSettings& l = newCfg.profiles[profile].leds[entry];
    switch (field) {
    // Flipping the lowest bit of red always changes it by one and keeps it in 0..255, for example
    // 0x2c becomes 0x2d.
    case 0: l.RGB = QColor(l.RGB.red() ^ 1, l.RGB.green(), l.RGB.blue()); break;
    // Cycles 1..3 (3 becomes 1, 1 becomes 2), so the new value always differs and stays in range.
    // The speed line does the same over 1..5.
    case 1: l.bright = l.bright % 3 + 1; break;
    case 2: l.breath = l.breath % 5 + 1; break;
    default: l.s += 1; break;
    }
    QCOMPARE(compareDeviceSettings(newCfg, oldCfg), expected);
}

void TestChanges::oneMarkedMacro()
{
    TestEnv env(TestEnv::Empty);
    ConfigBlock b = baseBlock();
    useMacro(b, 0, 3, QStringLiteral("Recoil"));
    writeMark(QStringLiteral("Recoil"), 1);
    // The same block on both sides still reports ChangeButtons because the mark is 1. The call
    // then resets the mark to 0, so the next call reports nothing.
    QCOMPARE(compareDeviceSettings(b, b), int(ChangeButtons));
    QCOMPARE(markOf(QStringLiteral("Recoil")), 0);
    QCOMPARE(compareDeviceSettings(b, b), 0);
    QCOMPARE(markOf(QStringLiteral("Recoil")), 0);
    // The editor saves the macro again.
    writeMark(QStringLiteral("Recoil"), 1);
    QCOMPARE(compareDeviceSettings(b, b), int(ChangeButtons));
}

void TestChanges::twoMarkedMacrosClearOneByOne()
{
    TestEnv env(TestEnv::Empty);
    ConfigBlock b = baseBlock();
    useMacro(b, 0, 1, QStringLiteral("First"));
    useMacro(b, 0, 2, QStringLiteral("Second"));
    // No file is written for "Missing". The last check shows that looking it up does not create
    // it.
    useMacro(b, 2, 5, QStringLiteral("Missing"));
    writeMark(QStringLiteral("First"), 1);
    writeMark(QStringLiteral("Second"), 3);

    // Each call clears one mark: First (button 1) on the first call while Second keeps 3, then
    // Second on the next call, and after that the result is 0.
    QCOMPARE(compareDeviceSettings(b, b), int(ChangeButtons));
    QCOMPARE(markOf(QStringLiteral("First")), 0);
    QCOMPARE(markOf(QStringLiteral("Second")), 3);
    QCOMPARE(compareDeviceSettings(b, b), int(ChangeButtons));
    QCOMPARE(markOf(QStringLiteral("Second")), 0);
    QCOMPARE(compareDeviceSettings(b, b), 0);
    QVERIFY(!QFile::exists(macroDirPath() + QStringLiteral("Missing.MSMACRO")));
}

void TestChanges::earlierChangeLeavesMarks()
{
    TestEnv env(TestEnv::Empty);
    ConfigBlock oldCfg = baseBlock();
    useMacro(oldCfg, 0, 5, QStringLiteral("Marked"));
    writeMark(QStringLiteral("Marked"), 1);
    ConfigBlock newCfg = oldCfg;
    newCfg.profiles[0].buttons[0].Fun = 3;
    // Other flags may be set too, so only ChangeButtons is checked. When the edits already report
    // a button change, the mark is left at 1.
    QCOMPARE(compareDeviceSettings(newCfg, oldCfg) & ChangeButtons, int(ChangeButtons));
    QCOMPARE(markOf(QStringLiteral("Marked")), 1);

    // A gun file's mark is not read.
    ConfigBlock gun = baseBlock();
    // A gun-file button with the same name as a marked macro gives 0 and leaves the mark at 1.
    gun.profiles[0].buttons[7].Fun = kFunGunFile;
    gun.profiles[0].buttons[7].macroname = QStringLiteral("Marked");
    QCOMPARE(compareDeviceSettings(gun, gun), 0);
    QCOMPARE(markOf(QStringLiteral("Marked")), 1);
}

void TestChanges::marksOutsideTheRuleAreNotTouched_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("setup");
    // Each row pairs a button name with how the file it reaches is set up: a copy next to the
    // macro directory, an absolute path, a link inside the directory, or a file with an @Variant
    // value.
    QTest::newRow("parent path") << "../outside" << "outside file";
    QTest::newRow("absolute path") << "<abs>" << "outside file";
    QTest::newRow("link to an outside file") << "Linked" << "link";
    QTest::newRow("link to a list of two billion") << "Hostile" << "hostile";
}

void TestChanges::marksOutsideTheRuleAreNotTouched()
{
    QFETCH(QString, name);
    QFETCH(QString, setup);
    TestEnv env(TestEnv::Empty);
    // The marked file lives in a temporary directory outside the configuration tree.
    QTemporaryDir outside;
    QDir().mkpath(macroDirPath());
    const QString outsideFile = outside.path() + QStringLiteral("/outside.MSMACRO");
    {
        QSettings s(outsideFile, QSettings::IniFormat);
        s.setValue(QStringLiteral("Setting/WriteSign"), 1);
    }
    QString target = outsideFile;
    if (name == QLatin1String("<abs>"))
        name = outside.path() + QStringLiteral("/outside");
    if (name == QLatin1String("../outside")) {
        // For "../outside" the checked file is the copy under configDirPath, the place a
        // parent-relative name would reach from the macro directory.
        target = configDirPath() + QStringLiteral("/outside.MSMACRO");
        QVERIFY(QFile::copy(outsideFile, target));
    }
    if (setup == QLatin1String("link"))
        QVERIFY(QFile::link(outsideFile, macroDirPath() + name + QStringLiteral(".MSMACRO")));
    if (setup == QLatin1String("hostile")) {
        // A file inside the macro directory that holds a mark together with a Name value in Qt's
        // @Variant form.
        target = macroDirPath() + name + QStringLiteral(".MSMACRO");
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Setting]\nWriteSign=1\nName=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
    }
    // The raw bytes are kept before the compare, so any write to the file, including one that
    // clears the mark, fails the later check.
    const QByteArray before = readFileBytes(target);

    ConfigBlock b = baseBlock();
    useMacro(b, 0, 0, name);
    // No flag may be reported for these names, and the reached file must be unchanged byte for
    // byte.
    QCOMPARE(compareDeviceSettings(b, b), 0);
    QCOMPARE(readFileBytes(target), before);
}

QTEST_GUILESS_MAIN(TestChanges)
#include "tst_changes.moc"
