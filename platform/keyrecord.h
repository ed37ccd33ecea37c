#pragma once
// One keyboard event as the key capture reports it: the key's scan-code-set-1 make byte (without
// an E0 or E1 prefix) with the flags a PC keyboard hook gives it (extended, injected, Alt held,
// released), plus a mark for the right-hand Alt key. Linux reports keys by their evdev key code;
// this file holds the one table from evdev codes to make bytes, and the builder that turns key
// transitions into records.
//
// The table covers the 104 keys of a US keyboard. Two of its rows follow what a PC keyboard hook
// reports rather than the keys' real make codes: Num Lock is 0x45 extended and Pause is 0x45 plain
// (the keyboard sends E1 1D 45 for Pause and a plain 45 for Num Lock).

#include <QtGlobal>

enum KeyRecordFlag : quint32 {
    KeyRecordExtended = 0x01,  // the make code carries the E0 prefix
    KeyRecordInjected = 0x10,  // made by software; never set here (see KeyRecordBuilder)
    KeyRecordAltDown = 0x20,   // an Alt key is held (also on an Alt key's own press)
    KeyRecordReleased = 0x80,  // key up
};

struct KeyHookRecord {
    quint32 scanCode = 0;   // set-1 make byte
    quint32 flags = 0;      // KeyRecordFlag bits
    bool rightAlt = false;  // the right-hand Alt key (AltGr on many layouts)
    int linuxKey = 0;       // the evdev key code it came from; 0 for a record made by hand
    quint32 time = 0;       // the X server's time of the event in ms; 0 when unknown

    bool isRelease() const { return (flags & KeyRecordReleased) != 0; }
};

bool operator==(const KeyHookRecord& a, const KeyHookRecord& b);

// One key going down or up, by its evdev key code, at the X server's time (ms).
struct KeyTransition {
    int linuxKey = 0;
    bool press = false;
    quint32 time = 0;
};

bool operator==(const KeyTransition& a, const KeyTransition& b);

// The make byte and extended flag of an evdev key code; false for a key outside the 104-key set
// (media keys, the non-US 102nd key, Japanese keys), which the capture does not report.
bool scanCodeFromLinuxKey(int linuxKey, quint32& scanCode, bool& extended);

// The evdev codes of the left and right Alt keys.
constexpr int kLinuxKeyLeftAlt = 56;
constexpr int kLinuxKeyRightAlt = 100;

// Turns key transitions into records. It follows the two Alt keys itself to set the Alt-held flag:
// on any key's press or release while an Alt key is held, and on an Alt key's own press, but not on
// the release of the last Alt key held. The injected flag stays clear: nothing in this program
// injects keys, and synthetic input (on-screen keyboards, remote desktops) is the user's.
class KeyRecordBuilder {
public:
    // Keys already held when the capture starts (from the server's key map).
    void setAltHeld(bool left, bool right);
    // False (and no record) for a key outside the 104-key set; the Alt state still follows.
    bool build(int linuxKey, bool press, quint32 time, KeyHookRecord& record);
    void reset() { m_leftAlt = m_rightAlt = false; }

private:
    bool m_leftAlt = false;
    bool m_rightAlt = false;
};
