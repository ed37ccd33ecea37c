#pragma once
// class KeyboardHook: the key capture of a dialog. While it lives, every key event that reaches
// the program's own windows is handed to its receiver as a KeyHookRecord, on the GUI thread,
// before Qt or any widget sees the key. In PassOn mode the key then goes on to Qt as usual; in
// Swallow mode no widget ever sees it.
//
// On X11 the records come from a native event filter on Qt's X connection (key press and release
// events, which X sends only for the program's own windows). grabWhileShown() adds an X keyboard
// grab while a window is shown, so that every key of the desktop comes to the program then,
// including keys the window manager or desktop binds (Print Screen, Super); the grab is released
// when the window hides or the hook goes. Elsewhere (no X11) the records come from Qt's key
// events of the program's own windows, and there is no grab.
//
// Auto-repeat arrives as repeated presses of one key with identical records, never as release and
// press pairs. On X11 the hook asks the server for that (XKB's detectable auto-repeat, for Qt's
// connection, while any hook lives): a held key then comes as presses alone, and every event is
// handed over as it comes. While a hook lives, Qt itself therefore marks no key event of the
// program's windows as auto-repeat. Only a server that cannot do so (one without XKB) sends a held
// key as a release and a press with one time stamp for each repeat; the hook then folds each pair
// into one press, and hands a release over when the next key event shows it was real, or a short
// while after it came.
//
// Only one capture is meant to be open at a time (the dialogs are modal); if several hooks live,
// each one sees every key, the newest first. The receiver must not destroy the hook.

#include "platform/keyrecord.h"
#include "platform/session.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

class KeyboardHook : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    enum Mode { PassOn, Swallow };
    using Receiver = std::function<void(const KeyHookRecord&)>;

    KeyboardHook(Mode mode, Receiver receiver, QObject* parent = nullptr);
    ~KeyboardHook() override;
    KeyboardHook(const KeyboardHook&) = delete;
    KeyboardHook& operator=(const KeyboardHook&) = delete;

    Mode mode() const { return m_mode; }
    // What the hook can see in this session: OwnWindows without X11; with X11 the program's own
    // windows, and the whole desktop while a grab holds.
    static KeyCaptureScope scope();

    // Grabs the X keyboard whenever the window is shown (retrying while another client holds a
    // grab or the window is not mapped yet) and releases it when the window hides. X11 only.
    void grabWhileShown(QWidget* window);
    bool isKeyboardGrabbed() const { return m_bGrabbed; }

    // One key transition of the X server: the X key code (evdev code + 8), press or release and
    // the server's time. The native filter calls it; a test may call it to drive the hook the way
    // the X server does.
    void handleXKey(int xKeycode, bool press, quint32 time);
    // The X server sends a held key's auto-repeat to the program as presses alone.
    bool serverRepeatsAsPresses() const { return m_bServerRepeatsAsPresses; }

    // Test seam: hands a record to every live hook, newest first, as if the keyboard had sent it
    // (no folding, no Alt tracking). A Swallow hook ends the round; returns whether one did.
    static bool injectForTest(const KeyHookRecord& record);
    static int liveCount();

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliver(int linuxKey, bool press, quint32 time);
    void flushPendingRelease();
    void tryGrab();
    void releaseGrab();

    Mode m_mode;
    Receiver m_receiver;
    KeyRecordBuilder m_builder;
    bool m_bNativeX11 = false;  // records come from Qt's X connection
    bool m_bServerRepeatsAsPresses = false;

    // Without that: a release held back until it is known not to be half of an auto-repeat pair.
    bool m_bReleasePending = false;
    bool m_bFlushQueued = false;
    int m_iPendingKey = 0;
    quint32 m_iPendingTime = 0;

    QPointer<QWidget> m_pGrabWindow;
    bool m_bGrabbed = false;
    int m_iGrabTries = 0;
    QTimer m_grabTimer;
};
