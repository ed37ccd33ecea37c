#pragma once
// What the tests of the notices that name files share: a home folder with a long path and files
// under it, and the light pixels a box drew where it should not have.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <QtTest>

// A fresh folder whose path is `length` characters long (60 by default, a long home folder),
// removed with everything in it at the end.
class LongFolder {
public:
    explicit LongFolder(int length = 60)
    {
        QVERIFY(m_base.isValid());
        const int pad = length - int(m_base.path().size()) - 1;
        QVERIFY2(pad > 0, qPrintable(m_base.path()));
        m_path = m_base.path() + QLatin1Char('/') + QString(pad, QLatin1Char('h'));
        QVERIFY(QDir().mkpath(m_path));
    }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_base;
    QString m_path;
};

// `count` profile files of a user whose home folder is `home`, with names in Cyrillic.
inline QStringList profileFilesUnder(const QString& home, int count)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths << home + QStringLiteral("/.config/mousecfg/Configs/Profile/Профиль игрока %1.prof").arg(i);
    return paths;
}

// The light pixels of `image` (red, green and blue each 128 or more: the white of a text on a
// dark skin) that lie in none of the rectangles `allowed`, leaving out a band of `edge` pixels
// along the image's edge (the box's accent frame). Described by their count and the first few.
inline QStringList lightPixelsOutside(const QImage& image, const QVector<QRectF>& allowed, int edge)
{
    QStringList out;
    int count = 0;
    for (int y = edge; y < image.height() - edge; ++y) {
        for (int x = edge; x < image.width() - edge; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qMin(c.red(), qMin(c.green(), c.blue())) < 128)
                continue;
            const QPointF centre(x + 0.5, y + 0.5);
            bool inside = false;
            for (const QRectF& r : allowed)
                inside = inside || r.contains(centre);
            if (inside)
                continue;
            if (++count <= 5)
                out << QStringLiteral("light pixel at %1,%2").arg(x).arg(y);
        }
    }
    if (count > 5)
        out << QStringLiteral("and %1 more").arg(count - 5);
    return out;
}
