#include "storage/settingswrite.h"

#include "storage/filescreen.h"
#include "storage/filesteps.h"
#include "storage/paths.h"
#include "storage/settingsrepair.h"
#include "storage/settingssnapshot.h"
#include "storage/storagelog.h"
#include "storage/workingcopy.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSettings>

#include <memory>
#include <mutex>

namespace {

// One write at a time: the file is written beside itself, perhaps set aside and written anew, and
// put in place before another write of the process may change it or clear its working files.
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

// The file a write of `path` replaces: the path itself, or the file a symbolic link names.
QString writtenFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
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

void SettingsWrite::setAsideIfRefused(SetAsideFile::Kind kind)
{
    m_refusedKind = kind;
    m_setAsideRefused = true;
}

void SettingsWrite::replaceIfRefused(SetAsideFile::Kind kind, SetAsideFile* unreported)
{
    m_refusedKind = kind;
    m_replaceRefused = true;
    m_unreported = unreported;
}

SettingsWrite::Outcome SettingsWrite::outcome(const QString& file) const
{
    SettingsSnapshot written;
    if (!written.load(file))
        return Outcome::Refused;
    // A key set twice holds the later value.
    QSet<QString> later;
    for (int i = m_values.size() - 1; i >= 0; --i) {
        const Value& v = m_values.at(i);
        if (later.contains(v.key))
            continue;
        later.insert(v.key);
        if (!settingsValueHolds(written.value(v.key), v.value))
            return Outcome::NotHeld;
    }
    return Outcome::Held;
}

SettingsWrite::Outcome SettingsWrite::writeOnce(const QString& file, const QVector<Value>& kept,
                                                QVector<Value>* ownKeys)
{
    const bool marked = fileStartsWithMark(file);
    QSettings s(file, QSettings::IniFormat);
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
    if (marked && !putMarkBack(file))
        return Outcome::NotHeld;
    if (ownKeys)
        passFileStep(FileStep::WorkingCopyWritten, m_path);
    const Outcome result = outcome(file);
    if (ownKeys)
        passFileStep(FileStep::WorkingCopyMeasured, m_path);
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

bool SettingsWrite::writeAnew(WorkingCopy& anew, const QVector<Value>& ownKeys)
{
    const bool fromStart = !m_startFrom.isEmpty() && QFileInfo(m_startFrom).isFile() && screenSettingsFile(m_startFrom);
    // A copy, never a second link: the starting file is the installation's.
    if (fromStart && !copyShippedFile(m_startFrom, anew.path()))
        qCWarning(lcStorage) << "cannot copy the starting file:" << m_startFrom;
    return writeOnce(anew.path(), ownKeys, nullptr) == Outcome::Held;
}

bool SettingsWrite::writeReplacement(SetAsideFile& aside)
{
    // Never opened nor followed: the new file starts from nothing (or the starting file).
    removeWorkingLeftovers(m_path);
    WorkingCopy anew(m_path, WorkingCopy::Anew);
    if (!writeAnew(anew, {})) {
        qCWarning(lcStorage) << "refused file left as it is, its replacement not written:" << m_path;
        return false;
    }
    passFileStep(FileStep::ReplacementWritten, m_path);
    // Described as it will be told: the caller's description (a slot and its name) when it tells it.
    if (m_unreported)
        aside = *m_unreported;
    aside.kind = m_refusedKind;
    aside.path = m_path;
    return replaceKeepingAside(anew, aside);
}

bool SettingsWrite::writeInPlace(SetAsideFile& aside)
{
    // A symbolic link is written through: the file it names is replaced, beside itself.
    const QString file = writtenFile(m_path);
    removeWorkingLeftovers(file);
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        qCWarning(lcStorage) << "not a file, not written:" << m_path;
        return false;
    }
    // A file the program refuses is never opened: the write starts from nothing, and the file
    // goes aside once the write is ready to take its place.
    const bool refusedBefore = m_setAsideRefused && info.exists() && !screenSettingsFile(file);

    auto work = std::make_unique<WorkingCopy>(file, WorkingCopy::Write);
    if (!work->startAs(refusedBefore ? QString() : file))
        return false;
    QVector<Value> ownKeys;
    const Outcome first = writeOnce(work->path(), {}, &ownKeys);
    if (first == Outcome::NotHeld)
        return false;
    if (first == Outcome::Refused) {
        // The write's result is a file the program would refuse: it is not used. The
        // program's own keys are written anew beside the file, which stays as the user had it
        // until they are ready.
        qCWarning(lcStorage) << "a write would make a settings file the program refuses:" << m_path;
        work = std::make_unique<WorkingCopy>(file, WorkingCopy::Anew);
        bool made = writeAnew(*work, ownKeys);
        if (!made && !ownKeys.isEmpty()) {
            work = std::make_unique<WorkingCopy>(file, WorkingCopy::Anew);
            made = writeAnew(*work, {});
        }
        if (!made) {
            qCWarning(lcStorage) << "settings file not written anew:" << m_path;
            return false;
        }
        passFileStep(FileStep::ReplacementWritten, m_path);
        aside.kind = refusedBefore ? m_refusedKind : SetAsideFile::GrownPastLimit;
    } else if (refusedBefore) {
        aside.kind = m_refusedKind;
    }

    if (info.exists())
        work->setPermissions(info.permissions());
    if (first == Outcome::Refused || refusedBefore) {
        // The user's file keeps its bytes under a second name before anything replaces it.
        aside.path = m_path;
        return replaceKeepingAside(*work, aside);
    }
    if (!work->takePath())
        return false;
    passFileStep(FileStep::PathTaken, m_path);
    return true;
}

bool SettingsWrite::commit()
{
    SetAsideFile aside;
    bool replaced = false;
    {
        const std::lock_guard<std::mutex> lock(g_writeMutex);
        replaced = m_replaceRefused && isRefusedProfileFile(m_path);
        if (!(replaced ? writeReplacement(aside) : writeInPlace(aside)))
            return false;
        if (aside.setAsidePath.isEmpty())
            return true;
    }
    // Told once the file is what it will be; outside the lock, so that a handler may write.
    if (replaced && m_unreported)
        *m_unreported = aside;
    else
        reportSetAside(aside);
    return true;
}

std::mutex& settingsWriteMutex()
{
    return g_writeMutex;
}
