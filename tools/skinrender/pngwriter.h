#pragma once
// A PNG writer for the skin's pictures that decode fast.
//
// Every row is stored with filter type 0 ("None") and the pixel data compressed at zlib's best
// level. Adaptive row filters (what a general PNG writer picks) cost the reader a pass over every
// byte to undo them, which dominates loading these pictures at start-up; unfiltered rows decode
// several times faster and, for the flat colours of our drawings, compress about as well.
//
// The file holds 8-bit RGBA with straight (not premultiplied) alpha, non-interlaced, and the
// picture's resolution when it has one. The compression comes from Qt, so no library beyond Qt
// Core and Qt Gui is needed.

#include <QByteArray>
#include <QImage>
#include <QString>

// The whole PNG file for the picture; empty for a null picture or one too large to encode.
QByteArray encodeUnfilteredPng(const QImage& image);

// Writes encodeUnfilteredPng(image) to the path (its directory must exist); false if the picture
// cannot be encoded or the file cannot be written.
bool writeUnfilteredPng(const QImage& image, const QString& path);
