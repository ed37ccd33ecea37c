// skinrender: renders one picture of the skin from its SVG source at build time.
//
//   skinrender <source.svg> <output.png> <width> <height>
//   skinrender <source.svg> <output.gif> <width> <height> <frames> <delay> <convert>
//
// A PNG keeps the SVG's transparency. A GIF is an animation: every frame draws the element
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
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

int renderStill(QSvgRenderer& svg, const QString& output, int width, int height)
{
    QImage image = blankImage(width, height);
    QPainter painter(&image);
    prepare(painter);
    svg.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    if (!savePng(image, output))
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
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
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
