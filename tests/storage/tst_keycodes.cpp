/*
 * Checks the key-code tables and converters. Every row of kKeyTable must convert its code to its
 * HID usage and back again, and both columns must be unique. Every code in the table must also
 * have a name. Data-driven cases pin single lookups, names, scan-code translation with the
 * extended flag, and the hook remap, which also reads the injected, Alt-held and released flags. A
 * lookup that misses must return false and leave the caller's output variable as it was, so a
 * value set beforehand survives the call.
 */
#include "storage/keycodes.h"

#include <QSet>
#include <QtTest>

class TestKeyCodes : public QObject {
    Q_OBJECT
private slots:
    void tableRoundTripsAndIsUnique();
    void lookups_data();
    void lookups();
    void missesLeaveOutputUntouched();
    void names_data();
    void names();
    void scanCodes_data();
    void scanCodes();
    void hookRemap_data();
    void hookRemap();
};

// Walks the whole table and converts each row in both directions. Each code and usage also goes
// into a set, and the sets are then compared with kKeyTableSize, so a duplicate in either column
// makes its set smaller and fails the test.
void TestKeyCodes::tableRoundTripsAndIsUnique()
{
    QSet<int> codes, usages;
    for (const KeyTableRow& row : kKeyTable) {
        codes.insert(row.code);
        usages.insert(row.usage);
        // Both outputs start at -1, which the miss test also checks as a missing code. A lookup
        // that returned true without writing would therefore fail the compare.
        int usage = -1, code = -1;
        QVERIFY(scanCodeToHidUsage(row.code, usage));
        QCOMPARE(usage, row.usage);
        QVERIFY(hidUsageToScanCode(usage, code));
        QCOMPARE(code, row.code);
        // QVERIFY2 prints the failing code, so an unnamed row can be found in the test log.
        QVERIFY2(!keyCodeName(unsigned(row.code)).isEmpty(), qPrintable(QString::number(row.code)));
    }
    QCOMPARE(codes.size(), kKeyTableSize);
    QCOMPARE(usages.size(), kKeyTableSize);
    // Usages 50 and 100 must appear in no row, because the miss test uses them to reach the
    // failure path of hidUsageToScanCode.
    QVERIFY(!usages.contains(50));
    QVERIFY(!usages.contains(100));
}

// Rows mix plain codes with the table's codes for keypad and right-hand keys, for example 235 for
// keypad 7 and 238 for right Ctrl. Both ranges are therefore tested in each direction.
void TestKeyCodes::lookups_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("usage");
    QTest::newRow("A") << 30 << 4;
    QTest::newRow("Home") << 71 << 74;
    QTest::newRow("keypad 7") << 235 << 95;
    QTest::newRow("right Ctrl") << 238 << 228;
    QTest::newRow("Print Screen") << 55 << 70;
    QTest::newRow("Pause") << 69 << 72;
    QTest::newRow("LWindows") << 91 << 227;
    QTest::newRow("keypad Enter") << 229 << 88;
}

// Round-trips one row: code to usage, then that usage back to the same code.
void TestKeyCodes::lookups()
{
    QFETCH(int, code);
    QFETCH(int, usage);
    int u = 0, c = 0;
    QVERIFY(scanCodeToHidUsage(code, u));
    QCOMPARE(u, usage);
    QVERIFY(hidUsageToScanCode(usage, c));
    QCOMPARE(c, code);
}

void TestKeyCodes::missesLeaveOutputUntouched()
{
    // The misses cover several kinds of code. 0 and 84 are gaps, 240 to 242 have button names but
    // no usage, and 243, 300 and -1 lie past the table's codes.
    for (int code : {0, 84, 240, 241, 242, 243, 300, -1}) {
        // The sentinels 1234 and 77 must still be there after each failed lookup.
        int usage = 1234;
        QVERIFY(!scanCodeToHidUsage(code, usage));
        QCOMPARE(usage, 1234);
    }
    for (int usage : {0, 50, 100, 255, 1000}) {
        int code = 77;
        QVERIFY(!hidUsageToScanCode(usage, code));
        QCOMPARE(code, 77);
    }
}

