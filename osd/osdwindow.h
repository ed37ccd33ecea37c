#pragma once
// The OSD program's hidden main window and the decision taken for each notice: the record's
// acceptance, ProcessOSD, the one timer that takes every popup down, and the screen changes.
// The window is never mapped; it owns the popups and carries the program's title. Only the OSD's
// one thread uses it; the event loop (main.cpp) feeds it records, X events and the time.

#include "osd/osdchannel.h"

#include <X11/Xlib.h>

#include <cstdint>

class CWTOSD;

// The notice being processed and the one accepted before it (all zero before the first).
extern OSDMessage g_osdMsg;
extern OSDMessage g_prevOsdMsg;
// The popups; null once a quit notice has removed them.
extern CWTOSD* g_pOSD;

class OsdWindow {
public:
    explicit OsdWindow(Display* display);
    ~OsdWindow();
    OsdWindow(const OsdWindow&) = delete;
    OsdWindow& operator=(const OsdWindow&) = delete;

    Window handle() const { return m_window; }

    // A notice from the channel, as the event loop hands it over: the X events the server made
    // before it are handled first (a popup another client destroyed, a screen change), then the
    // record (onRecord). Returns once the server has carried out what the notice changed, so that
    // the answer that follows finds it on the screen.
    void onNotice(const unsigned char* data, std::size_t size);
    // A record from the channel: accepted and processed when it is exactly one OSDMessage,
    // otherwise refused with nothing changed.
    void onRecord(const unsigned char* data, std::size_t size);
    void ProcessOSD();
    // An X event of the program's windows or of the screen.
    void onEvent(XEvent& event);
    // Every X event read so far and waiting on the connection, through onEvent.
    void handlePendingEvents();
    // The timer: milliseconds until it fires (-1 when it is not set), and its firing.
    int msUntilTimer(int64_t nowMs) const;
    void onTimerDue(int64_t nowMs);
    // A quit notice was processed: the popups are gone and the program should end.
    bool quitRequested() const { return m_quit; }

private:
    void setTimer(uint32_t ms);
    void killTimer() { m_timerDeadlineMs = -1; }
    void onDisplayChange();

    Display* m_display;
    Window m_window = None;
    int64_t m_timerDeadlineMs = -1;
    int m_randrEventBase = -1;
    bool m_quit = false;
};
