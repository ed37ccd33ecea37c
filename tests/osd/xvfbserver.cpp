/*
 * Starts a private Xvfb that picks its own display number, opens one Xlib connection to it whose X
 * errors are ignored, and reads the OSD's popups back through that connection. popups lists the
 * mapped children of the root whose class name equals a role, with their geometry,
 * override-redirect flag and bounding shape; popup narrows that list to one, and shapeBounds and
 * visibleShape summarise a shape. start must succeed before display() is handed to the helpers.
 */
#include "osd/xvfbserver.h"

#include <QElapsedTimer>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace {

// The tests look at and act on the OSD's windows, which it may destroy at any moment; a request
// on a window that has just gone fails quietly instead of ending the test.
int ignoreXError(Display*, XErrorEvent*)
{
    // Returning 0 lets Xlib carry on after a failed request instead of ending the process.
    return 0;
}

}  // namespace

// Closes the connection before stopping the server, then terminates it, kills it after 5 s, and
// waits again to reap it.
XvfbServer::~XvfbServer()
{
    if (m_display)
        XCloseDisplay(m_display);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

ToolRun XvfbServer::start(const QString& screen)
{
    // -displayfd 1: the server picks a free display and writes its number on its output.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                             QStringLiteral("-screen"), QStringLiteral("0"), screen,
                                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ToolRun run = waitStarted(m_process, 10000);
    if (!run.ok())
        return run;
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    // Reads until a whole line has arrived, since the number may come in pieces; gives up after 20
    // s, or as soon as Xvfb has ended.
    while (!out.contains('\n') && clock.elapsed() < 20000) {
        if (!m_process.waitForReadyRead(500) && m_process.state() != QProcess::Running) {
            run.failure = QStringLiteral("Xvfb ended before it reported its display: ")
                + QString::fromLocal8Bit(m_process.readAllStandardError()).trimmed();
            return run;
        }
        out += m_process.readAllStandardOutput();
    }
    bool ok = false;
    // Example: the output "99\n" trims to 99, and the name becomes ":99".
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        run.failure = QStringLiteral("Xvfb reported no display within 20 s");
        return run;
    }
    m_name = QStringLiteral(":%1").arg(number);
    m_display = XOpenDisplay(m_name.toLatin1().constData());
    // Installed for the whole process, after the connection is opened.
    XSetErrorHandler(ignoreXError);
    if (!m_display)
        run.failure = QStringLiteral("no connection to Xvfb's display ") + m_name;
    return run;
}

QVector<Popup> popups(Display* display, const char* role)
{
    QVector<Popup> found;
    // Waits for this connection's earlier requests, such as destroys, so the tree read below
    // reflects them.
    XSync(display, False);
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XClassHint hint{};
        if (!XGetClassHint(display, children[i], &hint))
            continue;
        // res_name may be null; both strings are freed whether or not they match.
        const bool match = hint.res_name && qstrcmp(hint.res_name, role) == 0;
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (!match)
            continue;
        XWindowAttributes attributes{};
        // Windows that are unmapped or have vanished are skipped.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Popup p;
        p.window = children[i];
        p.geometry = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
        p.viewable = true;
        p.overrideRedirect = attributes.override_redirect;
        int bShaped = 0, cShaped = 0, xb = 0, yb = 0, xc = 0, yc = 0;
        unsigned wb = 0, hb = 0, wc = 0, hc = 0;
        XShapeQueryExtents(display, p.window, &bShaped, &xb, &yb, &wb, &hb, &cShaped, &xc, &yc, &wc, &hc);
        p.shaped = bShaped;
        int n = 0;
        int ordering = 0;
        if (XRectangle* rects = XShapeGetRectangles(display, p.window, ShapeBounding, &n, &ordering)) {
            for (int r = 0; r < n; ++r)
                p.shape << QRect(rects[r].x, rects[r].y, rects[r].width, rects[r].height);
            XFree(rects);
        }
        found << p;
    }
    if (children)
        XFree(children);
    return found;
}

Popup popup(Display* display, const char* role)
{
    const QVector<Popup> all = popups(display, role);
    // Several popups of one role fail the test, but the first is still returned.
    if (all.size() > 1)
        QTest::qFail(qPrintable(QStringLiteral("several popups of one role: ") + QLatin1String(role)),
                     __FILE__, __LINE__);
    return all.isEmpty() ? Popup() : all.first();
}

QRect shapeBounds(const QVector<QRect>& shape)
{
    // A null QRect united with the first rectangle gives that rectangle, so an empty shape gives a
    // null rectangle.
    QRect bounds;
    for (const QRect& r : shape)
        bounds = bounds.united(r);
    return bounds;
}

QVector<QRect> visibleShape(const Popup& popup)
{
    QVector<QRect> visible;
    // The window's own area at origin 0,0, matching the shape's window-relative coordinates; a bar
    // 52 wide drops segments starting at 58 entirely.
    const QRect window(0, 0, popup.geometry.width(), popup.geometry.height());
    for (const QRect& r : popup.shape) {
        const QRect cut = r.intersected(window);
        if (!cut.isEmpty())
            visible << cut;
    }
    return visible;
}
