#include "storage/macrofile.h"

#include "storage/filescreen.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/records.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

int readMacroFile(const QString& name, std::vector<MacroEvent>& events, int maxEvents)
{
    events.clear();
    const QString path = macroFilePath(name);
    if (path.isEmpty()) {
        qDebug() << "Macro file refused (name or file), read as no macro:" << name;
        return 0;
    }
    if (!QFileInfo::exists(path))
        return 0;
    if (!screenSettingsFile(path)) {
        qDebug() << "Macro file fails the settings-file screen, read as no macro:" << path;
        return 0;
    }
    QSettings s(path, QSettings::IniFormat);
    const int count = std::max(0, s.value(QStringLiteral("Setting/Count"), 0).toInt());
    const int n = maxEvents < 0 ? count : std::min(count, maxEvents);
    events.reserve(static_cast<size_t>(std::min(n, 4096)));
    for (int k = 0; k < n; ++k) {
        MacroEvent e;
        e.type = static_cast<uint8_t>(s.value(QStringLiteral("Setting/Map_%1").arg(k), 0).toInt() & 0xFF);
        e.H = static_cast<uint8_t>(s.value(QStringLiteral("Setting/DataH_%1").arg(k), 0).toInt() & 0xFF);
        e.L = static_cast<uint8_t>(s.value(QStringLiteral("Setting/DataL_%1").arg(k), 0).toInt() & 0xFF);
        events.push_back(e);
    }
    return count;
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
