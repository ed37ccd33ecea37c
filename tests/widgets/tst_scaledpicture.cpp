#include "widgets/mivopushbutton.h"
#include "widgets/scaledpicture.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A picture with colour and transparency everywhere, so that any difference in scaling shows.
QImage testImage(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba((x * 7 + seed) % 256, (y * 5) % 256, (x + y + seed) % 256, (x * y) % 256));
    return image;
}

} // namespace

class TestScaledPicture : public QObject {
    Q_OBJECT
private slots:
    void showsWhatTheFullPictureShows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mode");
        QTest::newRow("half, keep aspect") << QSize(300, 400) << int(Qt::KeepAspectRatio);
        QTest::newRow("odd box, keep aspect") << QSize(151, 97) << int(Qt::KeepAspectRatio);
        QTest::newRow("odd box, ignore aspect") << QSize(151, 97) << int(Qt::IgnoreAspectRatio);
        QTest::newRow("larger") << QSize(900, 1200) << int(Qt::KeepAspectRatio);
    }
    void showsWhatTheFullPictureShows()
    {
        QFETCH(QSize, size);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Mouse.png"));
        QVERIFY(testImage(600, 800, 1).save(path));
        const auto aspect = Qt::AspectRatioMode(mode);
        const QImage expected = QPixmap(path).scaled(size, aspect, Qt::SmoothTransformation).toImage();
        const QPixmap first = scaledPicture(path, size, aspect);
        QCOMPARE(first.toImage(), expected);
        // Asked again, the same picture comes from the cache.
        QCOMPARE(scaledPicture(path, size, aspect).cacheKey(), first.cacheKey());
    }

    // Every colour at every transparency comes out as Qt's own pixmap of the file has it.
    void fullPictureAsQtLoadsIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("back.png"));
        QImage image(256, 256, QImage::Format_ARGB32);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                image.setPixel(x, y, qRgba(x, (x * 37 + y) % 256, 255 - x, y));
        QVERIFY(image.save(path));
        const QPixmap picture = skinPicture(path);
        QCOMPARE(picture.toImage().format(), QPixmap(path).toImage().format());
        QCOMPARE(picture.toImage(), QPixmap(path).toImage());
    }

    // Pictures decoded ahead come out as Qt loads them; a file changed since is read again.
    void prefetchedPictures()
    {
        QTemporaryDir dir;
        const QString kept = dir.filePath(QStringLiteral("back.png"));
        const QString changed = dir.filePath(QStringLiteral("other.png"));
        QVERIFY(testImage(120, 80, 2).save(kept));
        QVERIFY(testImage(60, 60, 4).save(changed));
        const QString unasked = dir.filePath(QStringLiteral("unasked.png"));
        QVERIFY(testImage(30, 30, 6).save(unasked));
        {
            const SkinPicturePrefetch prefetch({kept, changed, unasked});
            QCOMPARE(skinPicture(kept).toImage(), QPixmap(kept).toImage());
            // The worker is done once the first picture has been taken.
            QVERIFY(testImage(64, 64, 5).save(changed));
            QCOMPARE(skinPicture(changed).toImage(), QPixmap(changed).toImage());
            QCOMPARE(skinPicture(changed).size(), QSize(64, 64));
        }
        // Gone, it leaves nothing behind: a file changed in place since is read as it is now.
        QVERIFY(testImage(30, 30, 7).save(unasked));
        QCOMPARE(skinPicture(unasked).toImage(), QPixmap(unasked).toImage());
        // A new one works as the first did.
        const SkinPicturePrefetch again({kept});
        QCOMPARE(skinPicture(kept).toImage(), QPixmap(kept).toImage());
    }

    // Pictures made ahead at a size come out as scaledPicture() makes them without a worker: same
    // pixels, also for a file changed meanwhile and a request at another size.
    void prefetchedScaledPictures()
    {
        QTemporaryDir dir;
        const QString front = dir.filePath(QStringLiteral("Mouse.png"));
        const QString changed = dir.filePath(QStringLiteral("Side.png"));
        const QString resized = dir.filePath(QStringLiteral("Other.png"));
        QVERIFY(testImage(600, 800, 8).save(front));
        QVERIFY(testImage(300, 300, 9).save(changed));
        QVERIFY(testImage(200, 100, 10).save(resized));
        const auto expected = [](const QString& path, const QSize& size, Qt::AspectRatioMode mode) {
            return QPixmap(path).scaled(size, mode, Qt::SmoothTransformation).toImage();
        };
        {
            const SkinPicturePrefetch prefetch({});
            SkinPicturePrefetch::addScaled(front, QSize(300, 400), Qt::KeepAspectRatio);
            SkinPicturePrefetch::addScaled(changed, QSize(151, 97), Qt::IgnoreAspectRatio);
            SkinPicturePrefetch::addScaled(resized, QSize(50, 50), Qt::KeepAspectRatio);
            QCOMPARE(scaledPicture(front, QSize(300, 400), Qt::KeepAspectRatio).toImage(),
                     expected(front, QSize(300, 400), Qt::KeepAspectRatio));
            // Changed before or while its worker reads it: the picture is of the file as it is now.
            QVERIFY(testImage(310, 290, 11).save(changed));
            QCOMPARE(scaledPicture(changed, QSize(151, 97), Qt::IgnoreAspectRatio).toImage(),
                     expected(changed, QSize(151, 97), Qt::IgnoreAspectRatio));
            // Asked for at another size than made ahead.
            QCOMPARE(scaledPicture(resized, QSize(80, 80), Qt::KeepAspectRatio).toImage(),
                     expected(resized, QSize(80, 80), Qt::KeepAspectRatio));
        }
        // Without a prefetch alive a request does nothing.
        SkinPicturePrefetch::addScaled(resized, QSize(60, 60), Qt::KeepAspectRatio);
        QCOMPARE(scaledPicture(resized, QSize(60, 60), Qt::KeepAspectRatio).toImage(),
                 expected(resized, QSize(60, 60), Qt::KeepAspectRatio));
    }

    // Boxes that give one size, whatever the aspect mode, share one picture.
    void sameShownSizeSharesOnePicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("side.png"));
        QVERIFY(testImage(600, 600, 3).save(path));
        const QPixmap kept = scaledPicture(path, QSize(200, 200), Qt::KeepAspectRatio);
        const QPixmap ignored = scaledPicture(path, QSize(200, 200), Qt::IgnoreAspectRatio);
        QCOMPARE(ignored.cacheKey(), kept.cacheKey());
        QCOMPARE(kept.toImage(),
                 QPixmap(path).scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage());
        // A box of another shape that keeps the aspect ends at the same size too.
        QCOMPARE(scaledPicture(path, QSize(200, 260), Qt::KeepAspectRatio).cacheKey(), kept.cacheKey());
        // Ignoring the aspect in that box does not.
        const QPixmap stretched = scaledPicture(path, QSize(200, 260), Qt::IgnoreAspectRatio);
        QVERIFY(stretched.cacheKey() != kept.cacheKey());
        QCOMPARE(stretched.size(), QSize(200, 260));
    }

    void replacedFileIsReadAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("side.png"));
        QVERIFY(testImage(60, 60, 1).save(path));
        const QImage before = scaledPicture(path, QSize(30, 30), Qt::IgnoreAspectRatio).toImage();
        QVERIFY(testImage(64, 64, 9).save(path));
        const QImage after = scaledPicture(path, QSize(30, 30), Qt::IgnoreAspectRatio).toImage();
        QVERIFY(after != before);
        QCOMPARE(after, QPixmap(path).scaled(30, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage());
        QVERIFY(scaledPicture(dir.filePath(QStringLiteral("missing.png")), QSize(30, 30), Qt::KeepAspectRatio).isNull());
    }

    void pictureAsQtLoadsIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("btn.png"));
        QVERIFY(testImage(33, 17, 5).save(path));
        const QPixmap first = skinPicture(path);
        QCOMPARE(first.toImage(), QPixmap(path).toImage());
        QCOMPARE(skinPicture(path).cacheKey(), first.cacheKey());
        // Rewritten: decoded again.
        QVERIFY(testImage(35, 17, 6).save(path));
        QCOMPARE(skinPicture(path).toImage(), QPixmap(path).toImage());
        QVERIFY(skinPicture(dir.filePath(QStringLiteral("missing.png"))).isNull());
        QVERIFY(skinPicture(dir.path()).isNull());
    }

    void buttonsShareTheirFadedPicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("btn.png"));
        QVERIFY(testImage(20, 20, 3).save(path));
        MivoPushButton a({path, path, path}, nullptr, QString());
        MivoPushButton b({path, path, path}, nullptr, QString());
        QCOMPARE(a.picture(0).cacheKey(), b.picture(0).cacheKey());
        const QImage faded = a.picture(0).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage full = QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(faded.pixel(19, 19)), qAlpha(full.pixel(19, 19)) * 200 / 255);
    }
};

QTEST_MAIN(TestScaledPicture)
#include "tst_scaledpicture.moc"
