#include "device/macroupload.h"

#include "device/buttonreport.h"
#include "device/devicelog.h"
#include "platform/clock.h"
#include "storage/buttonfunctions.h"
#include "storage/macrofile.h"
#include "storage/records.h"

#include <algorithm>
#include <cstring>

uint8_t MacroBuffer[kMacroSlots][kMacroSlotSize] = {};

namespace {

constexpr uint8_t kDelay10ms[3] = {0x06, 0x01, 0x00};
// A macro without delay events is spread with a delay after every fourth event: event k lies at
// position k + k/4, so events 0 to 52 fill the slot's 66 positions.
constexpr int kMaxSpreadEvents = 53;

bool hasDelayEvent(const std::vector<MacroEvent>& events, size_t count)
{
    return std::any_of(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(std::min(count, events.size())),
                       [](const MacroEvent& e) { return e.type == MacroDelay; });
}

// Cuts a macro to what one slot holds: its first 63 events, and for a macro without delay events
// (among those 63) the first 53, whose spread layout fits the slot. A key or button press whose
// release was cut goes too, so that nothing stays pressed on the mouse. `total` is the macro's
// length for the log line.
void fitMacroToSlot(const QString& name, std::vector<MacroEvent>& events, size_t total)
{
    const bool withDelays = hasDelayEvent(events, kKeyEventCount);
    const int limit = withDelays ? kKeyEventCount : kMaxSpreadEvents;
    const size_t before = events.size();
    const int removed = cutMacroEvents(events, limit);
    if (removed == 0)
        return;
    const size_t unreleased = static_cast<size_t>(removed) - (before - static_cast<size_t>(limit));
    QString line = QStringLiteral("Macro \"%1\" cut to fit its slot of %2 events%3: %4 of %5 events sent")
                       .arg(name)
                       .arg(limit)
                       .arg(withDelays ? QString() : QStringLiteral(" without delays"))
                       .arg(events.size())
                       .arg(std::max(total, before));
    if (unreleased > 0)
        line += QStringLiteral(", %1 press(es) left out whose release was cut").arg(unreleased);
    qCDebug(lcDevice).noquote() << line;
}

} // namespace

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
    std::vector<MacroEvent> events;
    const int count = std::clamp<int>(record.KeyNumber, 0, kKeyEventCount);
    for (int k = 0; k < count; ++k)
        events.push_back({record.KeyInfo[k].map, record.KeyInfo[k].H, record.KeyInfo[k].L});
    // The upload has fitted its macros already; a record from elsewhere is fitted here.
    fitMacroToSlot(record.macroname, events, events.size());
    const int n = static_cast<int>(events.size());
    auto put = [out](int position, const MacroEvent& e) {
        const uint8_t bytes[3] = {e.type, e.L, e.H};
        std::memcpy(out + 3 * position, bytes, 3);
    };
    if (hasDelayEvent(events, events.size())) {
        for (int k = 0; k < n; ++k)
            put(k, events[static_cast<size_t>(k)]);
        return 1;
    }
    // A delay after every fourth event: event k at position k + k/4, group delays at 5g + 4,
    // the closing delay right after the last event when the slot has room for it.
    Q_ASSERT(n <= kMaxSpreadEvents);
    uint8_t area[kMacroSlotPositions][3] = {};
    for (int p = 4; p < kMacroSlotPositions; p += 5)
        std::memcpy(area[p], kDelay10ms, 3);
    for (int k = 0; k < n; ++k) {
        const MacroEvent& e = events[static_cast<size_t>(k)];
        uint8_t* at = area[k + k / 4];
        at[0] = e.type;
        at[1] = e.L;
        at[2] = e.H;
    }
    const int t = n + n / 4;
    if (t < kMacroSlotPositions)
        std::memcpy(area[t], kDelay10ms, 3);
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
            // One event more than a slot holds shows whether the macro is cut.
            std::vector<MacroEvent> events;
            const int total = readMacroFile(a.macroname, events, kKeyEventCount + 1);
            fitMacroToSlot(a.macroname, events, static_cast<size_t>(std::max(total, 0)));
            ButtonAssignment work = a;
            std::fill(std::begin(work.KeyInfo), std::end(work.KeyInfo), KeyEvent{});
            work.KeyNumber = static_cast<int32_t>(events.size());
            for (size_t k = 0; k < events.size(); ++k)
                work.KeyInfo[k] = KeyEvent{events[k].type, events[k].L, events[k].H};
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
