/*
 * Checks how the product description file shapes the default profile and the product readers. Each
 * test first builds a TestEnv, either Empty or with the shipped files, and only then calls
 * makeDefaultProfile, resetDeviceSettings or a reader, because their results differ with the
 * description present. Tests without a file pin the built-in fallback values. Tests that use
 * writeDescription write selected keys and check how missing, out-of-range or malformed values
 * come out. The reader tests pin the results that stand for a description that is absent or
 * refused.
 */
#include "storage/productdesc.h"
#include "storage/settings.h"
#include "support/testenv.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QtTest>

// QtTest runs the private slots in declaration order, and each slot ending in _data supplies the
// rows for the slot of the same name without that suffix.
class TestProductDescription : public QObject {
    Q_OBJECT
private slots:
    void builtInDefaultsWithoutFile();
    void readersWithoutUsableFile_data();
    void readersWithoutUsableFile();
    void shippedDescription();
    void defaultProfileClearsEverythingElse();
    void fileValuesAndOutOfRangeValues();
    void counts_data();
    void counts();
    void resetDeviceSettingsKeepsCount();
};

namespace {
// Each map key becomes a settings key, so "PROFILE/dpi" lands as dpi in the [PROFILE] group and a
// further slash opens a subgroup; the file is written when the local QSettings is destroyed at the
// end of the call, so readers called afterwards see it.
void writeDescription(const QString& appDir, const QVariantMap& values)
{
    QSettings s(appDir + "/DefaultProfile.bin", QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        s.setValue(it.key(), it.value());
}
} // namespace

// With an empty environment there is no description, so these are the built-in values;
// shippedDescription shows the shipped file overriding some of them, such as LedMode 9 here
// against 2 there.
void TestProductDescription::builtInDefaultsWithoutFile()
{
    TestEnv env(TestEnv::Empty);
    auto r = std::make_unique<ProfileRecord>();
    makeDefaultProfile(*r);
    QCOMPARE(int(r->pollrate), 1);
    QCOMPARE(int(r->dpi), 1);
    QCOMPARE(int(r->LedMode), 9);
    QCOMPARE(int(r->LedMoveOFF), 0);
    QCOMPARE(int(r->LedSleepTime), 1);
    // Stages 7 and 8 hold the value 0 yet are still marked used and linked.
    const uint32_t steps[8] = {8, 12, 16, 24, 50, 75, 0, 0};
    for (int s = 0; s < 8; ++s) {
        const DpiStage& st = r->dpiStages[s];
        QCOMPARE(int(st.used), 1);
        QCOMPARE(int(st.link), 1);
        QCOMPARE(st.xy, steps[s]);
        QCOMPARE(st.x, steps[s]);
        QCOMPARE(st.y, steps[s]);
    }
    const int funs[7] = {1, 2, 3, 4, 5, 4, 5};
    for (int b = 0; b < 42; ++b) {
        // Buttons 1 to 7 take the codes in funs, indexes 40 and 41 take 52 and 53, and all other
        // of the 42 buttons take 0; for example b = 5 gives funs[5] = 4, and b = 20 gives 0.
        const int expected = b < 7 ? funs[b] : b == 40 ? 52 : b == 41 ? 53 : 0;
        QCOMPARE(r->buttons[b].Fun, expected);
    }
    for (int m = 0; m < 14; ++m) {
        const LedEffectSettings& l = r->leds[m];
        // Only effect 10 is green and the rest are red; breath varies per effect as set out below,
        // while brightness, h, s and v are the same for all 14.
        QCOMPARE(l.RGB, m == 10 ? QColor(0, 255, 0) : QColor(255, 0, 0));
        QCOMPARE(l.bright, 3u);
        const uint32_t breath = m == 4 ? 2 : m == 9 ? 4 : m == 10 ? 5 : m == 12 ? 1 : 3;
        QCOMPARE(l.breath, breath);
        QCOMPARE(l.h, 360u);
        QCOMPARE(l.s, 0u);
        QCOMPARE(l.v, 0u);
    }
    QCOMPARE(int(r->mousespeed), 10);
    QCOMPARE(int(r->dbclickspeed), 5);
    QCOMPARE(int(r->scrollispage), 0);
    QCOMPARE(int(r->scrollspeed), 1);
    QCOMPARE(int(r->accelenable), 1);
    QCOMPARE(int(r->acee), 1);
}

// A description that fails the settings-file screen reads as a missing one.
void TestProductDescription::readersWithoutUsableFile_data()
{
    QTest::addColumn<QByteArray>("text");
    // The same list value is placed in BackPic in every row with a file, so each row's only defect
    // is that value.
    const QByteArray list = "\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)";
    const QByteArray bom = "\xef\xbb\xbf";
    // A well-formed header with real keys, so any reader that returned these values would show the
    // file had not been refused.
    const QByteArray keys = "[PROFILE]\nProductName=X\nButtonCount=7\nDisableMacro=1\nShowSleep=0\n";
    // An empty row writes no file at all, giving the plain missing case to compare the refused
    // ones against.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("variant list") << keys + "BackPic=@Variant(" + list + "\n";
    // These rows hide the @Variant prefix behind a mark or split it with quotes, so the screen
    // must catch the value in those spellings as well as plain.
    QTest::newRow("mark before @Variant") << bom + keys + "BackPic=" + bom + "@Variant(" + list + "\n";
    QTest::newRow("prefix split by quotes") << bom + keys + "BackPic=\"@Var\"\"" + bom + "iant(" + list + "\"\n";
}

void TestProductDescription::readersWithoutUsableFile()
{
    QFETCH(QByteArray, text);
    TestEnv env(TestEnv::Empty);
    QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));  // one per read
    // Only rows with text create the file; the missing row leaves the path absent.
    if (!text.isEmpty()) {
        QFile f(productDescriptionPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Absent or refused, the description reads as empty text and zero counts, except ShowSleep,
    // which reads 1, and the effective stage count, which falls back to 8.
    QCOMPARE(readProductName(), QString());
    QCOMPARE(readProductVersion(), QString());
    QCOMPARE(readDisableMacro(), 0);
    QCOMPARE(readShowSleep(), 1);
    QCOMPARE(readButtonCount(), 0);
    QCOMPARE(readDpiStageCount(), 0);
    QCOMPARE(effectiveDpiStageCount(), 8);
    // The matrix is filled with 100 to 115 beforehand so the loop after the calls can show that a
    // failed read, returning -1, writes no byte.
    uint8_t matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = uint8_t(i + 100);
    QCOMPARE(readButtonMatrix(matrix), -1);
    QCOMPARE(readButtonMatrix2(matrix), -1);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(int(matrix[i]), i + 100);
    // A failed readDefaultProfileDescription must leave its output as it was, checked through a
    // marker value in ProductName.
    DefaultProfileDescription d;
    d.ProductName = "untouched";
    QCOMPARE(readDefaultProfileDescription(d), -1);
    QCOMPARE(d.ProductName, QStringLiteral("untouched"));
    // Empty rules restore the default filtering so later tests still log the storage warnings.
    QLoggingCategory::setFilterRules(QString());
}

// The default TestEnv provides the shipped description, whose values are pinned here.
void TestProductDescription::shippedDescription()
{
    TestEnv env;
    QCOMPARE(readProductName(), QStringLiteral("VELDRAKE2"));
    QCOMPARE(readButtonCount(), 7);
    QCOMPARE(readDpiStageCount(), 8);
    QVERIFY(!readProductVersion().isEmpty());
    // readButtonMatrix2 returns the button count, 7, writing 0 to those entries and 255 to the
    // remaining nine.
    uint8_t matrix[16] = {};
    QCOMPARE(readButtonMatrix2(matrix), 7);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(int(matrix[i]), i < 7 ? 0 : 255);
    // readButtonMatrix returns 0 and writes i at each index, overwriting what the previous call
    // left.
    QCOMPARE(readButtonMatrix(matrix), 0);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(int(matrix[i]), i);
    auto r = std::make_unique<ProfileRecord>();
    makeDefaultProfile(*r);
    QCOMPARE(int(r->pollrate), 1);
    QCOMPARE(int(r->dpi), 1);
    // Against the built-in values, the shipped file changes LedMode from 9 to 2, stage 8 from 0 to
    // 50 and buttons 6 and 7 to 48 and 49, while button 8 stays 0 and effects 10 and 12 match.
    QCOMPARE(int(r->LedMode), 2);
    QCOMPARE(r->dpiStages[7].x, 50u);
    QCOMPARE(r->buttons[5].Fun, 48);
    QCOMPARE(r->buttons[6].Fun, 49);
    QCOMPARE(r->buttons[7].Fun, 0);
    QCOMPARE(r->leds[10].RGB, QColor(0, 255, 0));
    QCOMPARE(r->leds[12].breath, 1u);
}

// makeDefaultProfile resets every field rather than merging into what is there: the name, path,
// spare, macro data and key events set below are all cleared.
void TestProductDescription::defaultProfileClearsEverythingElse()
{
    TestEnv env;
    auto r = std::make_unique<ProfileRecord>();
    r->ProfileName = "Mine";
    r->ProfilePath = "/somewhere";
    r->spare = 9;
    r->buttons[3].Fun = 200;
    r->buttons[3].macroname = "Reload";
    r->buttons[3].KeyNumber = 2;
    r->buttons[3].KeyInfo[1] = {6, 1, 0};
    r->buttons[25].Fun = 7;
    r->buttons[3].Res1 = 2;
    makeDefaultProfile(*r);
    QVERIFY(r->ProfileName.isEmpty() && r->ProfilePath.isEmpty());
    QCOMPARE(int(r->spare), 0);
    for (const ButtonAssignment& b : r->buttons) {
        QVERIFY(b.macroname.isEmpty());
        QVERIFY(b.KeyNumber == 0 && b.LoopNumber == 0 && b.ID == 0 && b.Res1 == 0);
        for (const KeyEvent& e : b.KeyInfo)
            QVERIFY(e == KeyEvent{});
    }
    // Button 4 returns to its default code 4 and button 26 to 0, whatever Fun held before.
    QCOMPARE(r->buttons[3].Fun, 4);
    QCOMPARE(r->buttons[25].Fun, 0);
}

// Once a description file exists, keys absent from it read as 0 instead of the built-in value
// (button 1's code, stage 2's value, effect 1's colour), while some fields such as the used flags,
// button 41 and LedMoveOFF keep fixed values.
void TestProductDescription::fileValuesAndOutOfRangeValues()
{
    TestEnv env(TestEnv::Empty);
    QVariantMap v{
        {"PROFILE/dpi", 9},             // beyond the eight stages
        {"PROFILE/LedMode", 300},       // low byte 44, beyond the 14 effects
        {"PROFILE/pollrate", 258},      // low byte 2
        {"PROFILE/DPI_INFO_0_xy", 33},
        {"PROFILE/BUTTON_INFO_15_Fun", 63},
        {"PROFILE/BUTTON_INFO_16_Fun", 7}, // the description holds 16 buttons
        {"PROFILE/LedMode/LED_MODE_5_RGB", QColor(1, 2, 3)},
        {"PROFILE/LedMode/LED_MODE_6_RGB", "#00ff00"},
        {"PROFILE/LedMode/LED_MODE_7_RGB", "255,0,0"},
        {"PROFILE/LedMode/LED_MODE_5_breath", 4},
    };
    writeDescription(env.appDir(), v);
    auto r = std::make_unique<ProfileRecord>();
    makeDefaultProfile(*r);
    // dpi 9 and LedMode 44 are out of range and read as 0, while pollrate 258 keeps 258 - 256 = 2.
    QCOMPARE(int(r->dpi), 0);
    QCOMPARE(int(r->LedMode), 0);
    QCOMPARE(int(r->pollrate), 2);
    QCOMPARE(r->dpiStages[0].x, 33u);
    QCOMPARE(r->dpiStages[1].x, 0u);
    QCOMPARE(int(r->dpiStages[1].used), 1);
    QCOMPARE(r->buttons[15].Fun, 63);
    QCOMPARE(r->buttons[16].Fun, 0);
    // Button 1 has no key in this file, so it reads 0 here, not the built-in 1.
    QCOMPARE(r->buttons[0].Fun, 0);
    QCOMPARE(r->buttons[40].Fun, 52);
    // A colour is taken from a QColor value or a "#rrggbb" string; the "255,0,0" text gives an
    // invalid colour, as a missing key does.
    QCOMPARE(r->leds[5].RGB, QColor(1, 2, 3));
    QCOMPARE(r->leds[6].RGB, QColor(0, 255, 0));
    QVERIFY(!r->leds[7].RGB.isValid());
    QVERIFY(!r->leds[0].RGB.isValid());
    QCOMPARE(r->leds[5].breath, 4u);
    QCOMPARE(int(r->LedMoveOFF), 0);
}

void TestProductDescription::counts_data()
{
    QTest::addColumn<int>("buttonCount");
    QTest::addColumn<int>("mouseDpi");
    QTest::addColumn<int>("dpiCount");
    QTest::addColumn<int>("expButtons");
    QTest::addColumn<int>("expStages");
    QTest::addColumn<int>("expEffectiveStages");
    // The expected values follow XOR on the stored keys: buttons 7 ^ 1 = 6, stages 3 ^ 7 ^ 1 = 5,
    // and 5 passes as the effective count.
    QTest::newRow("7 ^ 1, ^ 3") << 7 << 1 << 3 << 6 << 5 << 5;
    QTest::newRow("no keys") << 0 << 0 << 0 << 0 << 0 << 8;
    // Here 24 ^ 16 = 8 stages, and 16 buttons is still within the cap.
    QTest::newRow("16 buttons") << 16 << 0 << 24 << 16 << 8 << 8;
    // Buttons stop at 16, but stages are 40 ^ 40 = 0, so the stored count and not the capped one
    // enters the stage value.
    QTest::newRow("more than 16 buttons") << 40 << 0 << 40 << 16 << 0 << 8;
    // A negative button count reads as 0 buttons, and the stage value comes back as -1 unchanged;
    // the effective count is 8 for -1, 0 and 9, while 5 and 8 pass.
    QTest::newRow("negative") << -1 << 0 << 0 << 0 << -1 << 8;
    QTest::newRow("9 stages") << 0 << 0 << 9 << 0 << 9 << 8;
}

void TestProductDescription::counts()
{
    QFETCH(int, buttonCount);
    QFETCH(int, mouseDpi);
    QFETCH(int, dpiCount);
    TestEnv env(TestEnv::Empty);
    writeDescription(env.appDir(), {{"PROFILE/ButtonCount", buttonCount},
                                    {"PROFILE/MouseDpi", mouseDpi},
                                    {"PROFILE/DPICount", dpiCount}});
    QTEST(readButtonCount(), "expButtons");
    QTEST(readDpiStageCount(), "expStages");
    QTEST(effectiveDpiStageCount(), "expEffectiveStages");
    uint8_t matrix[16] = {};
    // For every row readButtonMatrix2 returns the same count as readButtonCount.
    QTEST(readButtonMatrix2(matrix), "expButtons");
}

// The stored slot count survives a reset, while the angle, lift, active slot, names and all five
// profiles return to their defaults, with LiftHigh defaulting to 2.
void TestProductDescription::resetDeviceSettingsKeepsCount()
{
    TestEnv env;
    auto b = std::make_unique<ConfigBlock>();
    b->Count = 3;
    b->AngleValue = 7;
    b->LiftHigh = 1;
    b->ProfileID = 4;
    b->slotNames[0] = "Mine";
    b->profiles[2].buttons[1].macroname = "Reload";
    resetDeviceSettings(*b);
    QCOMPARE(int(b->Count), 3);
    QCOMPARE(int(b->AngleValue), 0);
    QCOMPARE(int(b->LiftHigh), 2);
    QCOMPARE(int(b->ProfileID), 0);
    auto def = std::make_unique<ProfileRecord>();
    makeDefaultProfile(*def);
    // Each slot must read "Profile N" with N from 1 and equal a default profile built under the
    // same environment.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(b->slotNames[i], QStringLiteral("Profile %1").arg(i + 1));
        QVERIFY(b->profiles[i] == *def);
    }
}

// Builds main with a QCoreApplication and runs the slots.
QTEST_GUILESS_MAIN(TestProductDescription)
#include "tst_productdesc.moc"
