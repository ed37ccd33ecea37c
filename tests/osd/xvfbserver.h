#pragma once
// Test support: a private Xvfb server of a chosen size and depth (its display number picked by
// the server itself, so several tests can run at once), and what the OSD tests read back from
// it: the OSD's popups by role, their geometry and their shapes.

#include "support/runtool.h"

#include <QProcess>
#include <QRect>
#include <QString>
#include <QVector>

// Xlib's own types without its macros, which clash with Qt's headers.
typedef struct _XDisplay Display;
typedef unsigned long Window;

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // screen: "WIDTHxHEIGHTxDEPTH". Starts the server and opens a connection to it; a failure says
    // what went wrong (Xvfb missing, no display reported, no connection).
    ToolRun start(const QString& screen);
    QString name() const { return m_name; }  // ":N"
    Display* display() const { return m_display; }

private:
    QProcess m_process;
    QString m_name;
    Display* m_display = nullptr;
};

struct Popup {
    Window window = 0;  // 0: none
    QRect geometry;
    bool viewable = false;
    bool overrideRedirect = false;
    bool shaped = false;
    QVector<QRect> shape;  // the bounding shape's rectangles, relative to the window
};

// The mapped OSD popups of one role ("OSDTEXT", "OSDBAR", "OSDCOLOREAL", "OSDCOLOREALSLIDER"),
// found by their class among the root's children.
QVector<Popup> popups(Display* display, const char* role);
// The one popup of the role, or a Popup without window when there is none (fails the test when
// there are several).
Popup popup(Display* display, const char* role);

// The bounding box of the shape, and the shape cut to the window's size (what shows).
QRect shapeBounds(const QVector<QRect>& shape);
QVector<QRect> visibleShape(const Popup& popup);
