#include "platform/keyboardhook.h"

#include "platform/platformlog.h"
#include "platform/timers.h"
#include "platform/x11display.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QVector>
#include <QWidget>
#include <QWindow>
#include <QX11Info>
#include <utility>
#include <xcb/xcb.h>

namespace {

// Tries of a keyboard grab, 50 ms apart: the window may not be mapped yet, or a window manager
// menu may hold a grab for a moment.
constexpr int kGrabTries = 40;
constexpr int kGrabRetryMs = 50;

QVector<KeyboardHook*>& liveHooks()
{
    static QVector<KeyboardHook*> hooks;
    return hooks;
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// XKB's detectable auto-repeat for Qt's X connection: the first live hook sets it, the last one
// puts back what was there before. A per-client setting of the server: only our connection is
// touched.
int g_iRepeatUsers = 0;
bool g_bRepeatAsPresses = false;
bool g_bRepeatWasDetectable = false;

bool holdDetectableRepeat()
{
    if (g_iRepeatUsers++ > 0)
        return g_bRepeatAsPresses;
    Display* display = QX11Info::display();
    g_bRepeatWasDetectable = detectableAutoRepeat(display);
    // Repeats the server makes from here on come as presses.
    g_bRepeatAsPresses = setDetectableAutoRepeat(display, true);
    static bool told = false;
    if (!g_bRepeatAsPresses && !std::exchange(told, true))
        qCWarning(lcPlatform, "the X server sends a held key's auto-repeat as releases and presses");
    return g_bRepeatAsPresses;
}

void releaseDetectableRepeat()
{
    if (--g_iRepeatUsers > 0)
        return;
    if (g_bRepeatAsPresses && !g_bRepeatWasDetectable)
        setDetectableAutoRepeat(QX11Info::display(), false);
    g_bRepeatAsPresses = false;
}


}  // namespace

KeyboardHook::KeyboardHook(Mode mode, Receiver receiver, QObject* parent)
    : QObject(parent)
    , m_mode(mode)
    , m_receiver(std::move(receiver))
    , m_bNativeX11(onX11())
{
    m_grabTimer.setSingleShot(true);
    connect(&m_grabTimer, &QTimer::timeout, this, &KeyboardHook::tryGrab);

    if (m_bNativeX11) {
        // Keys held when the capture starts: an Alt key down already counts.
        X11Display display;
        bool left = false, right = false;
        queryHeldAltKeys(display.get(), left, right);
        m_builder.setAltHeld(left, right);
        m_bServerRepeatsAsPresses = holdDetectableRepeat();
        QCoreApplication::instance()->installNativeEventFilter(this);
    } else if (QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    reportKeyCaptureScopeOnce(scope());
    liveHooks().append(this);
}

KeyboardHook::~KeyboardHook()
{
    liveHooks().removeAll(this);
    releaseGrab();
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (m_bNativeX11)
            app->removeNativeEventFilter(this);
        else
            app->removeEventFilter(this);
    }
    if (m_bNativeX11)
        releaseDetectableRepeat();
}

KeyCaptureScope KeyboardHook::scope()
{
    if (!onX11())
        return KeyCaptureScope::OwnWindows;
    if (isWaylandSession())
        return KeyCaptureScope::X11Windows;
    return KeyCaptureScope::Desktop;
}

void KeyboardHook::grabWhileShown(QWidget* window)
{
    if (m_pGrabWindow)
        m_pGrabWindow->removeEventFilter(this);
    releaseGrab();
    m_pGrabWindow = m_bNativeX11 ? window : nullptr;  // only X11 has a keyboard grab
    if (!m_pGrabWindow)
        return;
    window->installEventFilter(this);
    if (window->isVisible())
        tryGrab();
}

void KeyboardHook::tryGrab()
{
    QWidget* window = m_pGrabWindow;
    if (!window || !window->isVisible())
        return;
    QWindow* handle = window->windowHandle();
    if (handle && handle->setKeyboardGrabEnabled(true)) {
        if (!m_bGrabbed)
            qCDebug(lcPlatform) << "keyboard grabbed";
        m_bGrabbed = true;
        m_iGrabTries = 0;
        return;
    }
    if (++m_iGrabTries < kGrabTries) {
        m_grabTimer.start(kGrabRetryMs);
        return;
    }
    m_iGrabTries = 0;
    qCWarning(lcPlatform, "could not grab the keyboard: keys the desktop binds will not reach the dialog");
}

void KeyboardHook::releaseGrab()
{
    m_grabTimer.stop();
    m_iGrabTries = 0;
    if (!m_bGrabbed)
        return;
    m_bGrabbed = false;
    if (m_pGrabWindow && m_pGrabWindow->windowHandle())
        m_pGrabWindow->windowHandle()->setKeyboardGrabEnabled(false);
    qCDebug(lcPlatform) << "keyboard released";
}

bool KeyboardHook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pGrabWindow) {
        switch (event->type()) {
        case QEvent::Show:
            // The window is mapped only after its show event; the first try comes from the loop.
            m_iGrabTries = 0;
            m_grabTimer.start(0);
            break;
        case QEvent::WindowActivate:
            // A popup of the program (a context menu) releases every grab when it closes.
            if (!m_grabTimer.isActive())
                tryGrab();
            break;
        case QEvent::Hide:
            releaseGrab();
            break;
        default:
            break;
        }
        return false;
    }

    // Without X11: the key events Qt hands to the program's windows, once each, before the
    // window passes them to a widget.
    if (m_bNativeX11 || !watched->isWindowType())
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    // Qt marks both halves of a repeat; the release half is dropped, the press passed on.
    if (!(key->isAutoRepeat() && !press) && key->nativeScanCode() > 8)
        deliver(int(key->nativeScanCode()) - 8, press, quint32(key->timestamp()));
    return m_mode == Swallow;
}

