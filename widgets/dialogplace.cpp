#include "widgets/dialogplace.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The start of a span of `length` centred over [over, over + overLength), moved into
// [area, area + areaLength) as far as it fits, its start first.
int centredStart(int over, int overLength, int length, int area, int areaLength)
{
    const int start = over + (overLength - length) / 2;
    return qMax(area, qMin(start, area + areaLength - length));
}

}  // namespace

void placeDialog(QWidget* dialog)
{
    const QWidget* parentWindow = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    QRect over;
    QScreen* screen = nullptr;
    if (parentWindow) {
        // A top-level window's geometry is in screen coordinates (the program's windows have no
        // frame of the window manager's around them).
        over = parentWindow->geometry();
        screen = QGuiApplication::screenAt(over.center());
        if (!screen)
            screen = parentWindow->screen();
    } else {
        screen = QGuiApplication::screenAt(QCursor::pos());
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;  // no screen at all: nothing to place it on
    const QRect area = screen->availableGeometry();
    if (!parentWindow)
        over = area;
    dialog->move(centredStart(over.x(), over.width(), dialog->width(), area.x(), area.width()),
                 centredStart(over.y(), over.height(), dialog->height(), area.y(), area.height()));
}
