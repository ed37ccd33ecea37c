#include "storage/settingswrite.h"

#include "storage/filescreen.h"
#include "storage/settingssnapshot.h"
#include "storage/storagelog.h"

#include <QColor>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSettings>

#include <mutex>

namespace {

// One write at a time: the file is checked before another write of the process may change it.
std::mutex g_writeMutex;

const char kUtf8Mark[] = "\xef\xbb\xbf";

bool fileStartsWithMark(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(3) == QByteArray(kUtf8Mark);
}

// Puts the mark back in front of a file that lost it. False when the file could not be written.
bool putMarkBack(const QString& path)
{
    QByteArray data;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        data = f.readAll();
    }
    if (startsWithUtf8Mark(data))
        return true;
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(kUtf8Mark, 3) == 3 && out.write(data) == data.size()
        && out.commit();
}

} // namespace

bool settingsValueHolds(const QVariant& held, const QVariant& written)
{
    if (written.userType() == QMetaType::QColor)
        return held.userType() == QMetaType::QColor && held.value<QColor>() == written.value<QColor>();
    return held.userType() == QMetaType::QString && held.toString() == written.toString();
}

SettingsWrite::SettingsWrite(const QString& path) : m_path(path) {}

void SettingsWrite::beginGroup(const QString& group)
{
    m_group = group + QLatin1Char('/');
}

void SettingsWrite::endGroup()
{
    m_group.clear();
}

void SettingsWrite::setValue(const QString& key, const QVariant& value)
{
    m_values.append({m_group + key, value});
}

void SettingsWrite::removeGroup(const QString& group)
{
    m_removedGroups.append(group);
}

bool SettingsWrite::holdsValues() const
{
    SettingsSnapshot file;
    if (!file.load(m_path))
        return false;
    // A key set twice holds the later value.
    QSet<QString> later;
    for (int i = m_values.size() - 1; i >= 0; --i) {
        const Value& v = m_values.at(i);
        if (later.contains(v.key))
            continue;
        later.insert(v.key);
        if (!settingsValueHolds(file.value(v.key), v.value))
            return false;
    }
    return true;
}

bool SettingsWrite::commit()
{
    const std::lock_guard<std::mutex> lock(g_writeMutex);
    const bool marked = fileStartsWithMark(m_path);
    QSettings s(m_path, QSettings::IniFormat);
    for (const QString& group : m_removedGroups)
        s.remove(group);
    for (const Value& v : m_values)
        s.setValue(v.key, v.value);
    s.sync();
    // AccessError is the write's own failure; FormatError is about what the object read, and may
    // hide an AccessError that came after it, so the file itself says what the write did.
    if (s.status() == QSettings::AccessError)
        return false;
    if (marked && !putMarkBack(m_path))
        return false;
    return holdsValues();
}
