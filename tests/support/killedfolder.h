#pragma once
// A folder as a kill at one moment would leave it: copied whole (symbolic links as links) while the
// program waits at a file step (storage/filesteps.h), and later put back in the folder's place,
// so that a new start runs on it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Copies the tree `from` into `to` (made when missing). False when anything could not be copied.
inline bool copyFolder(const QString& from, const QString& to)
{
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString dest = to + QLatin1Char('/') + QDir(from).relativeFilePath(info.filePath());
        if (info.isSymLink())
            ok = QFile::link(info.symLinkTarget(), dest) && ok;
        else if (info.isDir())
            ok = QDir().mkpath(dest) && ok;
        else
            ok = QFile::copy(info.filePath(), dest) && ok;
    }
    return ok;
}

class KilledFolder {
public:
    explicit KilledFolder(const QString& folder) : m_folder(folder) {}

    // Copies the folder as it is now, over an earlier copy.
    bool take()
    {
        m_copy = std::make_unique<QTemporaryDir>();
        m_taken = m_copy->isValid() && copyFolder(m_folder, m_copy->path() + QStringLiteral("/f"));
        return m_taken;
    }
    bool taken() const { return m_taken; }
    // Puts the copy in the folder's place. False when there is no copy or it could not be put.
    bool restore()
    {
        if (!m_taken)
            return false;
        QDir(m_folder).removeRecursively();
        return copyFolder(m_copy->path() + QStringLiteral("/f"), m_folder);
    }

private:
    QString m_folder;
    std::unique_ptr<QTemporaryDir> m_copy;
    bool m_taken = false;
};
