#pragma once
// What tells one state of a file from another without reading it: existence, size, modification
// time to the nanosecond and the file's identity. Taken with one stat call, without the local-time
// conversion that QFileInfo's times cost.

#include <QString>
#include <QtGlobal>

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && size == o.size && seconds == o.seconds && nanoseconds == o.nanoseconds
            && inode == o.inode;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
    // The stamp as text, for cache keys.
    QString key() const;
};

// The stamp of the file a path names (following symbolic links, as opening it would).
FileStamp fileStamp(const QString& path);
