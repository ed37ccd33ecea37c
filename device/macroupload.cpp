#include "device/macroupload.h"

#include "device/buttonreport.h"
#include "device/devicelog.h"
#include "platform/clock.h"
#include "storage/buttonfunctions.h"
#include "storage/macrofile.h"
#include "storage/records.h"

#include <QDebug>
#include <algorithm>
#include <cstring>

uint8_t MacroBuffer[kMacroSlots][kMacroSlotSize] = {};

namespace {
constexpr uint8_t kDelay10ms[3] = {0x06, 0x01, 0x00};
}

void takeMacroName(const QString& name)
{
    for (auto it = macroSlotMap.begin(); it != macroSlotMap.end(); ++it) {
        if (it->second == name) {
            macroSlotMap.erase(it);
            return;
        }
    }
}

int encodeMacro(const ButtonAssignment& record, int slot)
{
    if (slot < 0 || slot >= kMacroSlots)
        return 1;
    uint8_t* out = MacroBuffer[slot];
    std::memset(out, 0, kMacroSlotSize);
    const int n = std::clamp<int>(record.KeyNumber, 0, kKeyEventCount);
    const bool hasDelay = std::any_of(record.KeyInfo, record.KeyInfo + n,
                                      [](const KeyEvent& e) { return e.map == MacroDelay; });
    auto put = [out](int position, const uint8_t* bytes) { std::memcpy(out + 3 * position, bytes, 3); };
    if (hasDelay) {
        for (int k = 0; k < n; ++k) {
            const uint8_t e[3] = {record.KeyInfo[k].map, record.KeyInfo[k].L, record.KeyInfo[k].H};
            put(k, e);
        }
        return 1;
    }
    // A delay after every fourth event: event k at position k + k/4, group delays at 5g + 4,
    // the closing delay right after the last event.
    uint8_t area[kMacroSlotPositions][3] = {};
    for (int p = 4; p < kMacroSlotPositions; p += 5)
        std::memcpy(area[p], kDelay10ms, 3);
    int cut = 0;
    for (int k = 0; k < n; ++k) {
        const int p = k + k / 4;
        if (p >= kMacroSlotPositions) {
            ++cut;
            continue;
        }
        area[p][0] = record.KeyInfo[k].map;
        area[p][1] = record.KeyInfo[k].L;
        area[p][2] = record.KeyInfo[k].H;
    }
    const int t = n + n / 4;
    if (t < kMacroSlotPositions)
        std::memcpy(area[t], kDelay10ms, 3);
    if (cut > 0)
        qDebug().noquote() << "Macro" << record.macroname << "does not fit its slot:" << cut << "of" << n
                           << "events cut";
    const int positions = std::min(t + 2, kMacroSlotPositions);
    std::memcpy(out, area, static_cast<size_t>(3 * positions));
    return 1;
}

SendResult uploadMacros()
{
    std::memset(MacroBuffer, 0, sizeof MacroBuffer);
    for (int p = 0; p < kSlotCount; ++p) {
        for (int b = 0; b < kButtonEntryCount; ++b) {
            const ButtonAssignment& a = deviceConfig.profiles[p].buttons[b];
            if (!isMacroFunction(a.Fun))
                continue;
            const int s = macroSlotOf(a.macroname);
            if (s == -1 || s == 255)
                continue;
            if (s >= kMacroSlots) {
                qCDebug(lcDevice, "iIndex>=MAX_MACRO_NUMBER_560");
                return SendOk;
            }
            ButtonAssignment work = a;
            std::fill(std::begin(work.KeyInfo), std::end(work.KeyInfo), KeyEvent{});
            readMacroIntoAssignment(a.macroname, work);
            encodeMacro(work, s);
            deviceClock().sleepMs(50);
            if (!macroSlotMap.empty())
                takeMacroName(a.macroname);
        }
    }
    bool sent = false;
    for (int s = 0; s < kMacroSlots; ++s) {
        if (std::all_of(MacroBuffer[s], MacroBuffer[s] + 5, [](uint8_t v) { return v == 0; }))
            continue;
        for (int k = 0; k < 10; ++k) {
            const uint8_t phase = (s == 0 && k == 0) ? PhaseFirst : PhaseNext;
            const SendResult r =
                sendReport(makeTableFrame(CmdMacros, s * kMacroSlotSize + 20 * k, phase, MacroBuffer[s] + 20 * k, 20));
            if (r != SendOk)
                return r;
        }
        sent = true;
    }
    if (!sent)
        return SendOk;
    return sendReport(makeCommitFrame(CmdMacros));
}
