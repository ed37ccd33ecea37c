#include "platform/desktopkeys.h"

#include "platform/platformlog.h"
#include "platform/x11display.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <utility>

namespace {

// Reported events remembered for their twin from the other path; the twin comes within moments,
// so a few do.
constexpr int kRecentLimit = 32;

void remember(QVector<KeyTransition>& list, const KeyTransition& t)
{
    list.append(t);
    if (list.size() > kRecentLimit)
        list.removeFirst();
}

// Removes the entry equal to t; false when there is none.
bool takeTwin(QVector<KeyTransition>& list, const KeyTransition& t)
{
    const int i = list.indexOf(t);
    if (i < 0)
        return false;
    list.remove(i);
    return true;
}

// a is earlier than b on the server's 32-bit millisecond clock (which wraps after 49 days).
bool isEarlier(quint32 a, quint32 b)
{
    return qint32(a - b) < 0;
}


}  // namespace

DesktopKeyMonitor::DesktopKeyMonitor(Receiver receiver, QObject* parent)
    : QObject(parent)
    , m_receiver(std::move(receiver))
{
    m_rawTimer.setSingleShot(true);
    connect(&m_rawTimer, &QTimer::timeout, this, &DesktopKeyMonitor::flushRaw);
}

DesktopKeyMonitor::~DesktopKeyMonitor()
{
    stop();
}

bool DesktopKeyMonitor::start()
{
    if (m_pHook)
        return true;
    if (!QCoreApplication::instance())
        return false;
    m_pendingRaw.clear();
    m_recentOwn.clear();
    m_recentRaw.clear();
    m_builder.reset();
    m_pHook = new KeyboardHook(
        KeyboardHook::PassOn, [this](const KeyHookRecord& record) { onOwnRecord(record); }, this);

    if (QGuiApplication::platformName() == QLatin1String("xcb") && openRawEvents())
        m_scope = isXWaylandServer(m_pDisplay->get()) || isWaylandSession() ? KeyCaptureScope::X11Windows
                                                                              : KeyCaptureScope::Desktop;
    else
        m_scope = KeyCaptureScope::OwnWindows;
    reportKeyCaptureScopeOnce(m_scope);
    return true;
}

void DesktopKeyMonitor::stop()
{
    m_rawTimer.stop();
    m_pendingRaw.clear();
    m_recentOwn.clear();
    m_recentRaw.clear();
    closeRawEvents();
    delete m_pHook;
    m_pHook = nullptr;
}

bool DesktopKeyMonitor::openRawEvents()
{
    auto display = std::make_unique<X11Display>();
    // Raw events reach every client that selects them, grabs or not, from XInput 2.1 on.
    int opcode = 0;
    if (!hasXInput2(display->get(), 2, 1, &opcode)) {
        if (display->get())
            qCWarning(lcPlatform, "the X server has no XInput 2.1: only keys typed into this program are seen");
        return false;
    }
    Display* dpy = display->get();
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(dpy, DefaultRootWindow(dpy), &mask, 1);

    bool left = false, right = false;
    queryHeldAltKeys(dpy, left, right);
    m_builder.setAltHeld(left, right);
    XFlush(dpy);

    m_iXiOpcode = opcode;
    m_pDisplay = std::move(display);
    m_pNotifier = new QSocketNotifier(m_pDisplay->fd(), QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &DesktopKeyMonitor::readRawEvents);
    // Events that arrived while the selection was set up.
    readRawEvents();
    return true;
}

void DesktopKeyMonitor::closeRawEvents()
{
    delete m_pNotifier;
    m_pNotifier = nullptr;
    m_pDisplay.reset();
}

void DesktopKeyMonitor::readRawEvents()
{
    if (!m_pDisplay)
        return;
    Display* dpy = m_pDisplay->get();
    while (m_pDisplay && XPending(dpy) > 0) {
        XEvent event;
        XNextEvent(dpy, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != m_iXiOpcode || !XGetEventData(dpy, cookie))
            continue;
        if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
            const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
            handleRawKey(raw->detail, cookie->evtype == XI_RawKeyPress, quint32(raw->time));
        }
        XFreeEventData(dpy, cookie);
    }
}

void DesktopKeyMonitor::handleRawKey(int xKeycode, bool press, quint32 time)
{
    const KeyTransition transition{xKeycode - 8, press, time};
    if (takeTwin(m_recentOwn, transition))
        return;  // the own-window path reported it already
    m_pendingRaw.append(transition);
    if (QGuiApplication::focusWindow()) {
        // The program has the focus: the key is on its way through the own-window path too.
        if (!m_rawTimer.isActive())
            m_rawTimer.start(kRawGraceMs);
        return;
    }
    flushRaw();
}

void DesktopKeyMonitor::onOwnRecord(const KeyHookRecord& record)
{
    if (record.linuxKey == 0) {
        // A record made by hand (the test seam): reported as it is.
        if (m_receiver)
            m_receiver(record);
        return;
    }
    // The server sent this key's raw event no later than the key itself: read the raw events up
    // to now, so that the twin is there and the keys before it go first.
    catchUpRawEvents();
    const KeyTransition transition{record.linuxKey, !record.isRelease(), record.time};
    const int twin = m_pendingRaw.indexOf(transition);
    if (twin >= 0) {
        // The raw events before the twin came before this key in the server's order, also those
        // of the same millisecond: a key let go and pressed again at once, which this path shows
        // as one repeated press, has its release among them.
        const QVector<KeyTransition> before = m_pendingRaw.mid(0, twin);
        m_pendingRaw.remove(0, twin + 1);
        if (m_pendingRaw.isEmpty())
            m_rawTimer.stop();
        reportRaw(before);
        report(transition);
        return;
    }
    flushRawBefore(transition.time);
    if (takeTwin(m_recentRaw, transition))
        return;  // reported from its raw event already
    remember(m_recentOwn, transition);
    report(transition);
}

void DesktopKeyMonitor::catchUpRawEvents()
{
    if (!m_pDisplay)
        return;
    // A round trip: every event the server made before it answers is then in the queue.
    XSync(m_pDisplay->get(), False);
    readRawEvents();
}

void DesktopKeyMonitor::flushRaw()
{
    m_rawTimer.stop();
    reportRaw(std::exchange(m_pendingRaw, {}));
}

void DesktopKeyMonitor::flushRawBefore(quint32 time)
{
    // Own-window events come in the server's order: a raw event older than this one will never
    // meet its twin.
    QVector<KeyTransition> older;
    for (int i = 0; i < m_pendingRaw.size();) {
        if (isEarlier(m_pendingRaw[i].time, time))
            older.append(m_pendingRaw.takeAt(i));
        else
            ++i;
    }
    if (m_pendingRaw.isEmpty())
        m_rawTimer.stop();
    reportRaw(older);
}

void DesktopKeyMonitor::reportRaw(const QVector<KeyTransition>& transitions)
{
    for (const KeyTransition& transition : transitions) {
        remember(m_recentRaw, transition);
        report(transition);
    }
}

void DesktopKeyMonitor::report(const KeyTransition& transition)
{
    KeyHookRecord record;
    if (m_builder.build(transition.linuxKey, transition.press, transition.time, record) && m_receiver)
        m_receiver(record);
}
