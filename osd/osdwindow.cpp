#include "osd/osdwindow.h"

#include "osd/cwtosd.h"
#include "osd/osdlog.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstring>

OSDMessage g_osdMsg;
OSDMessage g_prevOsdMsg;
CWTOSD* g_pOSD = nullptr;

namespace {

constexpr char kWindowClass[] = "ZEMU Wireless Mouse OSD";
// A timer longer than this runs as long as this (about 24 days).
constexpr uint32_t kLongestTimerMs = 0x7FFFFFFF;

bool sameText(const OSDMessage& a, const OSDMessage& b)
{
    return osdString(a.szText) == osdString(b.szText);
}

}  // namespace

OsdWindow::OsdWindow(Display* display) : m_display(display)
{
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    m_window = XCreateWindow(display, root, -100, -100, 1, 1, 0, 0, InputOnly, CopyFromParent,
                             CWOverrideRedirect, &attributes);
    const std::string title = osdUtf8(kOsdWindowTitle);
    XStoreName(display, m_window, title.c_str());
    XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XClassHint hint{};
    hint.res_name = const_cast<char*>(kWindowClass);
    hint.res_class = const_cast<char*>("OSD");
    XSetClassHint(display, m_window, &hint);

    // A change of the screen's size or monitors takes the text and the bar down.
    int errorBase = 0;
    if (XRRQueryExtension(display, &m_randrEventBase, &errorBase))
        XRRSelectInput(display, root, RRScreenChangeNotifyMask);
    else
        XSelectInput(display, root, StructureNotifyMask);

    g_osdMsg = OSDMessage();
}

OsdWindow::~OsdWindow()
{
    XDestroyWindow(m_display, m_window);
}

void OsdWindow::onNotice(const unsigned char* data, std::size_t size)
{
    // Whatever the sender saw before it sent the notice, the server has done, but its events may
    // not have been read yet: a popup destroyed by another client would still look alive and be
    // kept. A round trip brings in every event the server made before it.
    XSync(m_display, False);
    handlePendingEvents();
    onRecord(data, size);
    XSync(m_display, False);
}

void OsdWindow::onRecord(const unsigned char* data, std::size_t size)
{
    osdDebug("notice received (%zu bytes)", size);
    OSDMessage record;
    if (!decodeOsdMessage(data, size, record))
        return;
    g_prevOsdMsg = g_osdMsg;
    g_osdMsg = record;
    osdDebug("notice accepted");
    ProcessOSD();
}

void OsdWindow::ProcessOSD()
{
    osdDebug("ProcessOSD: mode %d, level %d, timeout %u", g_osdMsg.iMode, g_osdMsg.iLevel,
             static_cast<unsigned>(g_osdMsg.iTimeout));
    const int depth = DefaultDepth(m_display, DefaultScreen(m_display));
    killTimer();
    if (m_quit || !g_pOSD)
        return;

    if (g_osdMsg.iMode == OSD_MODE_QUIT) {
        delete g_pOSD;
        g_pOSD = nullptr;
        m_quit = true;
        return;
    }

    const auto timeout = static_cast<uint32_t>(g_osdMsg.iTimeout);
    if (g_osdMsg.iMode == OSD_MODE_COLORREAL && depth > 8) {
        g_pOSD->HideText();
        g_pOSD->HideBar();
        if (!sameText(g_osdMsg, g_prevOsdMsg))
            g_pOSD->HideColorReal();
        if (osdString(g_osdMsg.szText).empty()) {
            g_pOSD->HideColorReal();
            return;
        }
        g_pOSD->ShowColorReal(osdString(g_osdMsg.szText), g_osdMsg.iLevel);
        if (timeout != 0)
            setTimer(timeout);
        return;
    }

    // Text and bar, also for a colour band on a screen of 8 bits per pixel or fewer.
    g_pOSD->HideColorReal();
    if (osdString(g_osdMsg.szText).empty()) {
        g_pOSD->HideText();
        g_pOSD->HideBar();
        return;
    }
    // The same text in the same colour keeps its popup as built, whatever face or height the new
    // notice names.
    const bool keep = sameText(g_osdMsg, g_prevOsdMsg) && g_pOSD->hasTextWindow()
                      && g_osdMsg.crColor == g_prevOsdMsg.crColor;
    if (!keep)
        g_pOSD->ShowText(osdString(g_osdMsg.szText), g_osdMsg.crColor, osdString(g_osdMsg.szFaceName),
                         g_osdMsg.iFontHeight);
    if (timeout != 0)
        setTimer(timeout);
    g_pOSD->ShowBar(g_osdMsg.iLevel);
}

void OsdWindow::setTimer(uint32_t ms)
{
    m_timerDeadlineMs = osdMonotonicMs() + std::min(ms, kLongestTimerMs);
}

int OsdWindow::msUntilTimer(int64_t nowMs) const
{
    if (m_timerDeadlineMs < 0)
        return -1;
    return static_cast<int>(std::clamp<int64_t>(m_timerDeadlineMs - nowMs, 0, INT32_MAX));
}

void OsdWindow::onTimerDue(int64_t nowMs)
{
    if (m_timerDeadlineMs < 0 || nowMs < m_timerDeadlineMs)
        return;
    killTimer();
    if (g_pOSD) {
        g_pOSD->HideText();
        g_pOSD->HideBar();
        g_pOSD->HideColorReal();
    }
}

void OsdWindow::onDisplayChange()
{
    // The band and its pointer stay.
    if (g_pOSD) {
        g_pOSD->HideText();
        g_pOSD->HideBar();
    }
}

void OsdWindow::onEvent(XEvent& event)
{
    if (m_randrEventBase >= 0 && event.type == m_randrEventBase + RRScreenChangeNotify) {
        XRRUpdateConfiguration(&event);
        onDisplayChange();
        return;
    }
    switch (event.type) {
    case ConfigureNotify:
        if (m_randrEventBase < 0 && event.xconfigure.window == RootWindow(m_display, DefaultScreen(m_display)))
            onDisplayChange();
        break;
    case DestroyNotify:
        if (g_pOSD)
            g_pOSD->handleDestroyed(event.xdestroywindow.window);
        break;
    case Expose:
        if (g_pOSD && event.xexpose.count == 0)
            g_pOSD->handleExpose(event.xexpose.window);
        break;
    default:
        break;
    }
}

void OsdWindow::handlePendingEvents()
{
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        onEvent(event);
    }
}
