/*
 * Unit tests for the plain record types: a default ConfigBlock is all zero or empty and equals a
 * value-initialised one, copies of a block or profile keep their own strings and colours, and
 * clampConfigIndices pulls out-of-range fields back into range while leaving in-range ones alone.
 * The last test runs once for each row of its _data table.
 */
#include "storage/records.h"

#include <QtTest>

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void defaultBlockIsAllZero();
    void copiesAreIndependent();
    void invalidColourSurvivesCopy();
    void clampBringsIndicesIntoRange_data();
    void clampBringsIndicesIntoRange();
};

void TestRecords::defaultBlockIsAllZero()
{
    const ConfigBlock b;
    QCOMPARE(int(b.ProfileID), 0);
    QCOMPARE(int(b.AngleValue), 0);
    QCOMPARE(int(b.LiftHigh), 0);
    QCOMPARE(int(b.Count), 0);
    for (const QString& n : b.slotNames)
        QVERIFY(n.isEmpty());
    for (const ProfileRecord& p : b.profiles) {
        QCOMPARE(int(p.pollrate) + p.dpi + p.LedMode + p.spare + p.LedMoveOFF + p.LedSleepTime, 0);
        QCOMPARE(int(p.mousespeed) + p.dbclickspeed + p.scrollispage + p.scrollspeed + p.accelenable + p.acee, 0);
        for (const DpiStage& s : p.dpiStages)
            QVERIFY(s.used == 0 && s.link == 0 && s.xy == 0 && s.x == 0 && s.y == 0);
        for (const ButtonAssignment& a : p.buttons) {
            QVERIFY(a.ID == 0 && a.Fun == 0 && a.LoopNumber == 0 && a.KeyNumber == 0);
            QVERIFY(a.Res1 == 0 && a.Res2 == 0 && a.Res3 == 0 && a.Res4 == 0);
            QVERIFY(a.macroname.isEmpty());
            for (const KeyEvent& e : a.KeyInfo)
                QVERIFY(e.map == 0 && e.L == 0 && e.H == 0);
        }
        for (const LedEffectSettings& l : p.leds) {
            QVERIFY(!l.RGB.isValid());
            QVERIFY(l.h == 0 && l.s == 0 && l.v == 0 && l.bright == 0 && l.breath == 0);
        }
        QVERIFY(p.ProfileName.isEmpty() && p.ProfilePath.isEmpty());
    }
    // Compares against a fresh temporary, so operator== is also checked to hold for two
    // all-default blocks.
    QVERIFY(b == ConfigBlock{});
}

void TestRecords::copiesAreIndependent()
{
    auto source = std::make_unique<ConfigBlock>();
    source->slotNames[2] = QStringLiteral("Aim");
    source->profiles[1].buttons[5].macroname = QStringLiteral("Reload");
    source->profiles[4].leds[3].RGB = QColor(1, 2, 3);

    // The copy is made from the filled source; each change below must reach only the copy.
    auto copy = std::make_unique<ConfigBlock>(*source);
    copy->slotNames[2] = QStringLiteral("Renamed");
    copy->profiles[1].buttons[5].macroname.append(QStringLiteral("X"));
    copy->profiles[4].leds[3].RGB = QColor(9, 9, 9);
    QCOMPARE(source->slotNames[2], QStringLiteral("Aim"));
    QCOMPARE(source->profiles[1].buttons[5].macroname, QStringLiteral("Reload"));
    QCOMPARE(source->profiles[4].leds[3].RGB, QColor(1, 2, 3));

    // Destroying one copy leaves the other's strings intact.
    auto second = std::make_unique<ConfigBlock>(*source);
    // Destroys the original, so the second copy's strings must still read back after their source
    // is gone.
    source.reset();
    QCOMPARE(second->slotNames[2], QStringLiteral("Aim"));
    QCOMPARE(second->profiles[1].buttons[5].macroname, QStringLiteral("Reload"));
}

void TestRecords::invalidColourSurvivesCopy()
{
    ProfileRecord a;
    a.leds[0].RGB = QColor(10, 20, 30);
    const ProfileRecord b = a;
    // leds[1] was never set and must stay an invalid QColor through the copy; the equality below
    // then holds with invalid colours on both sides.
    QVERIFY(!b.leds[1].RGB.isValid());
    QCOMPARE(b.leds[0].RGB, QColor(10, 20, 30));
    QVERIFY(a == b);
}

void TestRecords::clampBringsIndicesIntoRange_data()
{
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("keyNumber");
    QTest::addColumn<int>("expected");
    // Expected results trace the clamp: for macro and gun-file functions KeyNumber is held to
    // 0..63 (1000 and 64 give 63, -5 gives 0), for the fire key to 1..255 (0 gives 1, 900 gives
    // 255), and function 6 is left as it is.
    QTest::newRow("macro, huge count") << kFunMacro << 1000 << 63;
    QTest::newRow("macro, negative count") << kFunMacro << -5 << 0;
    QTest::newRow("gun file, huge count") << kFunGunFile << 64 << 63;
    QTest::newRow("macro, in range") << kFunMacro << 17 << 17;
    QTest::newRow("fire key, zero delay") << kFunFireKey << 0 << 1;
    QTest::newRow("fire key, long delay") << kFunFireKey << 900 << 255;
    QTest::newRow("single key keeps its field") << 6 << 1000 << 1000;
}

void TestRecords::clampBringsIndicesIntoRange()
{
    QFETCH(int, fun);
    QFETCH(int, keyNumber);
    QFETCH(int, expected);
    auto b = std::make_unique<ConfigBlock>();
    // ProfileID 7, dpi 9 and LedMode 20 are expected back as 0, while profile 2's dpi 7 and
    // LedMode 13 must survive, so each pair sits just past and within the clamp's range.
    b->ProfileID = 7;
    b->profiles[3].dpi = 9;
    b->profiles[3].LedMode = 20;
    b->profiles[2].dpi = 7;
    b->profiles[2].LedMode = 13;
    b->profiles[2].buttons[41].Fun = fun;
    b->profiles[2].buttons[41].KeyNumber = keyNumber;
    clampConfigIndices(*b);
    QCOMPARE(int(b->ProfileID), 0);
    QCOMPARE(int(b->profiles[3].dpi), 0);
    QCOMPARE(int(b->profiles[3].LedMode), 0);
    QCOMPARE(int(b->profiles[2].dpi), 7);
    QCOMPARE(int(b->profiles[2].LedMode), 13);
    QCOMPARE(b->profiles[2].buttons[41].KeyNumber, expected);
}

// Runs the tests without creating any Qt application object.
QTEST_APPLESS_MAIN(TestRecords)
#include "tst_records.moc"
