// skinrender: renders one picture of the skin from its SVG source at build time.
//
//   skinrender <source.svg> <output.png> <width> <height>
//   skinrender <source.svg> <output.bmp> <width> <height>
//   skinrender <source.svg> <output.gif> <width> <height> <frames> <delay> <convert>
//
// A PNG keeps the SVG's transparency; its rows are stored unfiltered, so that it decodes fast
// (pngwriter.h). A BMP is the form the OSD program (plain Xlib, no image library) reads: 8 bits
// per pixel with a palette of at most 256 colours chosen for the picture, uncompressed, bottom row
// first; transparent parts become black. A GIF is an animation: every frame draws the element
// "base", then the element "turn" rotated about the picture's centre by 360 / frames degrees
// more than the frame before. The frames are encoded with ImageMagick's
// convert (Qt writes no GIF); the delay is in hundredths of a second.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextStream>

#include "tools/skinrender/pngwriter.h"

#include <QFile>
#include <QHash>
#include <QVector>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// An animation's source has two groups: "base", drawn still, and "turn", rotated.
const QString kBaseElement = QStringLiteral("base");
const QString kTurningElement = QStringLiteral("turn");

int fail(const QString& message)
{
    QTextStream(stderr) << "skinrender: " << message << '\n';
    return 1;
}

bool parseSize(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value > 0 && value <= 4096;
}

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// The element's box in output pixels.
QRectF elementRect(QSvgRenderer& svg, const QString& id, const QSize& size)
{
    const QRectF view = svg.viewBoxF();
    const QRectF box = svg.transformForElement(id).mapRect(svg.boundsOnElement(id));
    const double sx = size.width() / view.width();
    const double sy = size.height() / view.height();
    return QRectF((box.x() - view.x()) * sx, (box.y() - view.y()) * sy, box.width() * sx,
                  box.height() * sy);
}

bool savePng(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeUnfilteredPng(image, path);
}

// Median cut: splits the picture's colours (weighted by how often they occur) into at most 256
// boxes, each time the box of the largest error along its widest channel, and takes each box's
// mean as a palette entry.
struct ColourCount {
    QRgb colour;
    int count;
};

int channel(QRgb colour, int which)
{
    return which == 0 ? qRed(colour) : which == 1 ? qGreen(colour) : qBlue(colour);
}

QVector<QRgb> medianCutPalette(const QVector<ColourCount>& colours)
{
    QVector<QVector<ColourCount>> boxes{colours};
    while (boxes.size() < 256) {
        int best = -1;
        qint64 bestScore = 0;
        int bestChannel = 0;
        for (int b = 0; b < boxes.size(); ++b) {
            if (boxes[b].size() < 2)
                continue;
            qint64 pixels = 0;
            for (const ColourCount& entry : boxes[b])
                pixels += entry.count;
            for (int c = 0; c < 3; ++c) {
                int low = 255;
                int high = 0;
                for (const ColourCount& entry : boxes[b]) {
                    low = std::min(low, channel(entry.colour, c));
                    high = std::max(high, channel(entry.colour, c));
                }
                // The box whose error is largest: wide and much used, so that a smooth gradient
                // gets the entries rather than the few mixed pixels at the edges of lettering.
                const qint64 score = qint64(high - low) * (high - low) * pixels;
                if (score > bestScore) {
                    bestScore = score;
                    best = b;
                    bestChannel = c;
                }
            }
        }
        if (best < 0)
            break;
        QVector<ColourCount> box = boxes[best];
        std::sort(box.begin(), box.end(), [&](const ColourCount& a, const ColourCount& b) {
            return channel(a.colour, bestChannel) != channel(b.colour, bestChannel)
                       ? channel(a.colour, bestChannel) < channel(b.colour, bestChannel)
                       : a.colour < b.colour;
        });
        qint64 total = 0;
        for (const ColourCount& entry : box)
            total += entry.count;
        qint64 running = 0;
        int split = 1;
        for (int i = 0; i < box.size() - 1; ++i) {
            running += box[i].count;
            split = i + 1;
            if (running * 2 >= total)
                break;
        }
        boxes[best] = box.mid(0, split);
        boxes.append(box.mid(split));
    }
    QVector<QRgb> palette;
    for (const QVector<ColourCount>& box : boxes) {
        qint64 r = 0, g = 0, b = 0, n = 0;
        for (const ColourCount& entry : box) {
            r += qint64(qRed(entry.colour)) * entry.count;
            g += qint64(qGreen(entry.colour)) * entry.count;
            b += qint64(qBlue(entry.colour)) * entry.count;
            n += entry.count;
        }
        palette.append(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)));
    }
    return palette;
}

