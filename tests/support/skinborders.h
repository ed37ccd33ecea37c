#pragma once
// The marked border of the skin pictures that texts and widgets are drawn on, for the language
// tests. A picture's border is how far in from each edge of its frame its own marks reach: the
// outline, a button's right-edge marker or drop-down mark, a panel's frame edge with its corner
// marks. What is left is the content area: a caption drawn on the picture, or a widget that sits
// in the frame, stays inside it. Numbers are base pixels of the picture, its size on screen at
// scale 1.0 (some pictures are rendered larger); a picture is stretched over its widget, and so is
// its border. The numbers follow the SVG sources in art/ and change with them.

#include <QFileInfo>
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

struct SkinBorder {
    const char* picture;  // file name under skin/
    QSize base;           // the picture's size at scale 1.0
    QRect frame;          // the framed part of the picture; empty: the whole picture
    QMargins border;      // from the frame's edges inwards: left, top, right, bottom
};

// Every picture a caption is drawn on, and every picture that frames other widgets.
inline const SkinBorder kSkinBorders[] = {
    // Tab and text buttons: a 1-px outline, the right-edge marker at x 147 to 150 and a pixel of
    // air before it.
    {"tabbutton-1.png", {154, 29}, {}, {1, 1, 8, 1}},
    {"tabbutton-2.png", {154, 29}, {}, {1, 1, 8, 1}},
    {"tabbutton-3.png", {154, 29}, {}, {1, 1, 8, 1}},
    // Polling-rate and effect buttons: the drop-down divider at x 132.5, the arrow right of it.
    {"rate.png", {152, 28}, {}, {1, 1, 20, 1}},
    // Language button: the globe up to x 17.1, the arrow from x 91.35.
    {"lang.png", {105, 20}, {}, {18, 1, 14, 1}},
    // Macro choice and bullet-count buttons: the arrow from x 132.25 and 55.25.
    {"profilesel.png", {150, 29}, {}, {1, 1, 18, 1}},
    {"bulletsel.png", {70, 20}, {}, {1, 1, 15, 1}},
    // The macro list's NEW and DELETE buttons: a 1-px outline.
    {"add1.png", {31, 31}, {}, {1, 1, 1, 1}},
    {"add2.png", {31, 31}, {}, {1, 1, 1, 1}},
    {"add3.png", {31, 31}, {}, {1, 1, 1, 1}},
    {"add4.png", {31, 31}, {}, {1, 1, 1, 1}},
    // The main window's stage, where the pages and the mouse picture sit: its 1-px edge with the
    // 2-px corner brackets on it, and 2 px of air inside them.
    {"cfgMainback.png", {999, 640}, {268, 79, 714, 482}, {4, 4, 4, 4}},
    // The message box: its text area lies between the heading band with its rule (down to y 58)
    // and the footer where the buttons sit (from y 224), left of the corner mark at the top right
    // (from x 440) and right of the 2-px accent frame the box draws along its edge.
    {"dlg.png", {478, 309}, {0, 58, 478, 166}, {3, 0, 38, 0}},
};

// The entry of a picture (by its file name), or null.
inline const SkinBorder* skinBorder(const QString& picturePath)
{
    const QString name = QFileInfo(picturePath).fileName();
    for (const SkinBorder& b : kSkinBorders)
        if (name == QLatin1String(b.picture))
            return &b;
    return nullptr;
}

// The frame of a picture stretched over `target`, in target's coordinates.
inline QRectF skinFrame(const SkinBorder& b, const QRectF& target)
{
    const QRect frame = b.frame.isEmpty() ? QRect(QPoint(0, 0), b.base) : b.frame;
    const double sx = target.width() / b.base.width();
    const double sy = target.height() / b.base.height();
    return QRectF(target.x() + frame.x() * sx, target.y() + frame.y() * sy, frame.width() * sx, frame.height() * sy);
}

// What is left of the frame of a picture stretched over `target` once its border is taken off.
inline QRectF skinContent(const SkinBorder& b, const QRectF& target)
{
    const double sx = target.width() / b.base.width();
    const double sy = target.height() / b.base.height();
    const QMargins m = b.border;
    return skinFrame(b, target).adjusted(m.left() * sx, m.top() * sy, -m.right() * sx, -m.bottom() * sy);
}
