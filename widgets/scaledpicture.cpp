#include "widgets/scaledpicture.h"

#include "storage/shippedfiles.h"

#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

#include <future>
#include <system_error>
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

// Pictures decoded ahead on a worker thread, with the stamps their files had then.
struct Prefetched {
    QString path;
    FileStamp stamp;
    QImage image;
};
QStringList g_prefetchPaths;
std::future<QVector<Prefetched>> g_prefetch;
QVector<Prefetched> g_prefetched;

QImage decodedPicture(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    premultiplyInPlace(image);
    return image;
}

// The decoded picture of the file from the worker, when it was decoded from the file as it is.
bool takePrefetched(const QString& path, const FileStamp& stamp, QImage& image)
{
    if (!g_prefetchPaths.contains(path))
        return false;
    if (g_prefetch.valid())
        g_prefetched = g_prefetch.get();
    g_prefetchPaths.removeAll(path);
    for (int i = 0; i < g_prefetched.size(); ++i) {
        if (g_prefetched.at(i).path != path)
            continue;
        const bool same = g_prefetched.at(i).stamp == stamp && !g_prefetched.at(i).image.isNull();
        if (same)
            image = std::move(g_prefetched[i].image);
        g_prefetched.removeAt(i);
        return same;
    }
    return false;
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
    // Converted where it lies, and handed over: no second buffer of the same size.
    QImage image;
    if (!takePrefetched(path, stamp, image))
        image = decodedPicture(path);
    if (image.isNull())
        return QPixmap();
    picture = make(QPixmap::fromImage(std::move(image)));
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

SkinPicturePrefetch::SkinPicturePrefetch(const QStringList& paths)
{
    if (g_prefetch.valid() || !g_prefetchPaths.isEmpty())
        return;  // another one lives
    g_prefetchPaths = paths;
    try {
        g_prefetch = std::async(std::launch::async, [paths] {
            QVector<Prefetched> decoded;
            for (const QString& path : paths) {
                const FileStamp stamp = fileStamp(path);  // before reading: a later change shows
                decoded.append({path, stamp, decodedPicture(path)});
            }
            return decoded;
        });
    } catch (const std::system_error&) {
        g_prefetchPaths.clear();  // no thread to be had: each picture is decoded when asked for
        return;
    }
    m_started = true;
}

SkinPicturePrefetch::~SkinPicturePrefetch()
{
    if (!m_started)
        return;
    if (g_prefetch.valid())
        g_prefetch.wait();
    g_prefetch = {};
    g_prefetchPaths.clear();
    g_prefetched.clear();
}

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
