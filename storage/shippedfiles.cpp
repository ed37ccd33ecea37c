/*
 * Counts live SteadyShippedFiles scopes per thread; while that count is nonzero,
 * shippedFileStamp() caches each path's stamp in a per-thread hash.
 */
#include "storage/shippedfiles.h"

#include <QHash>

namespace {

thread_local int t_depth = 0;
thread_local QHash<QString, FileStamp> t_stamps;

}  // namespace

SteadyShippedFiles::SteadyShippedFiles()
{
    ++t_depth;
}

SteadyShippedFiles::~SteadyShippedFiles()
{
    // Only the outermost scope's end clears the cache.
    if (--t_depth == 0)
        t_stamps.clear();
}

FileStamp shippedFileStamp(const QString& path)
{
    if (t_depth == 0)
        return fileStamp(path);
    const auto held = t_stamps.constFind(path);
    if (held != t_stamps.constEnd())
        return held.value();
    const FileStamp stamp = fileStamp(path);
    t_stamps.insert(path, stamp);
    return stamp;
}
