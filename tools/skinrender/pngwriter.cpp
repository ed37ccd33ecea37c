#include "tools/skinrender/pngwriter.h"

#include <QSaveFile>

#include <zlib.h>

#include <climits>

namespace {

// The compressed pixel data is split into IDAT chunks of at most this many bytes.
constexpr int kIdatChunkSize = 65536;

void putBigEndian32(QByteArray& out, quint32 value)
{
    out.append(char((value >> 24) & 0xFF))
        .append(char((value >> 16) & 0xFF))
        .append(char((value >> 8) & 0xFF))
        .append(char(value & 0xFF));
}

// Appends one chunk: length, type, data, and the CRC over type and data (zlib's CRC-32 is the
// one PNG uses).
void putChunk(QByteArray& out, const char type[4], const char* data, int size)
{
    putBigEndian32(out, quint32(size));
    const int typeAt = out.size();
    out.append(type, 4);
    out.append(data, size);
    const auto* checked = reinterpret_cast<const Bytef*>(out.constData() + typeAt);
    putBigEndian32(out, quint32(crc32(crc32(0L, Z_NULL, 0), checked, uInt(4 + size))));
}

void putChunk(QByteArray& out, const char type[4], const QByteArray& data)
{
    putChunk(out, type, data.constData(), data.size());
}

}  // namespace

QByteArray encodeUnfilteredPng(const QImage& image)
{
    if (image.isNull())
        return {};
    const qint64 rowBytes = 1 + qint64(image.width()) * 4;
    if (rowBytes * image.height() > INT_MAX)
        return {};

    // Straight alpha first, as Qt's own writer does, then the bytes in PNG's order R, G, B, A.
    const QImage rgba =
        image.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGBA8888);

    QByteArray rows;
    rows.reserve(int(rowBytes * rgba.height()));
    for (int y = 0; y < rgba.height(); ++y) {
        rows.append('\0');  // filter type None
        rows.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
    }
    // qCompress puts the uncompressed length (4 bytes) before a complete zlib stream.
    const QByteArray compressed = qCompress(rows, 9);
    if (compressed.size() <= 4)
        return {};

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    putBigEndian32(header, quint32(rgba.width()));
    putBigEndian32(header, quint32(rgba.height()));
    header.append(char(8));  // bits per channel
    header.append(char(6));  // colour type: RGB with alpha
    header.append(char(0));  // compression: deflate
    header.append(char(0));  // filter method: the standard one
    header.append(char(0));  // no interlace
    putChunk(out, "IHDR", header);

    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        QByteArray resolution;
        putBigEndian32(resolution, quint32(image.dotsPerMeterX()));
        putBigEndian32(resolution, quint32(image.dotsPerMeterY()));
        resolution.append(char(1));  // unit: metre
        putChunk(out, "pHYs", resolution);
    }

    for (int at = 4; at < compressed.size(); at += kIdatChunkSize)
        putChunk(out, "IDAT", compressed.constData() + at, qMin(kIdatChunkSize, compressed.size() - at));
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

bool writeUnfilteredPng(const QImage& image, const QString& path)
{
    const QByteArray png = encodeUnfilteredPng(image);
    if (png.isEmpty())
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.commit();
}
