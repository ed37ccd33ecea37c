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
};

void TestKeyCodes::tableRoundTripsAndIsUnique()
{
    QSet<int> codes, usages;
    for (const KeyTableRow& row : kKeyTable) {
        codes.insert(row.code);
        usages.insert(row.usage);
        int usage = -1, code = -1;
        QVERIFY(scanCodeToHidUsage(row.code, usage));
        QCOMPARE(usage, row.usage);
        QVERIFY(hidUsageToScanCode(usage, code));
        QCOMPARE(code, row.code);
        QVERIFY2(!keyCodeName(unsigned(row.code)).isEmpty(), qPrintable(QString::number(row.code)));
    }
    QCOMPARE(codes.size(), kKeyTableSize);
    QCOMPARE(usages.size(), kKeyTableSize);
    QVERIFY(!usages.contains(50));
    QVERIFY(!usages.contains(100));
}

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
    for (int code : {0, 84, 240, 241, 242, 243, 300, -1}) {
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

void TestKeyCodes::names_data()
{
    QTest::addColumn<unsigned>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0u << QString();
    QTest::newRow("Esc") << 1u << "Esc";
    QTest::newRow("grave") << 41u << "`";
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

QTEST_APPLESS_MAIN(TestKeyCodes)
#include "tst_keycodes.moc"
