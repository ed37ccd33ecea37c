#include "platform/keyrecord.h"
#include "storage/keycodes.h"

#include <QSet>
#include <QtTest>

namespace {

// The 104 keys of a US keyboard: Linux (evdev) key code and the keyboard-page HID usage of the
// same physical key, as the USB HID usage tables give it.
struct PhysicalKey {
    const char* name;
    int linuxKey;
    int usage;
};
const PhysicalKey kKeys[] = {
    {"Esc", 1, 41},         {"1", 2, 30},          {"2", 3, 31},          {"3", 4, 32},
    {"4", 5, 33},           {"5", 6, 34},          {"6", 7, 35},          {"7", 8, 36},
    {"8", 9, 37},           {"9", 10, 38},         {"0", 11, 39},         {"minus", 12, 45},
    {"equal", 13, 46},      {"Backspace", 14, 42}, {"Tab", 15, 43},       {"Q", 16, 20},
    {"W", 17, 26},          {"E", 18, 8},          {"R", 19, 21},         {"T", 20, 23},
    {"Y", 21, 28},          {"U", 22, 24},         {"I", 23, 12},         {"O", 24, 18},
    {"P", 25, 19},          {"[", 26, 47},         {"]", 27, 48},         {"Enter", 28, 40},
    {"left Ctrl", 29, 224}, {"A", 30, 4},          {"S", 31, 22},         {"D", 32, 7},
    {"F", 33, 9},           {"G", 34, 10},         {"H", 35, 11},         {"J", 36, 13},
    {"K", 37, 14},          {"L", 38, 15},         {";", 39, 51},         {"'", 40, 52},
    {"`", 41, 53},          {"left Shift", 42, 225}, {"backslash", 43, 49}, {"Z", 44, 29},
    {"X", 45, 27},          {"C", 46, 6},          {"V", 47, 25},         {"B", 48, 5},
    {"N", 49, 17},          {"M", 50, 16},         {",", 51, 54},         {".", 52, 55},
    {"/", 53, 56},          {"right Shift", 54, 229}, {"keypad *", 55, 85}, {"left Alt", 56, 226},
    {"Space", 57, 44},      {"CapsLock", 58, 57},  {"F1", 59, 58},        {"F2", 60, 59},
    {"F3", 61, 60},         {"F4", 62, 61},        {"F5", 63, 62},        {"F6", 64, 63},
    {"F7", 65, 64},         {"F8", 66, 65},        {"F9", 67, 66},        {"F10", 68, 67},
    {"Num Lock", 69, 83},   {"Scroll Lock", 70, 71}, {"keypad 7", 71, 95}, {"keypad 8", 72, 96},
    {"keypad 9", 73, 97},   {"keypad -", 74, 86},  {"keypad 4", 75, 92},  {"keypad 5", 76, 93},
    {"keypad 6", 77, 94},   {"keypad +", 78, 87},  {"keypad 1", 79, 89},  {"keypad 2", 80, 90},
    {"keypad 3", 81, 91},   {"keypad 0", 82, 98},  {"keypad .", 83, 99},  {"F11", 87, 68},
    {"F12", 88, 69},        {"keypad Enter", 96, 88}, {"right Ctrl", 97, 228}, {"keypad /", 98, 84},
    {"Print Screen", 99, 70}, {"right Alt", 100, 230}, {"Home", 102, 74}, {"Up", 103, 82},
    {"Page Up", 104, 75},   {"Left", 105, 80},     {"Right", 106, 79},    {"End", 107, 77},
    {"Down", 108, 81},      {"Page Down", 109, 78}, {"Insert", 110, 73},  {"Delete", 111, 76},
    {"Pause", 119, 72},     {"left Super", 125, 227}, {"right Super", 126, 231}, {"Menu", 127, 101},
};

int usageOf(const KeyHookRecord& record)
{
    int usage = 0;
    scanCodeToHidUsage(remapHookScanCode(record.scanCode, record.flags), usage);
    return usage;
}

}  // namespace

class TestKeyRecord : public QObject {
    Q_OBJECT
private slots:
    void everyKeyReachesItsUsage();
    void keysOutsideTheSetGiveNoRecord();
    void altFlag_data();
    void altFlag();
    void altHeldAtStart();
};

