/*
 * Copies a file the user picked from outside into a private temporary file, so that only the copy
 * is screened and read. copyOutsideFile opens the path once through openRegularFile, which checks
 * the opened descriptor, not the path. It streams into the copy until end of file or one byte past
 * kMaxScreenedFileSize, then flushes and screens the copy. Each failing step returns through fail.
 * giveNewFileMode is called afterwards on the still-open copy.
 */
#include "storage/outsidefile.h"

#include "storage/filescreen.h"
#include "storage/storagelog.h"

#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens without blocking (a FIFO would otherwise wait for a writer) and without a controlling
// terminal, then checks what was opened, not what the path names now.
int openRegularFile(const QString& path, OutsideCopyResult& failure)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failure = OutsideCopyResult::CannotOpen;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        failure = OutsideCopyResult::NotRegularFile;
        return -1;
    }
    // Once the descriptor is known to be a regular file, non-blocking mode is cleared so reads
    // block normally; if the flags cannot be read, the descriptor is returned as it is.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

OutsideCopyResult fail(QTemporaryFile& copy, OutsideCopyResult result, const QString& source)
{
    qCWarning(lcStorage) << "outside file not taken:" << source << "reason" << int(result);
    // Before copy.open() no temporary file exists, so there is nothing to remove.
    if (copy.isOpen())
        copy.remove();
    return result;
}

} // namespace

OutsideCopyResult copyOutsideFile(const QString& sourcePath, QTemporaryFile& copy)
{
    OutsideCopyResult failure = OutsideCopyResult::CannotOpen;
    const int fd = openRegularFile(sourcePath, failure);
    if (fd < 0)
        return fail(copy, failure, sourcePath);
    QFile source;
    // AutoCloseHandle gives the descriptor to source, which then closes it; when this open fails
    // the descriptor is still ours, hence the close below.
    if (!source.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(copy, OutsideCopyResult::CannotOpen, sourcePath);
    }
    if (!copy.open())
        return fail(copy, OutsideCopyResult::CopyFailed, sourcePath);

    // One byte more than the limit tells a file at the limit from a larger one.
    const qint64 limit = kMaxScreenedFileSize + 1;
    qint64 total = 0;
    char buffer[64 * 1024];
    // Example: a file of exactly kMaxScreenedFileSize bytes reaches end of file with total at that
    // size and passes; a larger one stops at kMaxScreenedFileSize + 1 and is TooLarge.
    while (total < limit) {
        const qint64 want = std::min<qint64>(qint64(sizeof buffer), limit - total);
        const qint64 got = source.read(buffer, want);
        if (got < 0)
            return fail(copy, OutsideCopyResult::CannotOpen, sourcePath);
        if (got == 0)
            break;
        if (copy.write(buffer, got) != got)
            return fail(copy, OutsideCopyResult::CopyFailed, sourcePath);
        total += got;
    }
    if (total > kMaxScreenedFileSize)
        return fail(copy, OutsideCopyResult::TooLarge, sourcePath);
    // screenSettingsFile reads the copy by its name, so buffered bytes must reach the file first.
    if (!copy.flush())
        return fail(copy, OutsideCopyResult::CopyFailed, sourcePath);
    if (!screenSettingsFile(copy.fileName()))
        return fail(copy, OutsideCopyResult::Refused, sourcePath);
    return OutsideCopyResult::Copied;
}

bool giveNewFileMode(QTemporaryFile& copy)
{
    // The umask itself is never read: reading it means setting it, for the whole process.
    const QByteArray probe = QFile::encodeName(copy.fileName() + QStringLiteral("-mode"));
    // O_EXCL with O_NOFOLLOW makes a new probe or fails, never opening an existing file or link;
    // the system applies the umask and any default ACL to 0666.
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    ::close(fd);
    ::unlink(probe.constData());
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits;
    // fchmod acts on the open handle, not on a name.
    return known && ::fchmod(copy.handle(), st.st_mode & 07777) == 0;
}
