/*
 * Bridges Qt strings to FileLock: the lock name is passed as UTF-8, the fallback directory in the
 * file system's encoding through runtimeDir.
 */
#include "platform/instancelock.h"

#include "platform/platformlog.h"

#include <QByteArray>
#include <QFile>

namespace {

std::string directoryFor(const QString& fallbackDir)
{
    return runtimeDir(QFile::encodeName(fallbackDir).toStdString());
}

}  // namespace

QString InstanceLock::lockFilePath(const QString& name, const QString& fallbackDir)
{
    return QFile::decodeName(
        QByteArray::fromStdString(::lockFilePath(directoryFor(fallbackDir), name.toUtf8().toStdString())));
}

bool InstanceLock::acquire(const QString& name, const QString& fallbackDir)
{
    switch (m_lock.acquire(directoryFor(fallbackDir), name.toUtf8().toStdString())) {
    case FileLock::Taken:
        return true;
    case FileLock::Busy:
        return false;
    // Unavailable breaks out of the switch so that only this case is logged, with FileLock's path
    // and error, before going on as the only instance.
    case FileLock::Unavailable:
        break;
    }
    qCWarning(lcPlatform) << "single-instance lock cannot be taken:" << QFile::decodeName(m_lock.path().c_str())
               << m_lock.error().c_str();
    return true;
}
