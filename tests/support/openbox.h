#pragma once
// The window manager of the X11 tests that need one: openbox on the test's private X server, with
// a configuration of the test's own, awaited until it manages the screen. From then on it places,
// frames and focuses windows as on a desktop, and its key bindings are in force.
//
//   Openbox wm(QStringLiteral("<keybind key=\"Print\">...</keybind>"));
//   QVERIFY_RAN(wm.start(display));
//
// Header-only; the test links the X11 libraries and includes this header after the Qt headers
// (the X11 headers define names that Qt headers use).

#include "support/runtool.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <X11/Xlib.h>

class Openbox {
public:
    // `keyBindings`: the content of the configuration's <keyboard> element (none by default).
    explicit Openbox(const QString& keyBindings = QString())
        : m_keyBindings(keyBindings)
    {
    }
    ~Openbox()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

    // Starts it on the server of `display` and waits until it manages the screen.
    ToolRun start(Display* display, int timeoutMs = 30000)
    {
        ToolRun run;
        const QString rc = m_dir.filePath(QStringLiteral("rc.xml"));
        QFile file(rc);
        if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly)
            || file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">"
                                         "<keyboard>%1</keyboard></openbox_config>\n")
                              .arg(m_keyBindings)
                              .toUtf8())
                < 0) {
            run.failure = QStringLiteral("the configuration of openbox could not be written to ") + rc;
            return run;
        }
        file.close();
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("openbox"),
                        {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), rc});
        run = waitStarted(m_process);
        if (!run.ok())
            return run;
        const Window unmapped = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        const bool answered = QTest::qWaitFor([&] { return answers(display, unmapped); }, timeoutMs);
        XDestroyWindow(display, unmapped);
        XSync(display, False);
        if (!answered)
            run.failure = QStringLiteral("openbox did not take the screen within %1 s").arg(timeoutMs / 1000.0);
        return run;
    }

private:
    // True once the window manager has answered a request for the frame extents of `window`,
    // which only a window manager does, and only from its event loop: by then it manages the
    // screen and has bound its keys, so a key pressed from now on reaches its bindings (one pressed
    // earlier, while it is starting, can be lost; so can its binding of a key that another client
    // holds for a moment, which is why nothing here grabs a key or the root window's redirect to
    // find out). The request is sent again on each call, as one sent before the window manager
    // took the screen goes unanswered.
    static bool answers(Display* display, Window window)
    {
        const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
        const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = request;
        event.xclient.format = 32;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XSync(display, False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool answered = XGetWindowProperty(display, window, extents, 0, 4, False, AnyPropertyType, &type,
                                                 &format, &count, &after, &data) == Success
            && type != None;
        if (data)
            XFree(data);
        return answered;
    }

    QString m_keyBindings;
    QTemporaryDir m_dir;
    QProcess m_process;
};
