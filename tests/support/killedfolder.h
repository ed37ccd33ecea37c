#pragma once
// A folder as a kill at one moment would leave it: taken whole while the program waits at a file
// step (storage/filesteps.h), and later put back in the folder's place, so that a new start runs
// on it.
//
// A kill leaves the very files the folder held, so the folder is kept by second names of its
// files (hard links, symbolic links linked as themselves), not by copies: each file keeps its
// device and inode, as the program's own record of what it set aside expects, and names of one
// file stay names of one file. This holds because the program never changes a file in place: every
// write makes a new file and renames it over the path, so later writes do not reach a file kept
// here.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

class KilledFolder {
public:
    explicit KilledFolder(const QString& folder) : m_folder(folder) {}

    // Keeps the folder as it is now, over what was kept before. The copy lies beside the folder,
    // on its file system.
    bool take()
    {
        m_copy = std::make_unique<QTemporaryDir>(m_folder + QStringLiteral("-killed-XXXXXX"));
        m_taken = m_copy->isValid() && linkTree(m_folder, m_copy->path() + QStringLiteral("/f"));
        return m_taken;
    }
    bool taken() const { return m_taken; }
    // Puts what was kept in the folder's place. False when nothing was kept or it could not be put.
    bool restore()
    {
        if (!m_taken)
            return false;
        QDir(m_folder).removeRecursively();
        return linkTree(m_copy->path() + QStringLiteral("/f"), m_folder);
    }

private:
    // The tree `from` again at `to`: its folders made anew, everything else a second name of the
    // same file.
    static bool linkTree(const QString& from, const QString& to)
    {
        if (!QDir().mkpath(to))
            return false;
        bool ok = true;
        QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = to + source.mid(from.size());
            struct stat st {};
            if (::lstat(QFile::encodeName(source).constData(), &st) != 0) {
                ok = false;
            } else if (S_ISDIR(st.st_mode)) {
                ok = QDir().mkpath(target) && ok;
            } else {
                // Without AT_SYMLINK_FOLLOW a symbolic link is linked as itself.
                ok = ::linkat(AT_FDCWD, QFile::encodeName(source).constData(), AT_FDCWD,
                              QFile::encodeName(target).constData(), 0) == 0
                    && ok;
            }
        }
        return ok;
    }

    QString m_folder;
    std::unique_ptr<QTemporaryDir> m_copy;
    bool m_taken = false;
};
