#pragma once
// Pictures shown smaller than they are stored (the mouse pictures are drawn for twice the base
// scale): decoded from the file, smoothly scaled to the size asked for, and only that result kept
// in Qt's pixmap cache. The full-size picture is dropped at once instead of staying in the cache,
// and a relayout at the same size reuses the scaled picture instead of scaling again.

#include <QPixmap>
#include <QSize>
#include <QString>

// The picture in the file, scaled as QPixmap::scaled(size, mode, Qt::SmoothTransformation) would
// scale it; a null pixmap when the file does not load. A changed file is read again.
QPixmap scaledPicture(const QString& path, const QSize& size, Qt::AspectRatioMode mode);
