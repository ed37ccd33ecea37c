// Macro files read for the mouse, their layout in the mouse's macro slots, and the upload frames.

#include "device/buttonreport.h"
#include "device/macroupload.h"
#include "devicefixture.h"
#include "storage/buttonfunctions.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "support/debuglines.h"

#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>

using Fault = EmulatedMouse::Fault;
using Steps = std::vector<MacroStep>;
Q_DECLARE_METATYPE(Steps)

namespace {
const MacroStep D{0x06, 0x01, 0x00};  // the 10-ms delay the upload inserts
const MacroStep Z{0, 0, 0};

// Event k of the layout macros: a mouse move of k + 4 to the right (stored type, low, high); moves
// are never cut for a missing release.
MacroStep step(int k) { return {0x02, uint8_t(k + 4), 0}; }

// Writes a macro file: events given as {type, H, L} in the file's terms.
void writeMacro(const QString& name, int count, const std::vector<MacroEvent>& events)
{
    QDir().mkpath(macroDirPath());
    QSettings s(macroDirPath() + name + ".MSMACRO", QSettings::IniFormat);
    s.setValue("Setting/Count", count);
    for (size_t k = 0; k < events.size(); ++k) {
        s.setValue(QStringLiteral("Setting/Map_%1").arg(k), events[k].type);
        s.setValue(QStringLiteral("Setting/DataH_%1").arg(k), events[k].H);
        s.setValue(QStringLiteral("Setting/DataL_%1").arg(k), events[k].L);
    }
}

std::vector<MacroEvent> keyEvents(int n)
{
    std::vector<MacroEvent> out;
    for (int k = 0; k < n; ++k)
        out.push_back({0x84, 0, uint8_t(k + 4)});
    return out;
}

std::vector<MacroEvent> moveEvents(int n)
{
    std::vector<MacroEvent> out;
    for (int k = 0; k < n; ++k)
        out.push_back({0x02, 0, uint8_t(k + 4)});
    return out;
}

// Macros in short tokens: "k4" key press of usage 4, "K4" its release, "b1" button press of
// mask 1, "B1" its release, "d" a 10-ms delay, "m" a move.
std::vector<MacroEvent> parse(const QString& text)
{
    std::vector<MacroEvent> events;
    for (const QString& t : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const uint8_t code = uint8_t(t.mid(1).toInt());
        switch (t.at(0).toLatin1()) {
        case 'k': events.push_back({MacroKeyPress, 0, code}); break;
        case 'K': events.push_back({MacroKeyRelease, 0, code}); break;
        case 'b': events.push_back({MacroButtonPress, 0, code}); break;
        case 'B': events.push_back({MacroButtonRelease, 0, code}); break;
        case 'd': events.push_back({MacroDelay, 0, 1}); break;
        default: events.push_back({MacroMove, 0, 3}); break;
        }
    }
    return events;
}

// The presses of a slot (inserted delays aside) that no later release of the same key or button
// ends, as "k<usage>" or "b<mask>".
QStringList heldAtTheEnd(const Steps& slot)
{
    QStringList held;
    for (const MacroStep& s : slot) {
        const QString code = QString::number(s[1]);
        if (s[0] == MacroKeyPress)
            held << "k" + code;
        else if (s[0] == MacroButtonPress)
            held << "b" + code;
        else if (s[0] == MacroKeyRelease || s[0] == MacroButtonRelease) {
            const int i = held.lastIndexOf((s[0] == MacroKeyRelease ? "k" : "b") + code);
            if (i >= 0)
                held.removeAt(i);
        }
    }
    return held;
}

// Layout without delay events: after every fourth event a delay, after the last event a closing
// delay, then one more position (a group delay when n mod 4 is 3).
Steps spread(int events)
{
    Steps s;
    for (int k = 0; k < events; ++k) {
        s.push_back(step(k));
        if (k % 4 == 3)
            s.push_back(D);
    }
    return s;
}

// The slot the mouse holds after the upload of these events: verbatim when one is a delay,
// otherwise spread as the layouts below show (trailing zero positions are not held).
Steps slotOf(const std::vector<MacroEvent>& events)
{
    Steps s;
    const bool withDelay =
        std::any_of(events.begin(), events.end(), [](const MacroEvent& e) { return e.type == MacroDelay; });
    for (size_t k = 0; k < events.size(); ++k) {
        s.push_back({events[k].type, events[k].L, events[k].H});
        if (!withDelay && k % 4 == 3)
            s.push_back(D);
    }
    if (!withDelay) {
        s.push_back(D);  // closing delay
        if (events.size() % 4 == 3)
            s.push_back(D);  // the next group delay
    }
    return s;
}

ButtonAssignment macroButton(const QString& name)
{
    ButtonAssignment a;
    a.Fun = FunMacro;
    a.macroname = name;
    a.LoopNumber = 1;
    return a;
}
}  // namespace