// keyCodeName takes an unsigned code. Code 0, the gaps 84, 89, 94 and 223, and the codes 243 and
// 300 must all give an empty string.
void TestKeyCodes::names_data()
{
    QTest::addColumn<unsigned>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0u << QString();
    QTest::newRow("Esc") << 1u << "Esc";
    QTest::newRow("grave") << 41u << "`";
    // Punctuation keys are named by their character, so the backslash has to be escaped in the
    // literal.
    QTest::newRow("backslash") << 43u << "\\";
    QTest::newRow("slash") << 53u << "/";
    QTest::newRow("Up") << 72u << "Up";
    QTest::newRow("CapsLock") << 58u << "CapsLock";
    QTest::newRow("Pause Break") << 69u << "Pause Break";
    QTest::newRow("84 has none") << 84u << QString();
    QTest::newRow("F11") << 87u << "F11";
    QTest::newRow("89 has none") << 89u << QString();
    QTest::newRow("App") << 93u << "App";
    QTest::newRow("94 has none") << 94u << QString();
    QTest::newRow("223 has none") << 223u << QString();
    QTest::newRow("Num De") << 224u << "Num De";
    QTest::newRow("RAlt") << 239u << "RAlt";
    QTest::newRow("Left Button") << 240u << "Left Button";
    QTest::newRow("Middle Button") << 242u << "Middle Button";
    QTest::newRow("243 has none") << 243u << QString();
    QTest::newRow("300 has none") << 300u << QString();
}

void TestKeyCodes::names()
{
    QFETCH(unsigned, code);
    QFETCH(QString, name);
    QCOMPARE(keyCodeName(code), name);
}

// The same scan can give two codes depending on the extended flag. Scan 28 gives Enter (28)
// without the flag and keypad Enter (229) with it. Scans 55, 71 and 83 work the other way round:
// they give keypad *, keypad 7 and keypad . without the flag, and keep 55, 71 and 83 with it.
void TestKeyCodes::scanCodes_data()
{
    QTest::addColumn<int>("scan");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("code");
    QTest::newRow("keypad Enter") << 28 << true << 229;
    QTest::newRow("Enter") << 28 << false << 28;
    QTest::newRow("right Ctrl") << 29 << true << 238;
    QTest::newRow("keypad /") << 53 << true << 226;
    QTest::newRow("right Alt") << 56 << true << 239;
    QTest::newRow("Num Lock") << 69 << true << 225;
    QTest::newRow("keypad *") << 55 << false << 227;
    QTest::newRow("Print Screen") << 55 << true << 55;
    QTest::newRow("keypad 7") << 71 << false << 235;
    QTest::newRow("Home") << 71 << true << 71;
    QTest::newRow("keypad 8") << 72 << false << 236;
    QTest::newRow("keypad 9") << 73 << false << 228;
    QTest::newRow("keypad 4") << 75 << false << 233;
    QTest::newRow("keypad 6") << 77 << false << 234;
    QTest::newRow("keypad 1") << 79 << false << 230;
    QTest::newRow("keypad 2") << 80 << false << 231;
    QTest::newRow("keypad 3") << 81 << false << 232;
    QTest::newRow("keypad 0") << 82 << false << 237;
    QTest::newRow("keypad .") << 83 << false << 224;
    QTest::newRow("Delete") << 83 << true << 83;
    QTest::newRow("A") << 30 << false << 30;
}

void TestKeyCodes::scanCodes()
{
    QFETCH(int, scan);
    QFETCH(bool, extended);
    QFETCH(int, code);
    QCOMPARE(keyCodeFromScan(scan, extended), code);
}

