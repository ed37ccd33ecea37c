#pragma once
// class MacroRecorder: the rules by which the macro page turns the keys of the desktop into rows
// of its event table while it records. Which key a hook record names (recorderKey), which events
// count (a press of a key already held is the keyboard's auto-repeat and is dropped; anything but
// a plain or extended key-down counts as a release; a release of a key whose last recorded event
// is already a release is dropped), the row limits, and the delay row before each
// key after the first, measured on a monotonic millisecond clock or taken from the default delay.
// It keeps no rows itself: the page appends what record() returns at the end of its table.
//
// Nothing here writes a key to the log: a recording may catch whatever is typed into any window,
// passwords included. GUI thread only.

#include "storage/macrofile.h"

#include <QSet>
#include <QVector>
#include <cstdint>
#include <vector>

class Clock;
struct KeyHookRecord;

// A key event as the recorder and the key row editor take it.
struct RecorderKey {
    int code = 0;   // the program's key code
    int flags = 0;  // the record's flags after the Alt rule
};

// The key of a hook record. A key-down that carries the Alt-held flag counts as a plain press: its
// flags become 0 before the key code is taken, so the keypad and grey navigation keys pressed with
// Alt held give the keypad codes. The right Alt key is 239 exactly when the record says it is the
// right one, whatever its flags; every other key goes through remapHookScanCode.
RecorderKey recorderKey(const KeyHookRecord& record);

class MacroRecorder {
public:
    // Before a key event the table may hold at most this many rows, or the event is dropped: at
    // most 63 rows with delays (the first key, then 31 delay and key pairs), 40 without.
    static constexpr int kMaxRowsBefore = 61;
    static constexpr int kMaxRowsBeforeWithoutDelays = 39;

    // clock: the time line of the delays; nullptr takes the real monotonic clock. Not owned.
    explicit MacroRecorder(Clock* clock = nullptr);
    void setClock(Clock* clock);

    // A new recording: no key held, no event recorded yet (so the first one gets no delay).
    void start();

    // The rows one key event adds to a table of rowCount rows in delay mode delayType (0 none, 1
    // measured delays, 2 defaultDelayMs): nothing when the event is dropped, else a delay row
    // (modes 1 and 2, not for the first event since start) and the key row. A measured delay is
    // the time since the last recorded event in whole 10 ms, at least 10 ms; only the low 16 bits
    // of the 10-ms count are kept.
    std::vector<MacroEvent> record(int code, int flags, int rowCount, int delayType, int defaultDelayMs);

    // Key codes recorded as pressed and not yet released, one entry per recorded press.
    const QVector<int>& heldKeys() const { return m_HeldKeys; }

private:
    Clock* m_pClock;
    QVector<int> m_HeldKeys;
    // Key codes whose last recorded event since start is a release. The X server's raw key
    // stream can carry one release twice (keys sent by software at one server time); the second
    // would be a row of its own. A first release is always recorded, also for a key that was
    // never recorded as pressed (held before start, or pressed under another code).
    QSet<int> m_ReleasedKeys;
    bool m_bTimed = false;     // an event was recorded since start
    int64_t m_LastClock = 0;  // the clock at the last recorded event
};