bool KeyboardHook::nativeEventFilter(const QByteArray& eventType, void* message, long* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_MAP_NOTIFY) {
        // Our window is mapped: now a grab can succeed.
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if (m_pGrabWindow && m_pGrabWindow->windowHandle()
            && map->window == xcb_window_t(m_pGrabWindow->windowHandle()->winId()) && !m_bGrabbed)
            tryGrab();
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    handleXKey(key->detail, type == XCB_KEY_PRESS, key->time);
    return m_mode == Swallow;
}

namespace {
// How long a key release waits for the press of an auto-repeat pair before it counts as real.
constexpr int kRepeatPairWaitMs = 30;
}  // namespace

void KeyboardHook::handleXKey(int xKeycode, bool press, quint32 time)
{
    const int linuxKey = xKeycode - 8;
    if (m_bServerRepeatsAsPresses) {
        // Every release is real, also one followed in the same millisecond by a press of its key
        // (typed by a script).
        deliver(linuxKey, press, time);
        return;
    }
    // Otherwise each repeat comes as a release and a press of one time stamp, folded into the press.
    if (press) {
        if (m_bReleasePending && m_iPendingKey == linuxKey && m_iPendingTime == time)
            m_bReleasePending = false;  // auto-repeat: the release was not real
        else
            flushPendingRelease();
        deliver(linuxKey, true, time);
        return;
    }
    flushPendingRelease();
    m_bReleasePending = true;
    m_iPendingKey = linuxKey;
    m_iPendingTime = time;
    if (!m_bFlushQueued) {
        m_bFlushQueued = true;
        // Such a server sends both halves of a repeat pair together, but on a busy machine the
        // press half can reach us in a later batch than the release: a release still pending a
        // short while later is taken as real.
        startSingleShot(kRepeatPairWaitMs, this, [this] {
            m_bFlushQueued = false;
            flushPendingRelease();
        });
    }
}

void KeyboardHook::flushPendingRelease()
{
    if (!m_bReleasePending)
        return;
    m_bReleasePending = false;
    deliver(m_iPendingKey, false, m_iPendingTime);
}

void KeyboardHook::deliver(int linuxKey, bool press, quint32 time)
{
    KeyHookRecord record;
    if (m_builder.build(linuxKey, press, time, record) && m_receiver)
        m_receiver(record);
}

bool KeyboardHook::injectForTest(const KeyHookRecord& record)
{
    const QVector<KeyboardHook*> hooks = liveHooks();
    for (int i = hooks.size() - 1; i >= 0; --i) {
        if (!liveHooks().contains(hooks[i]))
            continue;
        if (hooks[i]->m_receiver)
            hooks[i]->m_receiver(record);
        if (hooks[i]->m_mode == Swallow)
            return true;
    }
    return false;
}

int KeyboardHook::liveCount()
{
    return liveHooks().size();
}
