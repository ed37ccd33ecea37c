/*
 * Decides which report groups must be sent again by comparing the new configuration block with the
 * old one in four separate checks, each setting one ChangeFlag bit. The button check has a side
 * effect: a macro assignment equal in every field whose macro file carries a nonzero write mark
 * counts as changed, and its mark is cleared at once, so one resave is reported by one comparison
 * only.
 */
#include "storage/changes.h"

#include "storage/filescreen.h"
#include "storage/macrofile.h"
#include "storage/profiles.h"
#include "storage/settingssnapshot.h"
#include "storage/settingswrite.h"
#include "storage/storagelog.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kWriteSignKey = QStringLiteral("Setting/WriteSign");

// The macro file's path when it exists as a regular file.
QString existingMacroFile(const QString& name)
{
    const QString path = macroFilePath(name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    return path;
}

bool sameEvents(const ButtonAssignment& a, const ButtonAssignment& b)
{
    return std::equal(std::begin(a.KeyInfo), std::end(a.KeyInfo), b.KeyInfo);
}

int slotIndex(uint8_t id)
{
    // An id at or past kSlotCount reads slot 0, so a bad ProfileID never indexes past the
    // profiles.
    return id < kSlotCount ? id : 0;
}

bool settingsDiffer(const ConfigBlock& n, const ConfigBlock& o)
{
    bool differ = false;
    // Stops at the first profile whose scroll speed or poll rate differs.
    for (int i = 0; i < kSlotCount && !differ; ++i)
        differ = n.profiles[i].scrollspeed != o.profiles[i].scrollspeed
            || n.profiles[i].pollrate != o.profiles[i].pollrate;
    if (n.LiftHigh != o.LiftHigh)
        differ = true;
    // A switch of current profile already forces the settings report, so the current profile's own
    // DPI and lighting fields are compared only when both blocks name the same profile.
    if (n.ProfileID != o.ProfileID) {
        differ = true;
    } else {
        const int cur = slotIndex(n.ProfileID);
        const ProfileRecord& a = n.profiles[cur];
        const ProfileRecord& b = o.profiles[cur];
        if (a.dpi != b.dpi || a.LedMode != b.LedMode || a.LedMoveOFF != b.LedMoveOFF
            || a.LedSleepTime != b.LedSleepTime)
            differ = true;
    }
    // The settings report carries the lighting sleep settings of profile 0.
    if (n.profiles[0].LedMoveOFF != o.profiles[0].LedMoveOFF
        || n.profiles[0].LedSleepTime != o.profiles[0].LedSleepTime)
        differ = true;
    return differ;
}

bool dpiDiffer(const ConfigBlock& n, const ConfigBlock& o)
{
    for (int i = 0; i < kSlotCount; ++i) {
        for (int s = 0; s < kDpiStageCount; ++s) {
            const DpiStage& a = n.profiles[i].dpiStages[s];
            const DpiStage& b = o.profiles[i].dpiStages[s];
            if (a.used != b.used || a.x != b.x || a.y != b.y)
                return true;
        }
    }
    return false;
}

bool buttonsDiffer(const ConfigBlock& n, const ConfigBlock& o)
{
    for (int i = 0; i < kSlotCount; ++i) {
        for (int e = 0; e < kButtonEntryCount; ++e) {
            const ButtonAssignment& a = n.profiles[i].buttons[e];
            const ButtonAssignment& b = o.profiles[i].buttons[e];
            if (a.ID != b.ID || a.Fun != b.Fun || a.LoopNumber != b.LoopNumber || a.KeyNumber != b.KeyNumber
                || a.Res1 != b.Res1 || a.Res2 != b.Res2 || a.Res3 != b.Res3 || a.Res4 != b.Res4)
                return true;
            // Entries other than kFunMacro differ only by the fields above and their events.
            if (a.Fun != kFunMacro) {
                if (!sameEvents(a, b))
                    return true;
                continue;
            }
            if (a.macroname != b.macroname || !sameEvents(a, b))
                return true;
            // Reached only when the macro assignment is otherwise equal; the mark is cleared
            // before reporting so the next comparison does not report the same save again, while
            // entries after the first difference keep their marks for a later call.
            if (readMacroWriteMark(a.macroname) != 0) {
                clearMacroWriteMark(a.macroname);
                return true;
            }
        }
    }
    return false;
}

// The lighting entries of profile 0 that the lighting report sends: every effect the mouse knows
// but "OFF", whose record is fixed (5 to 8 have no record of their own).
constexpr int kSentLedEntries[] = {1, 2, 3, 4, 9, 10, 11, 12, 13};

bool ledDiffer(const ConfigBlock& n, const ConfigBlock& o)
{
    for (int i = 0; i < kSlotCount; ++i) {
        // Any profile's lighting mode counts, not only the current one's.
        if (n.profiles[i].LedMode != o.profiles[i].LedMode)
            return true;
    }
    // The lighting report sends profile 0's entries whatever profile is current, so an edit made
    // while another profile is current counts too.
    for (int m : kSentLedEntries) {
        const LedEffectSettings& x = n.profiles[0].leds[m];
        const LedEffectSettings& y = o.profiles[0].leds[m];
        if (x.RGB != y.RGB || x.h != y.h || x.s != y.s || x.v != y.v || x.bright != y.bright || x.breath != y.breath)
            return true;
    }
    return false;
}

} // namespace

int readMacroWriteMark(const QString& name)
{
    const QString path = existingMacroFile(name);
    SettingsSnapshot file;
    // Without an existing regular file or a loadable snapshot the mark reads 0.
    if (path.isEmpty() || !file.load(path))
        return 0;
    return file.intValue(kWriteSignKey, 0);
}

void clearMacroWriteMark(const QString& name)
{
    const QString path = existingMacroFile(name);
    if (path.isEmpty() || !screenSettingsFile(path))
        return;
    SettingsWrite write(path);
    write.setValue(kWriteSignKey, 0);
    write.keepOwnKeys(isMacroFileKey);
    if (!write.commit())
        qCWarning(lcStorage) << "macro file's write mark not cleared:" << path;
}

// Every check runs, so the bits add up: settings and lighting differing give 1 | 8 = 9; identical
// blocks without marked macro files give 0.
int compareDeviceSettings(const ConfigBlock& newCfg, const ConfigBlock& oldCfg)
{
    int flags = 0;
    if (settingsDiffer(newCfg, oldCfg))
        flags |= ChangeSettings;
    if (dpiDiffer(newCfg, oldCfg))
        flags |= ChangeDpi;
    if (buttonsDiffer(newCfg, oldCfg))
        flags |= ChangeButtons;
    if (ledDiffer(newCfg, oldCfg))
        flags |= ChangeLed;
    return flags;
}
