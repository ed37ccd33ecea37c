#pragma once
// A section that a user or another program added to a settings file, and the file's values as
// QSettings gives them once it has parsed every section of the file. A section named after a group
// of the file and a name of its own ("[Config/A]") sorts between that group and the group's keys
// ("Config/LiftHigh"); a settings object asked for one key first parses only the section that
// sorts just before the key, so that such a section hides the group's keys from it. The values
// here are read after allKeys(), which parses every section, as the whole file gives them.

#include <QFile>
#include <QSettings>
#include <QString>
#include <QVariant>

// Appends `header` and one key of its own to the file. False when the file cannot be appended to.
inline bool appendForeignSection(const QString& path, const QByteArray& header)
{
    QFile f(path);
    const QByteArray text = "\n" + header + "\nforeign=1\n";
    return f.open(QIODevice::Append) && f.write(text) == text.size();
}

// The value of `key` in the file, every section of it read.
inline QVariant wholeFileValue(const QString& path, const QString& key)
{
    QSettings s(path, QSettings::IniFormat);
    s.allKeys();
    return s.value(key);
}