void TestKeyCodes::hookRemap_data()
{
    // flags: 0x01 extended, 0x10 injected, 0x20 Alt held, 0x80 released.
    QTest::addColumn<unsigned>("scan");
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("code");
    // The released bit 0x80 leaves the result unchanged. For example, 0x81 on scan 0x1C still
    // gives keypad Enter, 229.
    QTest::newRow("keypad Enter") << 0x1Cu << 0x01u << 229;
    QTest::newRow("keypad Enter up") << 0x1Cu << 0x81u << 229;
    QTest::newRow("Enter") << 0x1Cu << 0x00u << 28;
    QTest::newRow("right Ctrl") << 0x1Du << 0x01u << 238;
    QTest::newRow("right Ctrl up") << 0x1Du << 0x81u << 238;
    QTest::newRow("left Ctrl") << 0x1Du << 0x00u << 29;
    // With Alt held (0x21) the extended right Ctrl scan gives the left Ctrl code 29 instead of
    // 238.
    QTest::newRow("right Ctrl, Alt held") << 0x1Du << 0x21u << 29;
    QTest::newRow("keypad /") << 0x35u << 0x01u << 226;
    QTest::newRow("slash") << 0x35u << 0x00u << 53;
    QTest::newRow("keypad *") << 0x37u << 0x00u << 227;
    QTest::newRow("Print Screen") << 0x37u << 0x01u << 55;
    QTest::newRow("right Alt down, Alt held") << 0x38u << 0x21u << 239;
    QTest::newRow("right Alt down") << 0x38u << 0x01u << 239;
    QTest::newRow("right Alt up") << 0x38u << 0x81u << 239;
    // 0xA1 is released, Alt held and extended together (0x80, 0x20 and 0x01). Unlike the plain
    // release 0x81, which gives 239, it maps to 56.
    QTest::newRow("right Alt up, Alt still held") << 0x38u << 0xA1u << 56;
    QTest::newRow("left Alt down, Alt held") << 0x38u << 0x20u << 56;
    QTest::newRow("left Alt up") << 0x38u << 0x80u << 56;
    // Injected events (0x10) get no remap. An injected extended Alt stays at 56, and an injected
    // keypad 1 stays at 79.
    QTest::newRow("right Alt injected") << 0x38u << 0x11u << 56;
    QTest::newRow("Num Lock") << 0x45u << 0x01u << 225;
    QTest::newRow("Pause") << 0x45u << 0x00u << 69;
    QTest::newRow("keypad 7") << 0x47u << 0x00u << 235;
    QTest::newRow("keypad 7 up") << 0x47u << 0x80u << 235;
    QTest::newRow("Home") << 0x47u << 0x01u << 71;
    QTest::newRow("keypad 8") << 0x48u << 0x00u << 236;
    QTest::newRow("keypad 9") << 0x49u << 0x00u << 228;
    QTest::newRow("keypad 4") << 0x4Bu << 0x00u << 233;
    // Scan 0x4C passes through as 76, while its neighbouring keypad scans are remapped.
    QTest::newRow("keypad 5") << 0x4Cu << 0x00u << 76;
    QTest::newRow("keypad 6") << 0x4Du << 0x00u << 234;
    QTest::newRow("keypad 1") << 0x4Fu << 0x00u << 230;
    // Keypad scans are remapped only when neither the Alt-held nor the injected bit is set. With
    // either bit, 0x4F stays 79.
    QTest::newRow("keypad 1, Alt held") << 0x4Fu << 0x20u << 79;
    QTest::newRow("keypad 1 injected") << 0x4Fu << 0x10u << 79;
    QTest::newRow("keypad 2") << 0x50u << 0x00u << 231;
    QTest::newRow("keypad 3") << 0x51u << 0x00u << 232;
    QTest::newRow("keypad 0") << 0x52u << 0x00u << 237;
    QTest::newRow("keypad .") << 0x53u << 0x00u << 224;
    QTest::newRow("Delete") << 0x53u << 0x01u << 83;
    QTest::newRow("Up, Alt held") << 0x48u << 0x21u << 72;
    QTest::newRow("A") << 0x1Eu << 0x00u << 30;
    QTest::newRow("Windows") << 0x5Bu << 0x01u << 91;
    // A scan wider than a byte passes through unchanged: 0x147 comes back as 0x147.
    QTest::newRow("beyond a byte") << 0x147u << 0x00u << 0x147;
}

void TestKeyCodes::hookRemap()
{
    QFETCH(unsigned, scan);
    QFETCH(unsigned, flags);
    QFETCH(int, code);
    QCOMPARE(remapHookScanCode(scan, flags), code);
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestKeyCodes)
#include "tst_keycodes.moc"
