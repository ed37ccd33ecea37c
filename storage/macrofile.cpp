#include "storage/macrofile.h"

#include "storage/filescreen.h"
#include "storage/filesteps.h"
#include "storage/outsidefile.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "storage/settingssnapshot.h"
#include "storage/settingswrite.h"
#include "storage/storagelog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstring>

const char* const kMacroFileSuffix = ".MSMACRO";

namespace {

const QString kSetting = QStringLiteral("Setting/");

// Per thread, so that the apply worker's macro upload and the window never share it.
thread_local quint64 eventKeysLookedUpOnThisThread = 0;

QString key(const char* name)
{
    return kSetting + QLatin1String(name);
}

QString eventKey(const char* prefix, int index)
{
    return kSetting + QLatin1String(prefix) + QString::number(index);
}

// One value of event `index` as it is asked of the file, its low 8 bits. Every event key the
// reader asks for is counted here, whether or not the event is given back. The key is put
// together in place: a macro may have tens of thousands of events.
uint8_t eventValue(const SettingsSnapshot& file, const char* prefix, int index)
{
    ++eventKeysLookedUpOnThisThread;
    char name[40];
    const int length = std::snprintf(name, sizeof name, "Setting/%s%d", prefix, index);
    return static_cast<uint8_t>(file.intValue(QLatin1String(name, length), 0) & 0xFF);
}

bool writeAll(QSaveFile& file, const QByteArray& data)
{
    return file.write(data) == data.size() && file.commit();
}

// What makes a file a macro file: the key "Count" in the group "Setting", as every reader reads
// it. Only the keys are looked at; no event is read.
bool holdsMacroCount(const QString& path)
{
    SettingsSnapshot file;
    return file.load(path) && file.contains(key("Count"));
}

} // namespace

int readMacroFile(const QString& name, std::vector<MacroEvent>& events, int maxEvents, MacroFileOptions* options)
{
    events.clear();
    if (options)
        *options = MacroFileOptions();
    const QString path = macroFilePath(name);
    if (path.isEmpty()) {
        qCWarning(lcStorage) << "Macro file refused (name or file), read as no macro:" << name;
        return 0;
    }
    if (!QFileInfo::exists(path))
        return 0;
    SettingsSnapshot s;
    if (!s.load(path)) {
        qCWarning(lcStorage) << "Macro file fails the settings-file screen, read as no macro:" << path;
        return 0;
    }
    if (options) {
        options->defaultDelay = s.intValue(key("DefaultDelay"), 0);
        options->delayType = s.intValue(key("DelayType"), 0);
        options->loopType = s.intValue(key("LoopType"), 0);
        options->loopTime = s.intValue(key("LoopTime"), 0);
    }
    const int count = std::max(0, s.intValue(key("Count"), 0));
    int n = std::min(count, kMaxMacroFileEvents);
    if (maxEvents >= 0)
        n = std::min(n, maxEvents);
    events.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        MacroEvent e;
        e.type = eventValue(s, "Map_", k);
        e.H = eventValue(s, "DataH_", k);
        e.L = eventValue(s, "DataL_", k);
        events.push_back(e);
    }
    return count;
}

quint64 macroEventKeysLookedUpOnThisThread()
{
    return eventKeysLookedUpOnThisThread;
}

bool writeMacroFile(const QString& name, const MacroFileOptions& options, const std::vector<MacroEvent>& events,
                    bool markWritten)
{
    if (!isValidFileName(name, NameUse::Stored))
        return false;
    QString dir = macroDirPath();
    dir.chop(1);
    if (!QFileInfo(dir).isSymLink() && !QDir().mkpath(dir)) {
        qCWarning(lcStorage) << "cannot create the macro directory:" << dir;
        return false;
    }
    const QString path = macroFilePath(name);
    if (path.isEmpty())
        return false;
    // The whole macro is written: nothing else of the file is the program's own. A file that
    // fails the screen (the editor showed it as an empty macro) goes aside once the macro is
    // written in its place, and is told.
    SettingsWrite s(path);
    s.setAsideIfRefused(SetAsideFile::MacroFile);
    s.setValue(key("MacroFilePath"), path);
    s.setValue(key("DefaultDelay"), options.defaultDelay);
    s.setValue(key("DelayType"), options.delayType);
    s.setValue(key("LoopType"), options.loopType);
    s.setValue(key("LoopTime"), options.loopTime);
    s.setValue(key("Count"), int(events.size()));
    for (size_t i = 0; i < events.size(); ++i) {
        const int k = int(i);
        s.setValue(eventKey("Map_", k), int(events[i].type));
        s.setValue(eventKey("DataH_", k), int(events[i].H));
        s.setValue(eventKey("DataL_", k), int(events[i].L));
    }
    if (markWritten)
        s.setValue(key("WriteSign"), 1);
    if (!s.commit()) {
        qCWarning(lcStorage) << "macro file not written:" << path;
        return false;
    }
    return true;
}

bool renameMacroFile(const QString& oldName, const QString& newName)
{
    const QString from = macroFilePath(oldName);
    const QString to = macroFilePath(newName);
    if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isFile() || QFileInfo::exists(to))
        return false;
    if (!QFile::rename(from, to)) {
        qCWarning(lcStorage) << "macro file not renamed:" << from << to;
        return false;
    }
    return true;
}

bool removeMacroFile(const QString& name)
{
    const QString path = macroFilePath(name);
    if (path.isEmpty())
        return false;
    if (!QFileInfo::exists(path))
        return true;
    if (!QFile::remove(path)) {
        qCWarning(lcStorage) << "macro file not removed:" << path;
        return false;
    }
    passFileStep(FileStep::FileRemoved, path);
    return true;
}

