#include "platform/instancelock.h"

#include "platform/platformlog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString InstanceLock::lockFilePath(const QString& name, const QString& fallbackDir)
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = fallbackDir;
    // Percent-encode everything but a small safe set; a leading "." is encoded too, so that the
    // name never becomes "." or ".." or a hidden file.
    QByteArray encoded = name.toUtf8().toPercentEncoding(QByteArray(), QByteArray("."));
    encoded.replace('.', "%2E");
    return dir + QLatin1Char('/') + QString::fromLatin1(encoded) + QStringLiteral(".lock");
}

bool InstanceLock::acquire(const QString& name, const QString& fallbackDir)
{
    const QString path = lockFilePath(name, fallbackDir);
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        qCWarning(lcPlatform) << "single-instance lock file cannot be opened:" << path << ::strerror(errno);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return false;
        qCWarning(lcPlatform) << "single-instance lock cannot be taken:" << path << ::strerror(err);
        return true;
    }
    m_fd = fd;
    return true;
}
