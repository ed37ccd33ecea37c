#include "storage/workingcopy.h"

#include "storage/storagelog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kTagLength = 6;

QString kindMark(WorkingCopy::Kind kind)
{
    return kind == WorkingCopy::Write ? QStringLiteral(".write-") : QStringLiteral(".anew-");
}

QString randomTag()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < kTagLength; ++i)
        tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return tag;
}

// True for a name that a working copy of the file `name`, or the settings layer writing one (its
// lock file, its own temporary file), may have had.
bool isWorkingName(const QString& entry, const QString& name)
{
    for (const WorkingCopy::Kind kind : {WorkingCopy::Write, WorkingCopy::Anew}) {
        const QString start = name + kindMark(kind);
        if (!entry.startsWith(start) || entry.size() < start.size() + kTagLength)
            continue;
        bool tagged = true;
        for (int i = start.size(); i < start.size() + kTagLength; ++i)
            tagged = tagged && (entry.at(i).isDigit() || (entry.at(i) >= QLatin1Char('a') && entry.at(i) <= QLatin1Char('z')));
        if (tagged && (entry.size() == start.size() + kTagLength || entry.at(start.size() + kTagLength) == QLatin1Char('.')))
            return true;
    }
    return false;
}

} // namespace

bool linkOrCopyFile(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    if (!source.isFile() || source.isSymLink())
        return false;
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // QFile::copy gives the copy the permissions of the file.
    return QFile::copy(from, to);
}

void removeWorkingLeftovers(const QString& path)
{
    const QFileInfo file(path);
    const QDir dir = file.absoluteDir();
    const QString name = file.fileName();
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (isWorkingName(entry, name) && QFile::remove(dir.filePath(entry)))
            qCWarning(lcStorage) << "removed what a cut-short write left:" << dir.filePath(entry);
    }
}

WorkingCopy::WorkingCopy(const QString& path, Kind kind) : m_target(path)
{
    const QString start = path + kindMark(kind);
    do {
        m_path = start + randomTag();
    } while (QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink());
}

WorkingCopy::~WorkingCopy()
{
    if (!m_taken)
        QFile::remove(m_path);
}

bool WorkingCopy::startAs(const QString& from)
{
    if (from.isEmpty() || !QFileInfo::exists(from))
        return true;
    if (linkOrCopyFile(from, m_path))
        return true;
    qCWarning(lcStorage) << "cannot make a working copy of" << from;
    return false;
}

void WorkingCopy::setPermissions(QFileDevice::Permissions permissions)
{
    QFile::setPermissions(m_path, permissions);
}

bool WorkingCopy::takePath()
{
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0) {
        qCWarning(lcStorage) << "cannot put the written file in place:" << m_target;
        return false;
    }
    m_taken = true;
    // Two names of one file (a write that changed nothing): the rename leaves both.
    QFile::remove(m_path);
    return true;
}
