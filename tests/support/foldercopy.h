#pragma once
// A folder copied whole, as the tests that stand in for a kill or seed a program's folder need
// it: folders, regular files with their bytes and modes, and symbolic links as links with the same
// target, relative or not (nothing else is a settings file).

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <unistd.h>

// Copies the tree `from` into `to` (made when missing). False when anything could not be copied.
inline bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + source.mid(from.size());
        if (info.isSymLink()) {
            QByteArray link(4096, '\0');
            const ssize_t n = ::readlink(QFile::encodeName(source).constData(), link.data(), size_t(link.size()));
            ok = n > 0 && ::symlink(link.left(int(n)).constData(), QFile::encodeName(target).constData()) == 0 && ok;
        } else if (info.isDir()) {
            ok = QDir().mkpath(target) && ok;
        } else if (info.isFile()) {
            ok = QFile::copy(source, target) && ok;
        }
    }
    return ok;
}