int nearestIndex(const QVector<QRgb>& palette, QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void put16(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

void put32(QByteArray& out, quint32 value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

bool saveBmp8(const QImage& source, const QString& path)
{
    // Transparent parts over black: the file has no alpha.
    QImage image(source.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.drawImage(0, 0, source);
    }
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] | 0xFF000000u];
    }
    QVector<ColourCount> colours;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        colours.append(ColourCount{it.key(), it.value()});
    std::sort(colours.begin(), colours.end(),
              [](const ColourCount& a, const ColourCount& b) { return a.colour < b.colour; });
    const QVector<QRgb> palette = medianCutPalette(colours);
    QHash<QRgb, int> index;
    for (const ColourCount& entry : colours)
        index.insert(entry.colour, nearestIndex(palette, entry.colour));

    const int width = image.width();
    const int height = image.height();
    const int stride = (width + 3) & ~3;
    const quint32 pixelOffset = 14 + 40 + 256 * 4;
    QByteArray out;
    out.append("BM");
    put32(out, pixelOffset + quint32(stride) * quint32(height));
    put32(out, 0);
    put32(out, pixelOffset);
    put32(out, 40);  // BITMAPINFOHEADER
    put32(out, quint32(width));
    put32(out, quint32(height));  // positive: bottom row first
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);  // no compression
    put32(out, quint32(stride) * quint32(height));
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 256);
    put32(out, 0);
    for (int i = 0; i < 256; ++i) {
        const QRgb entry = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(entry))).append(char(qGreen(entry))).append(char(qRed(entry))).append('\0');
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(stride, '\0');
        for (int x = 0; x < width; ++x)
            row[x] = char(index.value(line[x] | 0xFF000000u));
        out.append(row);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.flush();
}

int renderStill(QSvgRenderer& svg, const QString& output, int width, int height)
{
    QImage image = blankImage(width, height);
    QPainter painter(&image);
    prepare(painter);
    svg.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    const bool saved = output.endsWith(QLatin1String(".bmp")) ? saveBmp8(image, output) : savePng(image, output);
    if (!saved)
        return fail(QStringLiteral("cannot write ") + output);
    return 0;
}

int renderAnimation(QSvgRenderer& svg, const QString& output, int width, int height, int frames,
                    int delay, const QString& convert)
{
    if (!svg.elementExists(kTurningElement) || !svg.elementExists(kBaseElement))
        return fail(QStringLiteral("an animation needs the elements \"base\" and \"turn\""));
    QTemporaryDir work;
    if (!work.isValid())
        return fail(QStringLiteral("no temporary directory"));

    const QRectF baseRect = elementRect(svg, kBaseElement, QSize(width, height));
    const QRectF turnRect = elementRect(svg, kTurningElement, QSize(width, height));
    const QPointF centre(width / 2.0, height / 2.0);

    QStringList args{QStringLiteral("-dispose"), QStringLiteral("Background"),
                     QStringLiteral("-delay"), QString::number(delay), QStringLiteral("-loop"),
                     QStringLiteral("0")};
    for (int k = 0; k < frames; ++k) {
        QImage frame = blankImage(width, height);
        QPainter painter(&frame);
        prepare(painter);
        svg.render(&painter, kBaseElement, baseRect);
        painter.translate(centre);
        painter.rotate(360.0 * k / frames);
        painter.translate(-centre);
        svg.render(&painter, kTurningElement, turnRect);
        painter.end();
        const QString path = work.filePath(QStringLiteral("frame%1.png").arg(k, 3, 10, QChar('0')));
        if (!savePng(frame, path))
            return fail(QStringLiteral("cannot write a frame"));
        args << path;
    }
    QDir().mkpath(QFileInfo(output).absolutePath());
    args << output;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(convert, args);
    if (!process.waitForStarted())
        return fail(QStringLiteral("cannot start ") + convert);
    // ImageMagick takes half a minute for the animation on an idle machine and several times that
    // on a busy one: the limit only catches an encoder that hangs.
    if (!process.waitForFinished(15 * 60 * 1000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return fail(QStringLiteral("the GIF encoder failed for ") + output);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4 && args.size() != 7)
        return fail(QStringLiteral("usage: skinrender <source.svg> <output> <width> <height> "
                                   "[<frames> <delay> <convert>]"));
    const QString source = args.at(0);
    const QString output = args.at(1);
    int width = 0;
    int height = 0;
    if (!parseSize(args.at(2), width) || !parseSize(args.at(3), height))
        return fail(QStringLiteral("bad size for ") + output);

    QSvgRenderer svg(source);
    if (!svg.isValid())
        return fail(QStringLiteral("cannot read ") + source);

    if (args.size() == 4)
        return renderStill(svg, output, width, height);

    int frames = 0;
    int delay = 0;
    if (!parseSize(args.at(4), frames) || !parseSize(args.at(5), delay) || frames > 240)
        return fail(QStringLiteral("bad frame count or delay for ") + output);
    return renderAnimation(svg, output, width, height, frames, delay, args.at(6));
}
