#pragma once
// Helpers for the widget kit's tests: pictures written into the test's application directory and
// edits of the shipped settings the kit reads on every paint.

#include "storage/settings.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QSettings>
#include <QString>

// Writes a picture of one colour under <appDir>/skin/ and returns its full path.
inline QString writeSkinPicture(const QString& appDir, const QString& name, QSize size,
                                const QColor& colour)
{
    QDir().mkpath(appDir + QStringLiteral("/skin"));
    const QString path = appDir + QStringLiteral("/skin/") + name;
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

inline void setShippedKey(const QString& key, const QVariant& value)
{
    QSettings s(shippedConfigIniPath(), QSettings::IniFormat);
    s.setValue(key, value);
}

inline void removeShippedKey(const QString& key)
{
    QSettings s(shippedConfigIniPath(), QSettings::IniFormat);
    s.remove(key);
}