class TstMacroUpload : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { QLoggingCategory::setFilterRules(QString()); }
    void init()
    {
        // The upload's trace lines are checked below.
        QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.device.debug=true"));
        f.reset(new DeviceFixture);
        macroSlotMap.clear();
    }
    void cleanup() { f.reset(); }

    // Layouts of 0, 3, 4, 6, 47 and 63 events as the mouse holds them after the upload.
    void layouts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("withDelay");
        QTest::addColumn<Steps>("expected");
        QTest::newRow("0") << 0 << false << Steps{D};  // D 0, trailing zero not held
        QTest::newRow("3") << 3 << false << Steps{step(0), step(1), step(2), D, D};
        QTest::newRow("4") << 4 << false << Steps{step(0), step(1), step(2), step(3), D, D};
        QTest::newRow("6") << 6 << false << Steps{step(0), step(1), step(2), step(3), D, step(4), step(5), D};
        Steps s47 = spread(47);  // 47 events and 11 group delays fill positions 0-57
        s47.push_back(D);            // closing delay at 58
        s47.push_back(D);            // position 59: the twelfth group delay
        QTest::newRow("47") << 47 << false << s47;
        // 63 events without a delay: the slot's 66 positions hold events 0-52 with their group
        // delays; the rest is cut.
        Steps s63 = spread(53);
        QTest::newRow("63 without delay") << 63 << false << s63;
        Steps s63d;
        for (int k = 0; k < 62; ++k)
            s63d.push_back(step(k));
        s63d.push_back({0x06, 0x05, 0x00});  // the file's own 50-ms delay, last
        QTest::newRow("63 with a delay") << 63 << true << s63d;
    }
    void layouts()
    {
        QFETCH(int, count);
        QFETCH(bool, withDelay);
        QFETCH(Steps, expected);
        std::vector<MacroEvent> events = moveEvents(count);
        if (withDelay)
            events.back() = MacroEvent{0x06, 0x00, 0x05};
        writeMacro("m", count, events);
        deviceConfig.profiles[0].buttons[0] = macroButton("m");
        QCOMPARE(writeButtonTable(), SendOk);
        QCOMPARE(uploadMacros(), SendOk);
        QCOMPARE(f->mouse->macroSlot(0), expected);
        QCOMPARE(f->mouse->commitCount(5), 1);
        QVERIFY(macroSlotMap.empty());
        QCOMPARE(f->clock.pauseCount(50), 1);
        f->expectClean();
        // the slot's bytes past the layout are zero, never past 200
        const Bytes table = f->mouse->committedTable(5);
        QVERIFY(std::all_of(table.begin() + 200, table.end(), [](uint8_t b) { return b == 0; }));
    }

    // A macro longer than its slot holds (63 events; 53 without delay events) is cut without
    // leaving a key or button pressed on the mouse, and the debug log says what was cut.
    void cutNeverLeavesAPressHeld_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("log");
        auto pairs = [](int n) {
            QStringList t;
            for (int i = 0; i < n; ++i)
                t << QStringLiteral("k%1 K%1").arg(i + 4);
            return t.join(QLatin1Char(' '));
        };
        auto moves = [](int n) {
            QStringList t;
            for (int i = 0; i < n; ++i)
                t << QStringLiteral("m");
            return t.join(QLatin1Char(' '));
        };
        // 71 events: the cut after event 62 falls between a key's press and release, and the
        // button held from event 1 is released at the end.
        QTest::newRow("with a delay")
            << "d b1 " + pairs(34) + " B1" << "d " + pairs(30)
            << R"(^Macro "m" cut to fit its slot of 63 events: 61 of 71 events sent, 2 press\(es\) left out whose release was cut$)";
        // 63 events without a delay: the slot holds 53; Shift stays held over the cut.
        QTest::newRow("without a delay, key held")
            << "k225 m " + pairs(30) + " K225" << "m " + pairs(25)
            << R"(^Macro "m" cut to fit its slot of 53 events without delays: 51 of 63 events sent, 2 press)";
        QTest::newRow("without a delay, button held")
            << "b1 " + moves(61) + " B1" << moves(52)
            << R"(^Macro "m" cut to fit its slot of 53 events without delays: 52 of 63 events sent, 1 press)";
    }
    void cutNeverLeavesAPressHeld()
    {
        QFETCH(QString, file);
        QFETCH(QString, sent);
        QFETCH(QString, log);
        const std::vector<MacroEvent> events = parse(file);
        writeMacro("m", int(events.size()), events);
        deviceConfig.profiles[0].buttons[0] = macroButton("m");
        QCOMPARE(writeButtonTable(), SendOk);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(log));
        QCOMPARE(uploadMacros(), SendOk);
        const Steps slot = f->mouse->macroSlot(0);
        QCOMPARE(heldAtTheEnd(slot), QStringList());
        QCOMPARE(slot, slotOf(parse(sent)));
        f->expectClean();
        // A button assignment keeps the file's first 63 events as they are.
        ButtonAssignment a;
        readMacroIntoAssignment("m", a);
        QCOMPARE(a.KeyNumber, std::min(int(events.size()), 63));
        QCOMPARE(a.KeyInfo[0].map, events[0].type);
    }

    // Frames of slot 0 start with the first-frame phase; slot 1 at offset 200; slot 19 ends at 3980.
    void framesOfEverySlot()
    {
        for (int s = 0; s < 20; ++s) {
            const QString name = QStringLiteral("m%1").arg(s);
            writeMacro(name, 1, moveEvents(1));
            macroSlotMap[uint8_t(s)] = name;
            deviceConfig.profiles[1 + s / 10].buttons[s % 10] = macroButton(name);
        }
        deviceConfig.profiles[4].buttons[0] = macroButton("m3");  // once uploaded, a name is not read again
        QCOMPARE(uploadMacros(), SendOk);
        const Headers h = f->frameHeaders();
        QCOMPARE(h.size(), size_t(201));
        QCOMPARE(h[0], (std::array<int, 4>{5, 0, 20, 0xD1}));
        QCOMPARE(h[10], (std::array<int, 4>{5, 200, 20, 0xD2}));
        QCOMPARE(h[199], (std::array<int, 4>{5, 3980, 20, 0xD2}));
        QCOMPARE(h[200], (std::array<int, 4>{5, 0x0FFF, 1, 0xD3}));
        QCOMPARE(f->mouse->macroSlot(19), (Steps{step(0), D}));
        QCOMPARE(f->clock.pauseCount(50), 20);
        QVERIFY(macroSlotMap.empty());
        f->expectClean();
    }

    void nothingToSend()
    {
        deviceConfig.profiles[0].buttons[0].Fun = FunLeft;
        QCOMPARE(writeButtonTable(), SendOk);
        f->mouse->clearLog();
        QCOMPARE(uploadMacros(), SendOk);
        QCOMPARE(f->mouse->writeCount(), 0);
    }

    void sharedNameUploadedOnce()
    {
        writeMacro("shared", 2, moveEvents(2));
        deviceConfig.profiles[0].buttons[1] = macroButton("shared");
        deviceConfig.profiles[0].buttons[3] = macroButton("shared");
        deviceConfig.profiles[2].buttons[3] = macroButton("shared");
        QCOMPARE(writeButtonTable(), SendOk);
        f->mouse->clearLog();
        QCOMPARE(uploadMacros(), SendOk);
        QCOMPARE(f->mouse->writeCount(), 11);
        QCOMPARE(f->mouse->macroSlot(0), (Steps{step(0), step(1), D}));
    }

    // A missing file sends a lone delay; a name that fails the file-name rule reads no file at all.
    void missingOrUnsafeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "not-there";
        QTest::newRow("parent directory") << "../outside";
        QTest::newRow("separator") << "a/b";
    }
    void missingOrUnsafeNames()
    {
        QFETCH(QString, name);
        QDir().mkpath(configDirPath());
        QSettings outside(configDirPath() + "/outside.MSMACRO", QSettings::IniFormat);
        outside.setValue("Setting/Count", 1);
        outside.setValue("Setting/Map_0", 0x84);
        outside.sync();
        deviceConfig.profiles[0].buttons[0] = macroButton(name);
        QCOMPARE(writeButtonTable(), SendOk);
        QCOMPARE(uploadMacros(), SendOk);
        QCOMPARE(f->mouse->macroSlot(0), (Steps{D}));
    }

    // Counts outside 0-63 never read or write outside the record or the slot.
    void negativeCountReadsAsNoEvents()
    {
        writeMacro("m", -5, keyEvents(3));
        deviceConfig.profiles[0].buttons[0] = macroButton("m");
        QCOMPARE(writeButtonTable(), SendOk);
        QCOMPARE(uploadMacros(), SendOk);
        QCOMPARE(f->mouse->macroSlot(0), (Steps{D}));
    }

    void hugeCountReadsAtMost63Events()
    {
        writeMacro("m", 1000000, moveEvents(2));
        deviceConfig.profiles[0].buttons[0] = macroButton("m");
        QCOMPARE(writeButtonTable(), SendOk);
        QCOMPARE(uploadMacros(), SendOk);
        // missing keys read as 0: events 2 to 62 are zero steps between the inserted delays, cut
        // at the slot's 66 positions (the last, event 52, is zero)
        const Steps got = f->mouse->macroSlot(0);
        QCOMPARE(got.size(), size_t(65));
        QCOMPARE(got[0], step(0));
        QCOMPARE(got[1], step(1));
        QCOMPARE(got[2], Z);
        QCOMPARE(got[4], D);
        QCOMPARE(got[64], D);
    }

    void slotWithLeadingZerosIsNotSent()
    {
        // a delay event later on: sent verbatim; its first five bytes are zero
        writeMacro("z", 3, {{0, 0, 0}, {0, 7, 0}, {0x06, 0, 1}});
        deviceConfig.profiles[0].buttons[0] = macroButton("z");
        QCOMPARE(writeButtonTable(), SendOk);
        f->mouse->clearLog();
        QCOMPARE(uploadMacros(), SendOk);
        QCOMPARE(f->mouse->writeCount(), 0);
    }

    void slotTwentyEndsTheUpload()
    {
        for (int s = 0; s <= 20; ++s)
            macroSlotMap[uint8_t(s)] = QStringLiteral("m%1").arg(s);
        deviceConfig.profiles[0].buttons[0] = macroButton("m20");
        deviceConfig.profiles[0].buttons[1] = macroButton("m0");
        const DebugLines debugLines("mousecfg.device");
        QTest::ignoreMessage(QtDebugMsg, "iIndex>=MAX_MACRO_NUMBER_560");
        QCOMPARE(uploadMacros(), SendOk);
        QCOMPARE(f->mouse->writeCount(), 0);
    }

    void failureLeavesMacrosUncommitted()
    {
        writeMacro("m", 2, moveEvents(2));
        deviceConfig.profiles[0].buttons[0] = macroButton("m");
        QCOMPARE(writeButtonTable(), SendOk);
        f->mouse->clearLog();
        f->mouse->addFault({Fault::HarmlessChange, 0x05, 4});
        f->mouse->addFault({Fault::WrongData, 0x05, -1});
        QCOMPARE(uploadMacros(), SendFailed);
        QCOMPARE(f->mouse->writeCount(), 4 + 3);
        QCOMPARE(f->mouse->commitCount(5), 0);
        QVERIFY(f->mouse->macroSlot(0).empty());
    }

    // The shared reader keeps what the file holds; assignments take at most 63 events.
    void macroFileReader()
    {
        writeMacro("long", 70, keyEvents(70));
        std::vector<MacroEvent> events;
        QCOMPARE(readMacroFile("long", events), 70);
        QCOMPARE(events.size(), size_t(70));
        QCOMPARE(readMacroFile("long", events, 63), 70);
        QCOMPARE(events.size(), size_t(63));
        QCOMPARE(int(events[5].L), 9);
        ButtonAssignment a;
        a.KeyInfo[63 - 1] = KeyEvent{1, 1, 1};
        readMacroIntoAssignment("long", a);
        QCOMPARE(a.KeyNumber, 63);
        QCOMPARE(a.KeyInfo[2], (KeyEvent{0x84, 6, 0}));

        writeMacro("short", 3, keyEvents(3));
        a.KeyInfo[5] = KeyEvent{9, 9, 9};
        readMacroIntoAssignment("short", a);
        QCOMPARE(a.KeyNumber, 3);
        QCOMPARE(a.KeyInfo[5], (KeyEvent{9, 9, 9}));  // events past the count keep their contents

        writeMacro("neg", -2, keyEvents(1));
        QCOMPARE(readMacroFile("neg", events), 0);
        QVERIFY(events.empty());
        QVERIFY(macroFilePath("..").isEmpty());
        QCOMPARE(macroFilePath("ok"), macroDirPath() + "ok.MSMACRO");
    }

private:
    std::unique_ptr<DeviceFixture> f;
};

QTEST_GUILESS_MAIN(TstMacroUpload)
#include "tst_macroupload.moc"
