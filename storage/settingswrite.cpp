#include "storage/settingswrite.h"

#include "storage/filescreen.h"
#include "storage/filesteps.h"
#include "storage/paths.h"
#include "storage/settingsrepair.h"
#include "storage/settingssnapshot.h"
#include "storage/storagelog.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSettings>

#include <mutex>

namespace {

// One write at a time: the file is checked, and perhaps moved aside and written anew, before
// another write of the process may change it.
std::mutex g_writeMutex;

const char kUtf8Mark[] = "\xef\xbb\xbf";

bool fileStartsWithMark(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && startsWithUtf8Mark(f.read(3));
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

void SettingsWrite::keepOwnKeys(std::function<bool(const QString&)> isOwnKey)
{
    m_isOwnKey = std::move(isOwnKey);
}

void SettingsWrite::startAnewFrom(const QString& path)
{
    m_startFrom = path;
}

SettingsWrite::Outcome SettingsWrite::outcome() const
{
    SettingsSnapshot file;
    if (!file.load(m_path))
        return Outcome::Refused;
    // A key set twice holds the later value.
    QSet<QString> later;
    for (int i = m_values.size() - 1; i >= 0; --i) {
        const Value& v = m_values.at(i);
        if (later.contains(v.key))
            continue;
        later.insert(v.key);
        if (!settingsValueHolds(file.value(v.key), v.value))
            return Outcome::NotHeld;
    }
    return Outcome::Held;
}

SettingsWrite::Outcome SettingsWrite::writeOnce(const QVector<Value>& kept, QVector<Value>* ownKeys)
{
    const bool marked = fileStartsWithMark(m_path);
    QSettings s(m_path, QSettings::IniFormat);
    for (const QString& group : m_removedGroups)
        s.remove(group);
    for (const Value& v : kept)
        s.setValue(v.key, v.value);
    for (const Value& v : m_values)
        s.setValue(v.key, v.value);
    s.sync();
    // AccessError is the write's own failure; FormatError is about what the object read, and may
    // hide an AccessError that came after it, so the file itself says what the write did.
    if (s.status() == QSettings::AccessError)
        return Outcome::NotHeld;
    if (marked && !putMarkBack(m_path))
        return Outcome::NotHeld;
    const Outcome result = outcome();
    if (result == Outcome::Refused && ownKeys && m_isOwnKey) {
        // Taken from the object that wrote them: the file is no longer read.
        QSet<QString> written;
        for (const Value& v : m_values)
            written.insert(v.key);
        for (const QString& key : s.allKeys()) {
            if (!written.contains(key) && m_isOwnKey(key))
                ownKeys->append({key, s.value(key)});
        }
    }
    return result;
}

bool SettingsWrite::commit()
{
    SetAsideFile aside;
    bool written = false;
    {
        const std::lock_guard<std::mutex> lock(g_writeMutex);
        QVector<Value> ownKeys;
        const Outcome first = writeOnce({}, &ownKeys);
        if (first != Outcome::Refused) {
            if (first == Outcome::Held)
                passFileStep(FileStep::PathTaken, m_path);
            return first == Outcome::Held;
        }

        // The result is a file the program would refuse: it goes aside as it is, and the
        // program's own keys are written anew in its place.
        qCWarning(lcStorage) << "a write would make a settings file the program refuses:" << m_path;
        aside.kind = SetAsideFile::GrownPastLimit;
        if (!moveFileAside(m_path, aside))
            return false;
        for (const bool withOwnKeys : {true, false}) {
            if (!withOwnKeys && ownKeys.isEmpty())
                break;
            QFile::remove(m_path);
            if (!m_startFrom.isEmpty() && QFileInfo(m_startFrom).isFile() && screenSettingsFile(m_startFrom)
                && !copyShippedFile(m_startFrom, m_path))
                qCWarning(lcStorage) << "cannot copy the starting file:" << m_startFrom << "->" << m_path;
            const Outcome anew = writeOnce(withOwnKeys ? ownKeys : QVector<Value>(), nullptr);
            if (anew != Outcome::Refused) {
                written = anew == Outcome::Held;
                break;
            }
        }
        if (!written && !screenSettingsFile(m_path)) {
            qCWarning(lcStorage) << "settings file not written anew:" << m_path;
            QFile::remove(m_path);
        }
    }
    // Told once the file is what it will be; outside the lock, so that a handler may write.
    aside.written = written;
    reportSetAside(aside);
    return written;
}
