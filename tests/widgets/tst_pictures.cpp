// The rendered pictures: every line of art/skin.manifest has its output at the listed size, the
// compiled-in animation plays, and the pictures are transparent where the widgets rely on it.
// Also the mask a frameless translucent window takes without a compositor.

#include "resources/resources.h"
#include "widgets/windowmask.h"

#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QRegularExpression>
#include <QWidget>
#include <QtTest>

namespace {

// One manifest line: the output path, the size it must have, and a frame count that stays 0 for a
// still picture.
struct Entry {
    QString output;
    QSize size;
    int frames = 0;
};

QVector<Entry> manifest()
{
    QVector<Entry> entries;
    // If the manifest cannot be opened an empty list comes back, and
    // everyManifestPictureExists_data then fails on its non-empty check.
    QFile file(QStringLiteral(MOUSECFG_SOURCE_DIR "/art/skin.manifest"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Fields are split on any run of whitespace. Field 0 is the output and fields 2 and 3 are
        // width and height. Field 4 is the frame count only when the line has exactly six fields.
        // A missing field reads as an empty string, and toInt turns it into 0.
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        Entry e;
        e.output = f.value(0);
        e.size = QSize(f.value(2).toInt(), f.value(3).toInt());
        e.frames = f.size() == 6 ? f.value(4).toInt() : 0;
        entries << e;
    }
    return entries;
}

// Where a manifest output is found by the program.
QString locate(const QString& output)
{
    if (output.startsWith(QLatin1String("skin/")))
        return QStringLiteral(MOUSECFG_BUILD_APP_DIR "/") + output;
    // The OSD's pictures are compiled into it from the build's osd/pictures/.
    if (output.startsWith(QLatin1String("osd/")))
        return QStringLiteral(MOUSECFG_BUILD_APP_DIR "/../osd/pictures/") + output.mid(4);
    // Any other output drops its first path part and is read from the resources, so
    // "resources/loading.gif" becomes ":/skin/loading.gif". A name with no '/' gives indexOf -1 +
    // 1 = 0 and is kept whole.
    return QStringLiteral(":/skin/") + output.mid(output.indexOf('/') + 1);
}

QImage load(const QString& output)
{
    QImageReader reader(locate(output));
    // Converting to ARGB32 makes qAlpha on pixel() read the stored alpha. A failed read gives a
    // null image, which stays null.
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test, ahead of every read of a :/skin/ path.
    void initTestCase() { initSkinResources(); }

    void everyManifestPictureExists_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frames");
        const QVector<Entry> entries = manifest();
        // A failed check here stops the data function, so an unreadable or comment-only manifest
        // fails the test instead of passing with no rows.
        QVERIFY(!entries.isEmpty());
        for (const Entry& e : entries)
            QTest::newRow(qPrintable(e.output)) << e.output << e.size << e.frames;
    }
    void everyManifestPictureExists()
    {
        QFETCH(QString, output);
        QFETCH(QSize, size);
        QFETCH(int, frames);
        QImageReader reader(locate(output));
        // On failure the message shows the path locate() resolved, not the manifest name.
        QVERIFY2(reader.canRead(), qPrintable(locate(output)));
        QCOMPARE(reader.size(), size);
        // Frame count and animation support are checked only for rows with a count; stills are
        // checked by size alone.
        if (frames > 0) {
            QCOMPARE(reader.imageCount(), frames);
            QVERIFY(reader.supportsAnimation());
        }
    }

    void kitPicturesNamedByTheWidgets_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QSize>("size");
        // These sizes are written here on their own account, so a manifest change that breaks a
        // widget's layout still fails here.
        QTest::newRow("message box background") << "skin/dlg.png" << QSize(478, 309);
        QTest::newRow("warning") << "skin/warn.png" << QSize(45, 45);
        QTest::newRow("receiver") << "skin/dongle2.png" << QSize(45, 45);
        QTest::newRow("slot normal") << "skin/profile_edit_name_1.png" << QSize(152, 28);
        QTest::newRow("slot hover") << "skin/profile_edit_name_2.png" << QSize(152, 28);
        QTest::newRow("busy animation") << "resources/loading.gif" << QSize(128, 128);
    }
    void kitPicturesNamedByTheWidgets()
    {
        QFETCH(QString, output);
        QFETCH(QSize, size);
        QCOMPARE(load(output).size(), size);
    }

    void transparency_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QPoint>("clear");   // a pixel that must be fully transparent
        QTest::addColumn<QPoint>("opaque");  // one that must be fully opaque
        QTest::newRow("warning corner") << "skin/warn.png" << QPoint(0, 0) << QPoint(22, 30);
        QTest::newRow("receiver corner") << "skin/dongle2.png" << QPoint(44, 44) << QPoint(17, 30);
        QTest::newRow("slot cut corner") << "skin/profile_edit_name_1.png" << QPoint(0, 0)
                                         << QPoint(70, 14);
        QTest::newRow("busy animation corner") << "resources/loading.gif" << QPoint(0, 0)
                                               << QPoint(64, 64);
        // A clear point of (-1, -1) means there is no transparent pixel to test; the x >= 0 check
        // skips it.
        QTest::newRow("background is opaque to its corners")
            << "skin/dlg.png" << QPoint(-1, -1) << QPoint(0, 0);
    }
    void transparency()
    {
        QFETCH(QString, output);
        QFETCH(QPoint, clear);
        QFETCH(QPoint, opaque);
        const QImage image = load(output);
        QVERIFY(!image.isNull());
        if (clear.x() >= 0)
            QCOMPARE(qAlpha(image.pixel(clear)), 0);
        QCOMPARE(qAlpha(image.pixel(opaque)), 255);
    }

    void animationPlays()
    {
        QMovie movie(QStringLiteral(":/skin/loading.gif"));
        QVERIFY(movie.isValid());
        // Six successful steps require at least seven frames. The comparison requires frame 6 to
        // differ from frame 0.
        QVERIFY(movie.jumpToFrame(0));
        const QImage first = movie.currentImage();
        for (int i = 0; i < 6; ++i)
            QVERIFY(movie.jumpToNextFrame());
        QCOMPARE(movie.currentFrameNumber(), 6);
        QVERIFY(movie.currentImage() != first);
        QVERIFY(movie.nextFrameDelay() > 0);
    }

    void maskWithoutCompositor()
    {
        // A picture with a transparent left half.
        QPixmap picture(40, 20);
        picture.fill(Qt::transparent);
        // The temporary QPainter ends with the statement, so the painting is finished before the
        // pixmap is used. Picture x 20–39 is black.
        QPainter(&picture).fillRect(20, 0, 20, 20, Qt::black);
        QWidget window(nullptr, Qt::FramelessWindowHint);
        // At twice the size, picture x 0–19 covers window x 0–39. So (10, 10) falls in the
        // transparent half and (60, 30) in the opaque one.
        window.resize(80, 40);  // the picture is stretched to the window

        applyTranslucencyMask(&window, picture, false);
        const QRegion mask = window.mask();
        QVERIFY(!mask.contains(QPoint(10, 10)));
        QVERIFY(mask.contains(QPoint(60, 30)));

        // With the flag true, the window is left with no mask.
        applyTranslucencyMask(&window, picture, true);
        QVERIFY(window.mask().isEmpty());

        applyTranslucencyMask(&window, picture, false);
        // A null picture clears the mask the call just before it set.
        applyTranslucencyMask(&window, QPixmap(), false);
        QVERIFY(window.mask().isEmpty());
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
