#include "widgets/scaledpicture.h"

#include "storage/filestamp.h"

#include <QImageReader>
#include <QPixmapCache>

namespace {

// The picture of the file, through the cache under the file's path, its stamp (a changed file
// is decoded again) and `variant`; `make` turns the decoded picture into the one kept.
template <class Make>
QPixmap cachedPicture(const QString& path, const QString& variant, Make make)
{
    const FileStamp stamp = fileStamp(path);
    if (!stamp.exists)
        return QPixmap();
    const QString key = QStringLiteral("mousecfg-skin:") + path + QLatin1Char(':') + stamp.key() + variant;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    picture = make(QPixmap::fromImage(image));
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
    const QString variant = QStringLiteral(":%1x%2:%3").arg(size.width()).arg(size.height()).arg(int(mode));
    return cachedPicture(path, variant, [&size, mode](const QPixmap& full) {
        return full.scaled(size, mode, Qt::SmoothTransformation);
    });
}
