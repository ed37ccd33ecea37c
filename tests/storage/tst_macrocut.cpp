/*
 * Tests cutMacroEvents, which shortens a macro event list to a limit and returns how many events
 * it dropped. The cut never leaves a key or button press without its release. Each case is written
 * as short tokens, which parse turns into MacroEvent values and print turns back into text. Each
 * row therefore reads as the text before the cut, the limit, the text after it and the count
 * removed.
 */
#include "storage/macrofile.h"

#include <QtTest>

// Events written as short tokens: "k4" key press of usage 4, "K4" its release, "b1" button press
// of mask 1, "B1" its release, "d" a delay, "m" a move.
static std::vector<MacroEvent> parse(const QString& text)
{
    std::vector<MacroEvent> events;
    for (const QString& t : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        MacroEvent e;
        // A bare "d" or "m" gives toInt() of 0, and the cast keeps only the low byte of the
        // number.
        const uint8_t code = static_cast<uint8_t>(t.mid(1).toInt());
        switch (t.at(0).toLatin1()) {
        case 'k': e.type = MacroKeyPress; e.L = code; break;
        case 'K': e.type = MacroKeyRelease; e.L = code; break;
        case 'b': e.type = MacroButtonPress; e.L = code; break;
        case 'B': e.type = MacroButtonRelease; e.L = code; break;
        // Delays and moves get fixed L values. print ignores L for them, so only their position is
        // compared.
        case 'd': e.type = MacroDelay; e.L = 1; break;
        // Any letter not listed above becomes a move.
        default: e.type = MacroMove; e.L = 3; break;
        }
        events.push_back(e);
    }
    return events;
}

static QString print(const std::vector<MacroEvent>& events)
{
    QStringList out;
    for (const MacroEvent& e : events) {
        switch (e.type) {
        case MacroKeyPress: out << QStringLiteral("k%1").arg(e.L); break;
        case MacroKeyRelease: out << QStringLiteral("K%1").arg(e.L); break;
        case MacroButtonPress: out << QStringLiteral("b%1").arg(e.L); break;
        case MacroButtonRelease: out << QStringLiteral("B%1").arg(e.L); break;
        case MacroDelay: out << QStringLiteral("d"); break;
        default: out << QStringLiteral("m"); break;
        }
    }
    return out.join(QLatin1Char(' '));
}

class TestMacroCut : public QObject {
    Q_OBJECT
private slots:
    void cutNeverLeavesAPressHeld_data();
    void cutNeverLeavesAPressHeld();
};

void TestMacroCut::cutNeverLeavesAPressHeld_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("removed");
    QTest::newRow("fits") << "k4 K4 k5" << 3 << "k4 K4 k5" << 0;
    QTest::newRow("fits, unbalanced kept as is") << "k4 d" << 5 << "k4 d" << 0;
    QTest::newRow("cut after a release") << "k4 K4 k5 K5" << 2 << "k4 K4" << 2;
    // Limit 3 keeps k4 K4 k5, but k5's release falls past the limit, so k5 goes too. The 2 removed
    // events are k5 and K5.
    QTest::newRow("cut between press and release") << "k4 K4 k5 K5" << 3 << "k4 K4" << 2;
    // b1 lies inside the first 4 events, but its release B1 is fifth, so b1 is dropped from the
    // front. The delay and the key pair stay.
    QTest::newRow("held button dropped") << "b1 d k4 K4 B1" << 4 << "d k4 K4" << 2;
    // Keys and buttons are tracked apart even with one code. b1 has its release within the limit
    // and k1 does not, so only k1 is dropped.
    QTest::newRow("key and button with one code") << "k1 b1 B1 K1" << 3 << "b1 B1" << 2;
    // Two presses of usage 4 share one release. One press is matched and kept; the other press and
    // the delay past the limit make up the 2 removed.
    QTest::newRow("repeated press, one release") << "k4 k4 K4 d" << 3 << "k4 K4" << 2;
    // A release with no press before it is kept. Only k5 is removed, so the count is 1.
    QTest::newRow("release without press kept") << "K9 k4 K4 k5" << 3 << "K9 k4 K4" << 1;
    QTest::newRow("moves and delays stay") << "k4 m d m K4" << 4 << "m d m" << 2;
    // A limit of zero or below empties the list, and every event counts as removed.
    QTest::newRow("limit zero") << "k4 K4" << 0 << "" << 2;
    QTest::newRow("negative limit") << "d d" << -1 << "" << 2;
}

void TestMacroCut::cutNeverLeavesAPressHeld()
{
    QFETCH(QString, events);
    QFETCH(int, limit);
    std::vector<MacroEvent> list = parse(events);
    const int removed = cutMacroEvents(list, limit);
    // QTEST compares against the row's kept and removed columns directly, so those two need no
    // QFETCH.
    QTEST(print(list), "kept");
    QTEST(removed, "removed");
}

QTEST_APPLESS_MAIN(TestMacroCut)
#include "tst_macrocut.moc"
