#pragma once
// Names of a given length in bytes (UTF-8), for the bounds of the file-name rule: a new name at
// most 220 bytes, a stored one at most 240 (storage/paths.h).

#include <QString>

// A name of exactly `bytes` bytes in UTF-8: the three-byte character U+65E5 as often as it fits,
// then ASCII "x" for the rest (at most 100 characters for up to 296 bytes).
inline QString nameOfBytes(int bytes)
{
    return QString(bytes / 3, QChar(0x65E5)) + QString(bytes % 3, QLatin1Char('x'));
}