bool exportMacroFile(const QString& name, const QString& destination)
{
    // Only a file that reads as a macro goes out, and so never more than a settings file may hold.
    const QString path = macroFilePath(name);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !screenSettingsFile(path))
        return false;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = source.readAll();
    QSaveFile target(destination);
    if (!target.open(QIODevice::WriteOnly) || !writeAll(target, data)) {
        qCWarning(lcStorage) << "macro file not exported:" << destination;
        return false;
    }
    return true;
}

MacroImportResult importMacroFile(const QString& sourcePath, const QString& name)
{
    const QString path = macroFilePath(name);
    if (path.isEmpty())
        return MacroImportFailed;
    if (QFileInfo::exists(path))
        return MacroImportExists;
    QString dir = macroDirPath();
    dir.chop(1);
    if (!QDir().mkpath(dir))
        return MacroImportFailed;
    QTemporaryFile copy(macroDirPath() + QStringLiteral(".import-XXXXXX"));
    switch (copyOutsideFile(sourcePath, copy)) {
    case OutsideCopyResult::Copied:
        break;
    case OutsideCopyResult::NotRegularFile:
    case OutsideCopyResult::TooLarge:
    case OutsideCopyResult::Refused:
        return MacroImportRefused;
    case OutsideCopyResult::CannotOpen:
    case OutsideCopyResult::CopyFailed:
        return MacroImportFailed;
    }
    if (!holdsMacroCount(copy.fileName())) {
        qCDebug(lcStorage) << "not a macro file (no Setting/Count), not imported:" << sourcePath;
        return MacroImportRefused;
    }
    // The copy was made private to the user; the macro's file gets the permissions of any new file
    // of the user's, as the editor's own macro files do.
    if (!giveNewFileMode(copy)) {
        qCWarning(lcStorage) << "imported macro not given its permissions:" << path;
        return MacroImportFailed;
    }
    // QFile::rename never replaces an existing file, so a file that appeared meanwhile stays.
    if (QFileInfo::exists(path))
        return MacroImportExists;
    if (!copy.rename(path)) {
        qCWarning(lcStorage) << "imported macro not placed:" << path;
        return MacroImportFailed;
    }
    copy.setAutoRemove(false);
    return MacroImported;
}

QString macroNameOfFile(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    const QString suffix = QLatin1String(kMacroFileSuffix);
    if (!fileName.endsWith(suffix, Qt::CaseInsensitive))
        return QString();
    const QString name = fileName.left(fileName.size() - suffix.size());
    return isValidFileName(name, NameUse::New) ? name : QString();
}

bool isMacroFileKey(const QString& fileKey)
{
    if (!fileKey.startsWith(kSetting))
        return false;
    const QStringRef name = fileKey.midRef(kSetting.size());
    static const char* const settings[] = {"MacroFilePath", "DefaultDelay", "DelayType", "LoopType",
                                           "LoopTime",      "Count",        "WriteSign"};
    for (const char* k : settings) {
        if (name == QLatin1String(k))
            return true;
    }
    for (const char* prefix : {"Map_", "DataH_", "DataL_"}) {
        if (!name.startsWith(QLatin1String(prefix)))
            continue;
        bool number = false;
        const int index = name.mid(int(std::strlen(prefix))).toInt(&number);
        return number && index >= 0 && index < kMaxMacroFileEvents
            && eventKey(prefix, index) == fileKey;  // spelled as the writer spells it
    }
    return false;
}

bool writeMacroListEntry(int index, const QString& name)
{
    if (index < 0 || index >= kMacroListSize)
        return false;
    // A Config.ini that fails the screen is left as it is here: it holds the list.
    const QString path = userConfigIniPath();
    if (!screenSettingsFile(path))
        return false;
    if (!writeUserSetting(QStringLiteral("MACRO_LIST/%1").arg(index), name)) {
        qCWarning(lcStorage) << "macro list not written:" << path;
        return false;
    }
    return true;
}

int cutMacroEvents(std::vector<MacroEvent>& events, int maxEvents)
{
    const size_t limit = static_cast<size_t>(std::max(0, maxEvents));
    if (events.size() <= limit)
        return 0;
    const size_t before = events.size();
    events.resize(limit);
    // Presses still held at the cut, by kind (key or button) and code; a release closes the
    // latest open press of the same kind and code.
    std::vector<size_t> held;
    auto sameKey = [&events](size_t pressIndex, const MacroEvent& release) {
        const MacroEvent& p = events[pressIndex];
        return (p.type & 0x7F) == (release.type & 0x7F) && p.L == release.L;
    };
    for (size_t i = 0; i < events.size(); ++i) {
        const MacroEvent& e = events[i];
        if (e.type == MacroKeyPress || e.type == MacroButtonPress) {
            held.push_back(i);
        } else if (e.type == MacroKeyRelease || e.type == MacroButtonRelease) {
            for (auto it = held.rbegin(); it != held.rend(); ++it) {
                if (sameKey(*it, e)) {
                    held.erase(std::next(it).base());
                    break;
                }
            }
        }
    }
    std::sort(held.begin(), held.end());
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        events.erase(events.begin() + static_cast<std::ptrdiff_t>(*it));
    return static_cast<int>(before - events.size());
}

void readMacroIntoAssignment(const QString& name, ButtonAssignment& assignment)
{
    std::vector<MacroEvent> events;
    readMacroFile(name, events, kKeyEventCount);
    assignment.KeyNumber = static_cast<int32_t>(events.size());
    for (size_t k = 0; k < events.size(); ++k) {
        assignment.KeyInfo[k].map = events[k].type;
        assignment.KeyInfo[k].L = events[k].L;
        assignment.KeyInfo[k].H = events[k].H;
    }
}
