#pragma once
// Frameless translucent top-level windows need a compositing manager to show their transparent
// parts. Without one (common on X11) such a window takes a mask from its picture's alpha instead,
// so no black corners show.

class QPixmap;
class QWidget;

// True when translucent top-level windows are composited: always off X11; on X11 when a
// compositing manager owns the screen's _NET_WM_CM_Sn selection.
bool compositorRunning();

// Sets the window's mask from the alpha of the picture scaled to the window's size when no
// compositor runs (a null or opaque picture leaves no mask); with a compositor it clears the mask.
void applyTranslucencyMask(QWidget* window, const QPixmap& picture);
// The same with the compositor's presence given.
void applyTranslucencyMask(QWidget* window, const QPixmap& picture, bool composited);
