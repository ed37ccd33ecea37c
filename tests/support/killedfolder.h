#pragma once
// A folder as a kill at one moment would leave it: copied whole (symbolic links as links) while the
// program waits at a file step (storage/filesteps.h), and later put back in the folder's place,
// so that a new start runs on it.

#include "support/foldercopy.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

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
