/*
 * Decides whether an X11 compositor is present and, when it is not, clips a translucent window to
 * its picture's alpha.
 */
#include "widgets/windowmask.h"

#include <QBitmap>
#include <QByteArray>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <X11/Xlib.h>

bool compositorRunning()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    Display* display = XOpenDisplay(nullptr);
    // Without a display connection this assumes compositing, so callers clear the mask.
    if (!display)
        return true;
    // The selection name ends in the default screen's number, e.g. screen 0 gives _NET_WM_CM_S0.
    // Each call opens and closes its own connection.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const Atom atom = XInternAtom(display, name.constData(), False);
    const bool running = atom != None && XGetSelectionOwner(display, atom) != None;
    XCloseDisplay(display);
    return running;
}

void applyTranslucencyMask(QWidget* window, const QPixmap& picture)
{
    if (window)
        applyTranslucencyMask(window, picture, compositorRunning());
}

void applyTranslucencyMask(QWidget* window, const QPixmap& picture, bool composited)
{
    if (!window)
        return;
    if (composited || picture.isNull() || window->size().isEmpty()) {
        window->clearMask();
        return;
    }
    // The picture is stretched to the window's exact size, aspect ignored, so that the mask lines
    // up pixel for pixel.
    const QPixmap fitted = picture.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!fitted.hasAlphaChannel()) {
        window->clearMask();
        return;
    }
    window->setMask(fitted.mask());
}
