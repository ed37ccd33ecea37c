// The editor's single-event rules: what its controls insert, how a file event becomes a table
// row, and the press/release check.

#include "macro/macroevents.h"

#include <QtTest>

// Table-driven checks of three free functions: each `_data` slot fills rows of MacroEvent values,
// built by ev() or parsed by rows() from text, and the matching slot fetches one row and compares
// its fields. The metatype declaration lets MacroEvent serve as a column type in these tables.
Q_DECLARE_METATYPE(MacroEvent)

namespace {

// Rows written as "type,H,L" separated by blanks.
std::vector<MacroEvent> rows(const QString& text)
{
    // Each blank-separated token becomes one event, and an empty string gives an empty vector. A
    // missing field reads as 0, and a value above 255 wraps on the uint8_t cast.
    std::vector<MacroEvent> out;
    for (const QString& r : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList v = r.split(QLatin1Char(','));
        out.push_back(MacroEvent{uint8_t(v.value(0).toInt()), uint8_t(v.value(1).toInt()), uint8_t(v.value(2).toInt())});
    }
    return out;
}

MacroEvent ev(int type, int h, int l)
{
    return MacroEvent{uint8_t(type), uint8_t(h), uint8_t(l)};
}

} // namespace

class TestMacroEvents : public QObject {
    Q_OBJECT

private slots:
    void insertedEvents_data();
    void insertedEvents();
    void fileEventsBecomeRows_data();
    void fileEventsBecomeRows();
    void pressReleaseBalance_data();
    void pressReleaseBalance();
};

void TestMacroEvents::insertedEvents_data()
{
    QTest::addColumn<MacroEvent>("event");
    QTest::addColumn<MacroEvent>("expected");
    // The delay rows expect the milliseconds divided by 10, rounded down, and split into H and L:
    // 65535 gives 6553 = 25 * 256 + 153, and 5 gives 0.
    QTest::newRow("delay 25 ms") << macroDelayEvent(25) << ev(6, 0, 2);
    QTest::newRow("delay 65535 ms") << macroDelayEvent(65535) << ev(6, 25, 153);
    QTest::newRow("delay 10 ms") << macroDelayEvent(10) << ev(6, 0, 1);
    QTest::newRow("delay 5 ms") << macroDelayEvent(5) << ev(6, 0, 0);
    // The distance goes in H for up/down and in L for left/right. Up and left store 256 minus the
    // distance, so 5 up is 251 and 120 left is 136; an unknown direction leaves both 0.
    QTest::newRow("5 up") << macroMoveEvent(MoveUp, 5) << ev(2, 251, 0);
    QTest::newRow("120 left") << macroMoveEvent(MoveLeft, 120) << ev(2, 0, 136);
    QTest::newRow("7 left") << macroMoveEvent(MoveLeft, 7) << ev(2, 0, 249);
    QTest::newRow("9 right") << macroMoveEvent(MoveRight, 9) << ev(2, 0, 9);
    QTest::newRow("3 down") << macroMoveEvent(MoveDown, 3) << ev(2, 3, 0);
    QTest::newRow("no direction") << macroMoveEvent(7, 3) << ev(2, 0, 0);
    // Buttons 0, 1, 2 and 4 give L masks 1, 4, 2 and 16; 0x81 marks a press and 0x01 a release,
    // and an unknown button gives an all-zero event.
    QTest::newRow("left press") << macroButtonEvent(0, false) << ev(0x81, 0, 1);
    QTest::newRow("middle release") << macroButtonEvent(1, true) << ev(0x01, 0, 4);
    QTest::newRow("right press") << macroButtonEvent(2, false) << ev(0x81, 0, 2);
    QTest::newRow("backward release") << macroButtonEvent(4, true) << ev(0x01, 0, 16);
    QTest::newRow("no button") << macroButtonEvent(5, false) << ev(0, 0, 0);
}

