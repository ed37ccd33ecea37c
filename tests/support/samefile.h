#pragma once
// Whether two paths are names of one file (the same device and inode, links not followed), as a
// second hard link the program makes of a file it sets aside is.

#include <QFile>
#include <QString>

#include <sys/stat.h>

inline bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::lstat(QFile::encodeName(a).constData(), &sa) == 0 && ::lstat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