// Each of the 104 keys, pressed and released alone, comes out of the remap as the HID usage of the
// same physical key; no two keys share a key code.
void TestKeyRecord::everyKeyReachesItsUsage()
{
    QCOMPARE(int(sizeof kKeys / sizeof kKeys[0]), kKeyTableSize);
    QSet<int> codes;
    for (const PhysicalKey& key : kKeys) {
        KeyRecordBuilder builder;
        KeyHookRecord press, release;
        QVERIFY2(builder.build(key.linuxKey, true, 10, press), key.name);
        QVERIFY2(builder.build(key.linuxKey, false, 20, release), key.name);
        QVERIFY2(!press.isRelease() && release.isRelease(), key.name);
        QCOMPARE(press.linuxKey, key.linuxKey);
        QCOMPARE(release.time, 20u);
        const int code = remapHookScanCode(press.scanCode, press.flags);
        QVERIFY2(usageOf(press) == key.usage,
                 qPrintable(QStringLiteral("%1: usage %2, expected %3").arg(key.name).arg(usageOf(press)).arg(key.usage)));
        QVERIFY2(remapHookScanCode(release.scanCode, release.flags) == code, key.name);
        QVERIFY2(!keyCodeName(unsigned(code)).isEmpty(), key.name);
        codes.insert(code);
        QCOMPARE(press.rightAlt, key.linuxKey == kLinuxKeyRightAlt);
    }
    QCOMPARE(codes.size(), kKeyTableSize);
}

void TestKeyRecord::keysOutsideTheSetGiveNoRecord()
{
    // 0, the non-US 102nd key, keypad = and Mute, F13, and codes beyond the keyboard.
    for (int linuxKey : {0, 84, 86, 89, 113, 117, 183, 240, 300, -1}) {
        KeyRecordBuilder builder;
        KeyHookRecord record;
        record.scanCode = 77;
        QVERIFY(!builder.build(linuxKey, true, 0, record));
        QCOMPARE(record.scanCode, 77u);
    }
}

void TestKeyRecord::altFlag_data()
{
    // A sequence of transitions ("+" press, "-" release, Linux key codes) and the flags of the last
    // record.
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("code");
    QTest::newRow("right Alt down") << "+100" << 0x21u << 239;
    QTest::newRow("right Alt up") << "+100 -100" << 0x81u << 239;
    QTest::newRow("left Alt down") << "+56" << 0x20u << 56;
    QTest::newRow("left Alt up") << "+56 -56" << 0x80u << 56;
    QTest::newRow("keypad 1 with Alt held") << "+56 +79" << 0x20u << 79;
    QTest::newRow("keypad 1 up with Alt held") << "+56 +79 -79" << 0xA0u << 79;
    QTest::newRow("keypad 1 after Alt") << "+56 -56 +79" << 0x00u << 230;
    QTest::newRow("Up with Alt held") << "+56 +103" << 0x21u << 72;
    QTest::newRow("left Alt up, right still held") << "+100 +56 -56" << 0xA0u << 56;
    QTest::newRow("right Alt up, left still held") << "+56 +100 -100" << 0xA1u << 56;
    QTest::newRow("Alt up after a key outside the set") << "+56 +183 -56" << 0x80u << 56;
}

void TestKeyRecord::altFlag()
{
    QFETCH(QString, sequence);
    QFETCH(unsigned, flags);
    QFETCH(int, code);
    KeyRecordBuilder builder;
    KeyHookRecord last;
    for (const QString& step : sequence.split(QLatin1Char(' '))) {
        KeyHookRecord record;
        if (builder.build(step.mid(1).toInt(), step.startsWith(QLatin1Char('+')), 0, record))
            last = record;
    }
    QCOMPARE(last.flags, flags);
    QCOMPARE(remapHookScanCode(last.scanCode, last.flags), code);
}

void TestKeyRecord::altHeldAtStart()
{
    KeyRecordBuilder builder;
    builder.setAltHeld(false, true);
    KeyHookRecord record;
    QVERIFY(builder.build(30, true, 0, record));
    QCOMPARE(record.flags, 0x20u);
    QVERIFY(builder.build(100, false, 0, record));  // the release of the key held at the start
    QCOMPARE(record.flags, 0x81u);
    QVERIFY(builder.build(30, false, 0, record));
    QCOMPARE(record.flags, 0x80u);
}

QTEST_APPLESS_MAIN(TestKeyRecord)
#include "tst_keyrecord.moc"