void TestMacroEvents::insertedEvents()
{
    QFETCH(MacroEvent, event);
    QFETCH(MacroEvent, expected);
    QCOMPARE(int(event.type), int(expected.type));
    QCOMPARE(int(event.H), int(expected.H));
    QCOMPARE(int(event.L), int(expected.L));
}

void TestMacroEvents::fileEventsBecomeRows_data()
{
    QTest::addColumn<MacroEvent>("file");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<MacroEvent>("row");
    // Mouse buttons keep their polarity: 0x81 press, 0x01 release, as keys do.
    QTest::newRow("button press") << ev(0x81, 0, 1) << true << ev(0x81, 0, 1);
    // H is dropped for buttons and keys. A button L that is no single known mask, or a type with
    // other high bits, is not shown.
    QTest::newRow("button release") << ev(0x01, 7, 16) << true << ev(0x01, 0, 16);
    QTest::newRow("button of no mask") << ev(0x81, 0, 3) << false << MacroEvent{};
    QTest::newRow("button type with other high bits") << ev(0x41, 0, 1) << false << MacroEvent{};
    QTest::newRow("key press") << ev(0x84, 9, 4) << true << ev(0x84, 0, 4);
    QTest::newRow("key release") << ev(0x04, 0, 40) << true << ev(0x04, 0, 40);
    QTest::newRow("move right") << ev(0x02, 0, 7) << true << ev(2, 0, 7);
    QTest::newRow("move left") << ev(0x82, 0, 200) << true << ev(2, 0, 200);
    // A move with both H and L set becomes an empty move, and move and delay types lose their high
    // bit.
    QTest::newRow("move both axes") << ev(0x02, 5, 7) << true << ev(2, 0, 0);
    QTest::newRow("move up") << ev(0x02, 250, 0) << true << ev(2, 250, 0);
    QTest::newRow("delay") << ev(0x06, 1, 44) << true << ev(6, 1, 44);
    QTest::newRow("delay with high bit") << ev(0x86, 0, 3) << true << ev(6, 0, 3);
    QTest::newRow("type 0") << ev(0, 0, 0) << false << MacroEvent{};
    QTest::newRow("type 3") << ev(3, 0, 1) << false << MacroEvent{};
    QTest::newRow("type 7") << ev(7, 0, 1) << false << MacroEvent{};
}

void TestMacroEvents::fileEventsBecomeRows()
{
    QFETCH(MacroEvent, file);
    QFETCH(bool, shown);
    QFETCH(MacroEvent, row);
    // out is checked only when the event is shown.
    MacroEvent out;
    QCOMPARE(macroTableRow(file, out), shown);
    if (shown) {
        QCOMPARE(int(out.type), int(row.type));
        QCOMPARE(int(out.H), int(row.H));
        QCOMPARE(int(out.L), int(row.L));
    }
}

void TestMacroEvents::pressReleaseBalance_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("balanced");
    // A press stays open until a release of either kind with the same L. A release with no press
    // is ignored, a move releases a held button, and a delay releases nothing.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("only a key press") << "132,0,4" << false;
    QTest::newRow("press and release") << "132,0,4 6,0,1 4,0,4" << true;
    QTest::newRow("key press, button release of one value") << "132,0,4 1,0,4" << true;
    QTest::newRow("two presses, one release") << "132,0,4 132,0,4 4,0,4" << false;
    QTest::newRow("two presses, two releases") << "132,0,4 132,0,4 4,0,4 4,0,4" << true;
    QTest::newRow("release without press") << "4,0,9" << true;
    QTest::newRow("a move counts as a release") << "129,0,1 2,0,1" << true;
    QTest::newRow("button held") << "129,0,2 132,0,4 4,0,4" << false;
    QTest::newRow("delays do not count") << "129,0,1 6,0,1" << false;
}

void TestMacroEvents::pressReleaseBalance()
{
    QFETCH(QString, table);
    // QTEST fetches the "balanced" column itself.
    QTEST(isPressReleaseBalanced(rows(table)), "balanced");
}

QTEST_APPLESS_MAIN(TestMacroEvents)
#include "tst_macroevents.moc"
