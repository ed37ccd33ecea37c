// settings_bench: how long the program takes to read settings files of many small groups (a group
// of one key each, `--groups N`, 100,000 by default: 1.4 MB, within the 4 MB a settings file may
// have), the way a start and the profile import read them.
//
// In a private application and per-user directory holding the shipped files, each case appends
// the groups to one file and times its reads, then puts the file back:
//   start-config, start-slot, start-lang: Config.ini, the first slot's profile file and
//     LangConfig.ini in the per-user directory; the reads are those a start makes of its settings
//     (the configuration with the five slot files, the product name, the language);
//   import: a profile file of the product outside the program's folders; the reads are those of
//     the profile import (the copy and its screen, the product stamp, the profile).
// Prints one line per case:
//   settings case=<name> bytes=<file size> ms=<wall time of the reads> cpu_ms=<their processor time>

#include "storage/outsidefile.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "tests/support/boundedinput.h"
#include "tools/mkshipped/shipped.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>

namespace {

// Times one case from its construction.
struct Timing {
    QElapsedTimer wall;
    qint64 cpuStart = threadProcessorMs();
    Timing() { wall.start(); }
};

bool append(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::Append) && f.write("\n" + text) == text.size() + 1;
}

bool restore(const QString& path, const QByteArray& contents)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contents) == contents.size();
}

void report(const char* name, const QString& path, const Timing& timing)
{
    std::printf("settings case=%s bytes=%lld ms=%lld cpu_ms=%lld\n", name, QFile(path).size(), timing.wall.elapsed(),
                threadProcessorMs() - timing.cpuStart);
    std::fflush(stdout);
}

// The settings reads of a start.
void startReads()
{
    ConfigBlock block;
    loadDeviceSettings(block);
    readCurrentProductName();
    readLanguageId();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int groups = 100000;
    const QStringList args = QCoreApplication::arguments();
    const int at = args.indexOf(QStringLiteral("--groups"));
    if (at > 0 && at + 1 < args.size())
        groups = args.at(at + 1).toInt();

    QTemporaryDir appDir;
    QTemporaryDir configHome;
    QTemporaryDir outside;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    setAppDirPath(appDir.path());
    if (!writeShippedFiles(appDir.path()) || !seedUserConfigDir()) {
        std::fprintf(stderr, "settings_bench: cannot lay out the shipped files\n");
        return 1;
    }
    const QByteArray text = manySmallGroups(groups);

    const struct {
        const char* name;
        QString path;
    } startCases[] = {
        {"start-config", userConfigIniPath()},
        {"start-slot", profileFilePath(defaultSlotName(0))},
        {"start-lang", langConfigIniPath()},
    };
    for (const auto& c : startCases) {
        QFile f(c.path);
        const QByteArray before = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.close();
        if (!append(c.path, text))
            return 1;
        const Timing timing;
        startReads();
        report(c.name, c.path, timing);
        if (!restore(c.path, before))
            return 1;
    }

    ConfigBlock block;
    loadDeviceSettings(block);
    const QString source = outside.filePath(QStringLiteral("Groups.prof"));
    if (!writeProfile(block.profiles[0], source) || !writeMouseName(readCurrentProductName(), source)
        || !append(source, text))
        return 1;
    const Timing timing;
    QTemporaryFile copy(profileDirPath() + QStringLiteral(".import-XXXXXX"));
    ProfileRecord record;
    if (copyOutsideFile(source, copy) != OutsideCopyResult::Copied || readMouseName(copy.fileName()).isEmpty()
        || !readProfile(record, copy.fileName()))
        return 1;
    report("import", source, timing);
    return 0;
}
