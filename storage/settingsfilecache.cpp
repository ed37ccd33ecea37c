#include "storage/settingsfilecache.h"

#include "storage/filescreen.h"

#include <QVector>

#include <mutex>

namespace {

struct ParsedFile {
    QString path;
    QByteArray contents;
    bool passed = false;
    SettingsRefusal refusal = SettingsRefusal::None;
    SettingsSnapshot settings;
};

// A handful of files are read this way; the one read least recently gives way beyond that.
constexpr int kMaxFiles = 8;

// Guards g_files. A std::mutex rather than a QMutex: the parsed files and the snapshots handed out
// of them move between threads (the apply worker, the settings read ahead, the GUI thread) under
// this lock, and thread checkers see the order only through a lock they can observe.
std::mutex g_mutex;
QVector<ParsedFile> g_files;

} // namespace

bool readSettingsFileCached(const QString& path, SettingsSnapshot& settings)
{
    QByteArray contents;
    if (!readSettingsFileContents(path, contents))
        return false;

    const std::lock_guard<std::mutex> lock(g_mutex);
    int at = -1;
    for (int i = 0; i < g_files.size(); ++i) {
        if (g_files.at(i).path == path) {
            at = i;
            break;
        }
    }
    if (at == -1 || g_files.at(at).contents != contents) {
        ParsedFile parsed;
        parsed.path = path;
        parsed.contents = contents;
        parsed.passed = parsed.settings.loadData(contents, &parsed.refusal);
        if (at != -1)
            g_files.removeAt(at);
        else if (g_files.size() == kMaxFiles)
            g_files.removeFirst();
        g_files.append(parsed);
        at = g_files.size() - 1;
    } else if (at != g_files.size() - 1) {
        g_files.move(at, g_files.size() - 1);
        at = g_files.size() - 1;
    }
    const ParsedFile& file = g_files.at(at);
    if (!file.passed) {
        warnRefusedSettingsFile(path, file.refusal);
        return false;
    }
    settings = file.settings;
    return true;
}
