// The skin's PNG writer: what it writes reads back as the picture, every row unfiltered, every
// chunk's CRC right.

#include "tools/skinrender/pngwriter.h"

#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One chunk as chunksOf splits it: the four-byte type, the data, and the CRC stored after the
// data.
struct Chunk {
    QByteArray type;
    QByteArray data;
    quint32 crc = 0;
};

// PNG stores numbers big-endian; casting each byte through quint8 keeps a negative char from
// filling the high bits with ones. Example: bytes 00 00 01 0D give 269.
quint32 bigEndian32(const QByteArray& bytes, int at)
{
    return quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16
           | quint32(quint8(bytes[at + 2])) << 8 | quint32(quint8(bytes[at + 3]));
}

// Bit by bit, apart from the writer's zlib: PNG's CRC-32 over the chunk's type and data.
quint32 referenceCrc(const QByteArray& bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (char byte : bytes) {
        c ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// The file's chunks after the signature; fails the test on a truncated file.
QList<Chunk> chunksOf(const QByteArray& png)
{
    QList<Chunk> chunks;
    // 8 skips the PNG signature.
    int at = 8;
    while (at < png.size()) {
        // Every chunk needs 12 bytes besides its data: length, type and CRC.
        if (at + 12 > png.size())
            return {};
        const int length = int(bigEndian32(png, at));
        // A length above the int range turns negative; it, or one running past the end, gives an
        // empty list, which the caller's size check then fails.
        if (length < 0 || at + 12 + length > png.size())
            return {};
        chunks.append(Chunk{png.mid(at + 4, 4), png.mid(at + 8, length), bigEndian32(png, at + 8 + length)});
        at += 12 + length;
    }
    return chunks;
}

// Transparent, half-transparent and opaque pixels of many colours, stored straight (ARGB32).
QImage mixedPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A fixed seed and the same step each time make the noise identical on every run, so a failure
    // repeats.
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Alpha cycles 0, 128, 255 with x + y: pixel (1,0) gets 128, pixel (1,1) gets 255.
            const int alpha = (x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 128 : 255;
            line[x] = qRgba(int(seed >> 24), int(seed >> 16) & 0xFF, int(seed >> 8) & 0xFF, alpha);
        }
    }
    return image;
}

// A picture painted as the renderer paints: premultiplied, antialiased edges over transparency.
QImage paintedPicture(int width, int height)
{
    // Premultiplied like the renderer's output, so the writer's conversion to straight colours is
    // exercised.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QColor(40, 160, 230, 200));
    painter.setPen(QPen(QColor(250, 120, 20), 1.5));
    painter.drawEllipse(QRectF(1.5, 1.5, width - 3, height - 3));
    painter.fillRect(QRect(0, 0, width / 3, height / 3), QColor(255, 255, 255, 60));
    return image;
}

}  // namespace

class TestPngWriter : public QObject {
    Q_OBJECT

private slots:
    void writesUnfilteredRowsThatReadBack_data();
    void writesUnfilteredRowsThatReadBack();
    void refusesWhatItCannotWrite();
};

void TestPngWriter::writesUnfilteredRowsThatReadBack_data()
{
    QTest::addColumn<QImage>("source");
    QTest::addColumn<int>("minIdatChunks");

    QTest::newRow("mixed alpha, odd width") << mixedPicture(37, 11) << 1;
    QTest::newRow("painted, premultiplied") << paintedPicture(61, 40) << 1;
    // Copying one pixel out of a two-pixel row gives a 1 × 1 picture.
    QTest::newRow("one pixel") << mixedPicture(2, 1).copy(1, 0, 1, 1) << 1;
    // 4000 pixels make a single row of 1 + 4000 × 4 = 16001 bytes.
    QTest::newRow("one wide row") << mixedPicture(4000, 1) << 1;
    // Noise does not compress: its data spans several IDAT chunks.
    QTest::newRow("several IDAT chunks") << mixedPicture(4001, 9) << 2;
}

void TestPngWriter::writesUnfilteredRowsThatReadBack()
{
    QFETCH(QImage, source);
    QFETCH(int, minIdatChunks);
    // Straight ARGB32 is the common ground: a premultiplied source and the PNG's straight colours
    // compare only after this conversion.
    const QImage expected = source.convertToFormat(QImage::Format_ARGB32);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(writeUnfilteredPng(source, path));

    // Read back through Qt's PNG reader, as the program loads its skin.
    QImageReader reader(path, "png");
    const QImage read = reader.read();
    QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), expected);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    QCOMPARE(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    const QList<Chunk> chunks = chunksOf(png);
    // At least IHDR, one IDAT and IEND.
    QVERIFY(chunks.size() >= 3);
    QCOMPARE(chunks.first().type, QByteArray("IHDR"));
    QCOMPARE(chunks.last().type, QByteArray("IEND"));
    QVERIFY(chunks.last().data.isEmpty());

    const QByteArray header = chunks.first().data;
    QCOMPARE(header.size(), 13);
    QCOMPARE(bigEndian32(header, 0), quint32(source.width()));
    QCOMPARE(bigEndian32(header, 4), quint32(source.height()));
    QCOMPARE(header.mid(8), QByteArray("\x08\x06\x00\x00\x00", 5));  // 8-bit RGBA, not interlaced

    QByteArray compressed;
    int idatChunks = 0;
    for (const Chunk& chunk : chunks) {
        // The CRC covers type and data but not the length field.
        QVERIFY2(chunk.crc == referenceCrc(chunk.type + chunk.data), chunk.type.constData());
        if (chunk.type == "IDAT") {
            compressed += chunk.data;
            ++idatChunks;
        }
    }
    QVERIFY(idatChunks >= minIdatChunks);

    // qUncompress wants the uncompressed length before the zlib stream.
    const int rowBytes = 1 + source.width() * 4;
    QByteArray lengthPrefix;
    // The prefix is four bytes big-endian, from shift 24 down to 0: 1639 becomes 00 00 06 67.
    for (int shift = 24; shift >= 0; shift -= 8)
        lengthPrefix.append(char((rowBytes * source.height()) >> shift));
    // On a corrupt stream qUncompress returns an empty array, which the size comparison then
    // rejects.
    const QByteArray rows = qUncompress(lengthPrefix + compressed);
    QCOMPARE(rows.size(), rowBytes * source.height());
    // RGBA8888 lays each pixel out as R, G, B, A bytes, the order of PNG colour type 6, so rows
    // compare byte for byte.
    const QImage rgba = expected.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < source.height(); ++y) {
        QCOMPARE(int(rows[y * rowBytes]), 0);  // filter type None
        QCOMPARE(rows.mid(y * rowBytes + 1, rowBytes - 1),
                 QByteArray(reinterpret_cast<const char*>(rgba.constScanLine(y)), rowBytes - 1));
    }
}

void TestPngWriter::refusesWhatItCannotWrite()
{
    // A null image encodes to nothing.
    QVERIFY(encodeUnfilteredPng(QImage()).isEmpty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!writeUnfilteredPng(QImage(), dir.filePath(QStringLiteral("null.png"))));
    // A refused image leaves no file behind.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("null.png"))));
    // A path in a directory that does not exist is refused too.
    QVERIFY(!writeUnfilteredPng(mixedPicture(3, 3), dir.filePath(QStringLiteral("missing/dir/p.png"))));
}

QTEST_MAIN(TestPngWriter)
#include "tst_pngwriter.moc"
