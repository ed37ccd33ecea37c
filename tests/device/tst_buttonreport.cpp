// The button table: entries by function code, the special rules, placement and macro slots.

#include "device/buttonreport.h"
#include "devicefixture.h"
#include "storage/buttonfunctions.h"

#include <cstring>

using Fault = EmulatedMouse::Fault;

namespace {
// Builds an assignment with only the function code set; every other field keeps its default.
ButtonAssignment fun(int code)
{
    ButtonAssignment a;
    a.Fun = code;
    return a;
}

// Res1 carries the macro mode and LoopNumber the loop count; passing FunGunFile as code makes the
// same kind of entry for the "gun file" row.
ButtonAssignment macro(const QString& name, int mode = 0, int loops = 1, int code = FunMacro)
{
    ButtonAssignment a = fun(code);
    a.macroname = name;
    a.Res1 = static_cast<uint8_t>(mode);
    a.LoopNumber = loops;
    return a;
}
}  // namespace

// Lets ButtonAssignment be a QTest data column in specialRules_data.
Q_DECLARE_METATYPE(ButtonAssignment)

class TstButtonReport : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh fixture, which resets deviceConfig and the identity position map, and
    // a zeroed ButtonTable with no macro slots, so slots numbered by one test cannot carry into
    // the next.
    void init()
    {
        f.reset(new DeviceFixture);
        std::memset(ButtonTable, 0, sizeof ButtonTable);
        macroSlotMap.clear();
    }
    void cleanup() { f.reset(); }

    // Every code of the function table, as the mouse receives it.
    void plainCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("entry");
        const char* rows[] = {
            "1 81000000",  "2 82000000",  "3 83000000",  "4 85000000",  "5 84000000",  "13 30000000", "16 00000000",
            "17 8F011B00", "18 8F010600", "19 8F011900", "20 8F010400", "21 8F010900", "22 8F011100", "23 8F011300",
            "24 8F011600", "25 8F042B00", "26 8F043D00", "27 8F080800", "28 8F081500", "29 8F080700", "30 8F080F00",
            "31 8E012302", "32 8E012402", "33 8E012502", "34 8E012602", "35 8E012702", "36 8E012102", "37 8E012A02",
            "38 8E018A01", "39 8E01CD00", "40 8E01B700", "41 8E01B600", "42 8E01B500", "43 8E01E900", "44 8E01EA00",
            "45 8E01E200", "46 8E018301", "47 88000000", "48 8A000000", "49 89000000", "50 97000000", "51 98000000",
            "52 8B000000", "53 8C000000", "54 9B080000", "57 94000000", "58 95000000", "59 8D000000", "60 9F000000",
            "61 A0000000", "62 8F081000", "63 97010000",
            // codes without a row are inactive
            "0 00000000",  "56 00000000", "64 00000000", "8 00000000",  "199 00000000", "-1 00000000"};
        // Each row is "code hex": the whole string names the row, and the hex is decoded to the
        // four bytes expected. For example, "17 8F011B00" gives code 17 and bytes 8F 01 1B 00.
        for (const char* r : rows) {
            const QList<QByteArray> parts = QByteArray(r).split(' ');
            QTest::newRow(r) << parts[0].toInt() << QByteArray::fromHex(parts[1]);
        }
    }
    void plainCodes()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, entry);
        // Only button 0 is set, and the fixture's identity map puts it at position 0.
        deviceConfig.profiles[0].buttons[0] = fun(code);
        QCOMPARE(writeButtonTable(), SendOk);
        const Entry4 got = f->mouse->buttons().positions[0];
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(got.data()), 4), entry);
    }

    void specialRules_data()
    {
        QTest::addColumn<ButtonAssignment>("assignment");
        QTest::addColumn<int>("sensor");
        QTest::addColumn<QByteArray>("entry");

        // Res1 30 comes out as 0x04 in the third byte.
        ButtonAssignment single = fun(FunSingleKey);
        single.Res1 = 30;  // key code of A
        QTest::newRow("single key A") << single << 3325 << QByteArray::fromHex("90000400");
        ButtonAssignment unknownKey = fun(FunSingleKey);
        unknownKey.Res1 = 0;
        // A Res1 of 0 leaves the usage byte at zero.
        QTest::newRow("single key without usage") << unknownKey << 3325 << QByteArray::fromHex("90000000");

        // Shift down, Ctrl down, A down, A up, Ctrl up, Shift up (HID usages)
        ButtonAssignment combo = fun(FunComboKey);
        // The first three events carry the 0x80 flag and the last three do not; the expected entry
        // carries A's usage 0x04 in the third byte.
        const uint8_t usages[] = {0xE1, 0xE0, 0x04, 0x04, 0xE0, 0xE1};
        for (int i = 0; i < 6; ++i)
            combo.KeyInfo[i] = KeyEvent{usages[i], 0x05, uint8_t(i < 3 ? 0x80 : 0x00)};
        QTest::newRow("Shift+Ctrl+A") << combo << 3325 << QByteArray::fromHex("8F030400");
        ButtonAssignment winAlt = fun(FunComboKey);
        const uint8_t usages2[] = {0xE3, 0xE2, 0x2B, 0x2B, 0xE2, 0xE3};  // Win, Alt, Tab
        // The events start at index 2, so indices 0 and 1 keep usage 0; the expected entry puts
        // Tab's usage 0x2B in the third byte.
        for (int i = 0; i < 6; ++i)
            winAlt.KeyInfo[i + 2] = KeyEvent{usages2[i], 0x05, 0};  // gaps of usage 0 are skipped
        winAlt.KeyInfo[12] = KeyEvent{0x05, 0x05, 0};                // past the first ten: ignored
        QTest::newRow("Win+Alt+Tab") << winAlt << 3325 << QByteArray::fromHex("8F0C2B00");

        ButtonAssignment fire = fun(FunFireKey);
        fire.Res1 = 0x82;
        fire.LoopNumber = 3;
        fire.KeyNumber = 100;
        // Expected 99 82 03 0A: Res1 goes to the second byte, the loop count to the third, and 100
        // ms becomes 0x0A.
        QTest::newRow("fire right x3 100ms") << fire << 3325 << QByteArray::fromHex("9982030A");
        // A copy of fire, so KeyNumber is still 100, yet the expected entry has 0x81 in the second
        // byte and 0x00 as the last byte.
        ButtonAssignment fireDefault = fire;
        fireDefault.Res1 = 0;
        QTest::newRow("fire without key") << fireDefault << 3325 << QByteArray::fromHex("99810300");

        // With Res1 10, the last two bytes are equal and depend only on the sensor value set at
        // 906. For example, 3325 gives 0x16, 3335 gives 0x0B, and both 33252 and an unlisted 3000
        // give 0x04.
        ButtonAssignment sniper = fun(FunSniper);
        sniper.Res1 = 10;
        QTest::newRow("sniper 3325") << sniper << 3325 << QByteArray::fromHex("9A011616");
        QTest::newRow("sniper 3327") << sniper << 3327 << QByteArray::fromHex("9A011818");
        QTest::newRow("sniper 3335") << sniper << 3335 << QByteArray::fromHex("9A010B0B");
        QTest::newRow("sniper 3360") << sniper << 3360 << QByteArray::fromHex("9A010909");
        QTest::newRow("sniper 3389") << sniper << 3389 << QByteArray::fromHex("9A010A0A");
        QTest::newRow("sniper 3212") << sniper << 3212 << QByteArray::fromHex("9A010A0A");
        QTest::newRow("sniper 3104") << sniper << 3104 << QByteArray::fromHex("9A010A0A");
        QTest::newRow("sniper 33252") << sniper << 33252 << QByteArray::fromHex("9A010404");
        QTest::newRow("sniper unlisted") << sniper << 3000 << QByteArray::fromHex("9A010404");
        ButtonAssignment farSniper = sniper;
        farSniper.Res1 = 200;  // beyond the first range: read as its last step
        QTest::newRow("sniper 3325 beyond the table") << farSniper << 3325 << QByteArray::fromHex("9A017373");

        // 300 is 0x012C, stored low byte first as 2C 01.
        QTest::newRow("macro loop 300") << macro("m", 0, 300) << 3325 << QByteArray::fromHex("91002C01");
        // Mode 1 sets 0x80 and mode 2 sets 0x40 in the second byte, and both send FF FF whatever
        // the loop count. Mode 7 sets no flag and keeps the loop count 02 00.
        QTest::newRow("macro while held") << macro("m", 1, 5) << 3325 << QByteArray::fromHex("9180FFFF");
        QTest::newRow("macro until pressed") << macro("m", 2, 5) << 3325 << QByteArray::fromHex("9140FFFF");
        QTest::newRow("macro unknown mode") << macro("m", 7, 2) << 3325 << QByteArray::fromHex("91000200");
        QTest::newRow("gun file") << macro("g", 0, 1, FunGunFile) << 3325 << QByteArray::fromHex("9D000100");
    }
    void specialRules()
    {
        QFETCH(ButtonAssignment, assignment);
        QFETCH(int, sensor);
        QFETCH(QByteArray, entry);
        // The sensor value is read from the shipped file's "MouseSenSor/1" key for each row.
        f->setShipped("MouseSenSor/1", sensor);
        deviceConfig.profiles[0].buttons[0] = assignment;
        QCOMPARE(writeButtonTable(), SendOk);
        const Entry4 got = f->mouse->buttons().positions[0];
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(got.data()), 4).toHex(), entry.toHex());
    }

    // Slots in order of first appearance; one name one slot; the wheel entries last.
    void numbersMacroSlots()
    {
        // Slots go by first appearance: alpha 0, beta 1, wheel 2 and gamma 3. b[6] reuses alpha's
        // slot, and gamma first counts at b[41] because b[7] is skipped.
        ButtonAssignment* b = deviceConfig.profiles[0].buttons;
        b[2] = macro("alpha");
        b[5] = macro("beta");
        b[6] = macro("alpha", 1);
        b[40] = macro("wheel");
        b[41] = macro("gamma", 2);
        b[7] = macro("gamma");  // beyond the button count (7): not encoded
        QCOMPARE(writeButtonTable(), SendOk);
        QCOMPARE(macroSlotMap, (std::map<uint8_t, QString>{{0, "alpha"}, {1, "beta"}, {2, "wheel"}, {3, "gamma"}}));
        QCOMPARE(macroSlotOf("beta"), 1);
        // An unknown name gives 255 when the map has entries; compare -1 at 940 when the map is
        // empty.
        QCOMPARE(macroSlotOf("delta"), 255);
        QCOMPARE(int(b[6].Res4), 0);
        QCOMPARE(int(b[41].Res4), 3);
        const DecodedButtons t = f->mouse->buttons();
        // The second byte is the mode flag combined with the slot. For example, b[41] is mode 2
        // (0x40) with slot 3, giving 0x43, and the wheel-up entry is slot 2 with one loop, giving
        // 02 01 00.
        QCOMPARE(t.positions[6], (Entry4{0x91, 0x80, 0xFF, 0xFF}));
        QCOMPARE(t.wheelUp, (Entry4{0x91, 0x02, 0x01, 0x00}));
        QCOMPARE(t.wheelDown, (Entry4{0x91, 0x43, 0xFF, 0xFF}));
    }

    void noMacroLeavesMapEmpty()
    {
        deviceConfig.profiles[0].buttons[0] = fun(FunLeft);
        QCOMPARE(writeButtonTable(), SendOk);
        QVERIFY(macroSlotMap.empty());
        QCOMPARE(macroSlotOf("x"), -1);
    }

    // The position map decides the bytes; header, wheel entries and trailer as the mouse holds them.
    void placesEntriesByPosition()
    {
        // Button i lands at map[i]. The entries 255 and 40 fall outside the table, so DpiUp and
        // DpiDown appear at none of the checked positions.
        ButtonAssignment* b = deviceConfig.profiles[0].buttons;
        const int codes[] = {FunLeft, FunRight, FunMiddle, FunForward, FunBack, FunDpiUp, FunDpiDown};
        const uint8_t map[] = {3, 0, 21, 7, 1, 255, 40};  // 255: no such button; 40: outside the table
        for (int i = 0; i < 7; ++i) {
            b[i] = fun(codes[i]);
            buttonPositionMap[i] = map[i];
        }
        b[40] = fun(FunScrollUp);
        b[41] = fun(FunScrollDown);
        QCOMPARE(writeButtonTable(), SendOk);
        const DecodedButtons t = f->mouse->buttons();
        QCOMPARE(t.header, (std::array<uint8_t, 2>{0x0A, 0x00}));
        QCOMPARE(t.positions[3], (Entry4{0x81, 0, 0, 0}));
        QCOMPARE(t.positions[0], (Entry4{0x82, 0, 0, 0}));
        QCOMPARE(t.positions[21], (Entry4{0x83, 0, 0, 0}));
        QCOMPARE(t.positions[7], (Entry4{0x85, 0, 0, 0}));
        QCOMPARE(t.positions[1], (Entry4{0x84, 0, 0, 0}));
        QCOMPARE(t.wheelUp, (Entry4{0x8B, 0, 0, 0}));
        QCOMPARE(t.wheelDown, (Entry4{0x8C, 0, 0, 0}));
        QCOMPARE(t.trailer, (Entry4{0xFF, 0xFF, 0xFF, 0xFF}));
        // A 2-byte header frame, four 24-byte chunks from offset 2, a 4-byte tail at 98, and then
        // the 0x7F frame.
        QCOMPARE(f->frameHeaders(), (Headers{{3, 0, 2, 0xD1},
                                             {3, 2, 24, 0xD2},
                                             {3, 26, 24, 0xD2},
                                             {3, 50, 24, 0xD2},
                                             {3, 74, 24, 0xD2},
                                             {3, 98, 4, 0xD2},
                                             {3, 0x7F, 1, 0xD3}}));
        f->expectClean();
    }

    // A button count above 16 and positions outside the table never write outside it.
    void boundsOfCountAndPositions()
    {
        // The button count is raised to 40 and every map entry is set to 200 or more, so each
        // placement falls outside the table; the write must still succeed.
        f->setProduct("PROFILE/ButtonCount", 40);
        for (int i = 0; i < kButtonMatrixSize; ++i)
            buttonPositionMap[i] = static_cast<uint8_t>(200 + i);
        for (ButtonAssignment& a : deviceConfig.profiles[0].buttons)
            a = fun(FunLeft);
        QCOMPARE(writeButtonTable(), SendOk);
        // Each call puts one argument past its range (42, 5, 24 or -1) and expects 1 back.
        QCOMPARE(encodeButton(0, 42, 0), 1);
        QCOMPARE(encodeButton(5, 0, 0), 1);
        QCOMPARE(encodeButton(0, 0, 24), 1);
        QCOMPARE(encodeButton(0, 0, -1), 1);
    }

    void failureAtTheThirdFrame()
    {
        // The first fault is limited by the last field 2; the second fault, with -1, applies to
        // every 0x03 frame.
        f->mouse->addFault({Fault::HarmlessChange, 0x03, 2});
        f->mouse->addFault({Fault::WrongData, 0x03, -1});
        deviceConfig.profiles[0].buttons[0] = fun(FunRight);
        // The table send stops with SendFailed; five frames were written, the last being the chunk
        // at offset 26, and the mouse committed nothing.
        QCOMPARE(writeButtonTable(), SendFailed);
        const Headers h = f->frameHeaders();
        QCOMPARE(h.size(), size_t(2 + 3));
        QCOMPARE(h.back(), (std::array<int, 4>{3, 26, 24, 0xD2}));
        QCOMPARE(f->mouse->commitCount(3), 0);
    }

private:
    std::unique_ptr<DeviceFixture> f;
};

// The button table tests need no GUI application object.
QTEST_GUILESS_MAIN(TstButtonReport)
#include "tst_buttonreport.moc"
