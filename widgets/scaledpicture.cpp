#include "widgets/scaledpicture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

QPixmap scaledPicture(const QString& path, const QSize& size, Qt::AspectRatioMode mode)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QPixmap();
    // Keyed like Qt's own cache of loaded files: a file replaced with another size or time is
    // decoded again.
    const QString key = QStringLiteral("mousecfg-scaled:%1:%2:%3:%4x%5:%6")
                            .arg(path)
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(int(mode));
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    picture = QPixmap::fromImage(image).scaled(size, mode, Qt::SmoothTransformation);
    QPixmapCache::insert(key, picture);
    return picture;
}
