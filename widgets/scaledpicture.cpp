#include "widgets/scaledpicture.h"

#include "storage/shippedfiles.h"

#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

#include <utility>

namespace {

// A decoded picture with an alpha channel made premultiplied where it lies, as a pixmap keeps it.
// Done here rather than by the pixmap: Qt's conversion of a large picture hands the rows to its
// thread pool, whose threads are started for the background picture alone.
void premultiplyInPlace(QImage& image)
{
    if (image.format() != QImage::Format_ARGB32)
        return;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qPremultiply(row[x]);
    }
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture of the file, through the cache under the file's path, its stamp (a changed file
// is decoded again) and `variant`; `make` turns the decoded picture into the one kept.
template <class Make>
QPixmap cachedPicture(const QString& path, const QString& variant, Make make)
{
    const FileStamp stamp = shippedFileStamp(path);
    if (!stamp.exists)
        return QPixmap();
    const QString key = QStringLiteral("mousecfg-skin:") + path + QLatin1Char(':') + stamp.key() + variant;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    // Converted where it lies, and handed over: no second buffer of the same size.
    premultiplyInPlace(image);
    picture = make(QPixmap::fromImage(std::move(image)));
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

QPixmap skinPicture(const QString& path)
{
    // Qt's resources have no stamp; Qt's own cache serves them.
    if (path.startsWith(QLatin1Char(':')))
        return QPixmap(path);
    return cachedPicture(path, QString(), [](const QPixmap& full) { return full; });
}

QPixmap scaledPicture(const QString& path, const QSize& size, Qt::AspectRatioMode mode)
{
    // The scaled picture depends only on the size it comes out at: the picture's own size, from
    // the file's header, gives it, so that two requests that end at one size (a square picture
    // in a square box, with or without its aspect kept) share one decoding.
    QString variant;
    const QSize stored = QImageReader(path).size();
    if (stored.isValid() && !stored.isEmpty() && !size.isEmpty()) {
        const QSize shown = stored.scaled(size, mode);
        variant = QStringLiteral(":%1x%2").arg(shown.width()).arg(shown.height());
    } else {
        variant = QStringLiteral(":%1x%2:%3").arg(size.width()).arg(size.height()).arg(int(mode));
    }
    return cachedPicture(path, variant, [&size, mode](const QPixmap& full) {
        return full.scaled(size, mode, Qt::SmoothTransformation);
    });
}
