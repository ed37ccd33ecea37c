#include "widgets/scaledpicture.h"

#include "storage/filestamp.h"

#include <QImageReader>
#include <QPixmapCache>

namespace {

// A changed file (another size, time or file) is decoded again.
QString cacheKey(const QString& path, const FileStamp& stamp)
{
    return QStringLiteral("mousecfg-skin:") + path + QLatin1Char(':') + stamp.key();
}

QImage decode(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

} // namespace

QPixmap skinPicture(const QString& path)
{
    // Qt's resources have no stamp; Qt's own cache serves them.
    if (path.startsWith(QLatin1Char(':')))
        return QPixmap(path);
    const FileStamp stamp = fileStamp(path);
    if (!stamp.exists)
        return QPixmap();
    const QString key = cacheKey(path, stamp);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const QImage image = decode(path);
    if (image.isNull())
        return QPixmap();
    picture = QPixmap::fromImage(image);
    QPixmapCache::insert(key, picture);
    return picture;
}

QPixmap scaledPicture(const QString& path, const QSize& size, Qt::AspectRatioMode mode)
{
    const FileStamp stamp = fileStamp(path);
    if (!stamp.exists)
        return QPixmap();
    const QString key = cacheKey(path, stamp) + QStringLiteral(":%1x%2:%3").arg(size.width()).arg(size.height()).arg(int(mode));
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const QImage image = decode(path);
    if (image.isNull())
        return QPixmap();
    picture = QPixmap::fromImage(image).scaled(size, mode, Qt::SmoothTransformation);
    QPixmapCache::insert(key, picture);
    return picture;
}
