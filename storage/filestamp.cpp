/*
 * Takes a file's stamp with one stat call that follows symbolic links; any failure, a missing file
 * included, gives the default stamp with exists false.
 */
#include "storage/filestamp.h"

#include <QFile>

#include <sys/stat.h>

QString FileStamp::key() const
{
    // For example, an existing 120-byte file at 30 s and 5 ns with inode 42 gives "1:120:30.5:42".
    return QStringLiteral("%1:%2:%3.%4:%5").arg(int(exists)).arg(size).arg(seconds).arg(nanoseconds).arg(inode);
}

FileStamp fileStamp(const QString& path)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    stamp.inode = st.st_ino;
    return stamp;
}
