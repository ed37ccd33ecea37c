#include "widgets/scaledpicture.h"

#include "platform/freedmemory.h"
#include "platform/poolhandover.h"
#include "storage/shippedfiles.h"

#include <QImage>
#include <QImageReader>
#include <QPixmapCache>
#include <QThreadPool>

#include <future>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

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

// Pictures decoded ahead on worker threads, with the stamps their files had then. A picture asked
// for at a size is kept scaled only, under the request it answers.
struct Prefetched {
    QString key;
    FileStamp stamp;
    QImage image;
};
struct PrefetchBatch {
    QStringList keys;  // not taken yet
    std::future<QVector<Prefetched>> future;
    QVector<Prefetched> done;
};
bool g_prefetchLives = false;
std::vector<PrefetchBatch> g_prefetchBatches;

// Pictures of this many bytes or more are decoded into memory of their own, which goes back to
// the system with the picture: the full-size mouse pictures live only until they are scaled.
constexpr qint64 kOwnMemoryBytes = 256 * 1024;

struct OwnMemory {
    void* data;
    size_t bytes;
};

void releaseOwnMemory(void* info)
{
    const OwnMemory* memory = static_cast<OwnMemory*>(info);
    unmapOwnMemory(memory->data, memory->bytes);
    delete memory;
}

// An image of the size and format over memory of its own; null when it is small or none was had.
QImage imageInOwnMemory(const QSize& size, QImage::Format format)
{
    if (!size.isValid() || size.isEmpty() || format == QImage::Format_Invalid)
        return QImage();
    const qint64 bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = ((size.width() * bitsPerPixel + 31) >> 5) << 2;  // as QImage lays out rows
    const qint64 bytes = bytesPerLine * size.height();
    if (bytes < kOwnMemoryBytes || bytesPerLine > std::numeric_limits<int>::max())
        return QImage();
    void* data = mapOwnMemory(size_t(bytes));
    if (!data)
        return QImage();
    return QImage(static_cast<uchar*>(data), size.width(), size.height(), int(bytesPerLine), format,
                  releaseOwnMemory, new OwnMemory{data, size_t(bytes)});
}

QImage decodedPicture(const QString& path)
{
    QImageReader reader(path);
    // The reader decodes into an image of the right size and format that it is given.
    QImage image = imageInOwnMemory(reader.size(), reader.imageFormat());
    if (!reader.read(&image))
        return QImage();
    premultiplyInPlace(image);
    return image;
}

QString scaledRequestKey(const QString& path, const QSize& size, Qt::AspectRatioMode mode)
{
    return path + QStringLiteral("|%1x%2|%3").arg(size.width()).arg(size.height()).arg(int(mode));
}

// Starts a worker that decodes each picture and hands it to `finish`. It runs on a thread of Qt's
// pool: Qt's own work on the picture there (its smooth scaling) stays on that thread rather than
// spreading over more pool threads started for one picture.
template <class Finish>
void startPrefetch(const QStringList& keys, const QStringList& paths, Finish finish)
{
    auto task = std::make_shared<std::packaged_task<QVector<Prefetched>()>>([keys, paths, finish] {
        QVector<Prefetched> decoded;
        for (int i = 0; i < paths.size(); ++i) {
            const FileStamp stamp = fileStamp(paths.at(i));  // before reading: a later change shows
            decoded.append({keys.at(i), stamp, finish(decodedPicture(paths.at(i)))});
        }
        return decoded;
    });
    PrefetchBatch batch;
    batch.keys = keys;
    batch.future = task->get_future();
    g_prefetchBatches.push_back(std::move(batch));
    startPoolJob(*QThreadPool::globalInstance(), [task] { (*task)(); });
}

// The picture decoded ahead under `key`, when it was decoded from the file as it is.
bool takePrefetched(const QString& key, const FileStamp& stamp, QImage& image)
{
    for (PrefetchBatch& batch : g_prefetchBatches) {
        if (!batch.keys.contains(key))
            continue;
        if (batch.future.valid())
            batch.done = batch.future.get();
        batch.keys.removeAll(key);
        for (int i = 0; i < batch.done.size(); ++i) {
            if (batch.done.at(i).key != key)
                continue;
            const bool same = batch.done.at(i).stamp == stamp && !batch.done.at(i).image.isNull();
            if (same)
                image = std::move(batch.done[i].image);
            batch.done.removeAt(i);
            return same;
        }
        return false;
    }
    return false;
}

// The picture of the file, through the cache under the file's path, its stamp (a changed file
// is decoded again) and `variant`; `make` turns the decoded picture into the one kept.
// `prefetchKey` names what a worker may have made ahead: the decoded picture, or the scaled one
// that `make` would give.
template <class Make>
QPixmap cachedPicture(const QString& path, const QString& variant, const QString& prefetchKey, Make make)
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
    if (takePrefetched(prefetchKey, stamp, image)) {
        picture = QPixmap::fromImage(std::move(image));  // already what `make` gives
    } else {
        image = decodedPicture(path);
        if (image.isNull())
            return QPixmap();
        picture = make(QPixmap::fromImage(std::move(image)));
    }
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

SkinPicturePrefetch::SkinPicturePrefetch(const QStringList& paths)
{
    if (g_prefetchLives)
        return;  // another one lives
    g_prefetchLives = true;
    m_owner = true;
    startPrefetch(paths, paths, [](QImage image) { return image; });
}

SkinPicturePrefetch::~SkinPicturePrefetch()
{
    if (!m_owner)
        return;
    for (PrefetchBatch& batch : g_prefetchBatches) {
        if (batch.future.valid())
            batch.future.wait();
    }
    g_prefetchBatches.clear();
    g_prefetchLives = false;
}

void SkinPicturePrefetch::addScaled(const QString& path, const QSize& size, Qt::AspectRatioMode mode)
{
    if (!g_prefetchLives)
        return;
    // Scaled as scaledPicture() scales the pixmap: a pixmap's scaling is its image's.
    startPrefetch({scaledRequestKey(path, size, mode)}, {path}, [size, mode](QImage image) {
        return image.isNull() ? image : image.scaled(size, mode, Qt::SmoothTransformation);
    });
}

QPixmap skinPicture(const QString& path)
{
    // Qt's resources have no stamp; Qt's own cache serves them.
    if (path.startsWith(QLatin1Char(':')))
        return QPixmap(path);
    return cachedPicture(path, QString(), path, [](const QPixmap& full) { return full; });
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
    return cachedPicture(path, variant, scaledRequestKey(path, size, mode), [&size, mode](const QPixmap& full) {
        return full.scaled(size, mode, Qt::SmoothTransformation);
    });
}
