#pragma once
// A folder copied whole, as the tests that stand in for a kill or seed a program's folder need
// it: folders, regular files with their bytes and modes, and symbolic links as links with the same
// target, relative or not (nothing else is a settings file). Names that are one file in the folder
// (hard links) stay names of one file in the copy, as a kill leaves them.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// Copies the tree `from` into `to` (made when missing). False when anything could not be copied.
inline bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    // The copy of each file (device, inode) met so far.
    QMap<QPair<dev_t, ino_t>, QByteArray> copied;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + source.mid(from.size());
        struct stat st {};
        const QByteArray at = QFile::encodeName(target);
        if (::lstat(QFile::encodeName(source).constData(), &st) != 0) {
            ok = false;
            continue;
        }
        const auto id = qMakePair(st.st_dev, st.st_ino);
        if (!S_ISDIR(st.st_mode) && st.st_nlink > 1 && copied.contains(id)) {
            ok = ::link(copied.value(id).constData(), at.constData()) == 0 && ok;
            continue;
        }
        if (!S_ISDIR(st.st_mode))
            copied.insert(id, at);
        if (info.isSymLink()) {
            QByteArray link(4096, '\0');
            const ssize_t n = ::readlink(QFile::encodeName(source).constData(), link.data(), size_t(link.size()));
            ok = n > 0 && ::symlink(link.left(int(n)).constData(), at.constData()) == 0 && ok;
        } else if (info.isDir()) {
            ok = QDir().mkpath(target) && ok;
        } else if (info.isFile()) {
            ok = QFile::copy(source, target) && ok;
        }
    }
    return ok;
}
