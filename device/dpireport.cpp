/*
 * Builds the DPI table frames for one profile and sends them in order: a frame with the stage
 * count, one five-byte frame per stage, then the commit.
 */
#include "device/dpireport.h"

#include "storage/dpisteps.h"
#include "storage/productdesc.h"
#include "storage/records.h"
#include "storage/settings.h"

std::atomic<uint8_t> sensorLimitByte{0};

SendResult writeDpiTable(int profile)
{
    int count = readDpiStageCount();
    // A stored count outside 1 to kDpiStageCount is replaced by the full count, so every stage is
    // marked used.
    if (count < 1 || count > kDpiStageCount)
        count = kDpiStageCount;
    const uint8_t c = static_cast<uint8_t>(count);
    SendResult r = sendReport(makeTableFrame(CmdDpi, 0, PhaseFirst, &c, 1));
    if (r != SendOk)
        return r;
    // A profile index outside 0 to kSlotCount-1 falls back to profile 0.
    const ProfileRecord& record = deviceConfig.profiles[profile >= 0 && profile < kSlotCount ? profile : 0];
    const int sensor = readMouseSensor();
    const uint8_t limit = sensorLimitByte.load();
    for (int i = 0; i < kDpiStageCount; ++i) {
        const DpiStage& stage = record.dpiStages[i];
        const DpiPair x = encodeDpiStep(sensor, stage.x, limit);
        const bool xOnly = sensor == 3335 || sensor == 33352;
        const DpiPair y = xOnly ? x : encodeDpiStep(sensor, stage.y, limit);
        const bool yFirst = sensor == 3104 || sensor == 31042;
        const DpiPair first = yFirst ? y : x;
        const DpiPair second = yFirst ? x : y;
        // Stages past count are still sent, with a used byte of 0; for sensors 3104 and 31042 the
        // Y pair goes before the X pair.
        const uint8_t data[5] = {static_cast<uint8_t>(i < count ? stage.used : 0), first.value, first.range,
                                 second.value, second.range};
        // Stage i lands at offset 5i+1, after the count byte (stage 2 at 11); a failed send
        // returns at once and no commit is sent.
        r = sendReport(makeTableFrame(CmdDpi, 5 * i + 1, PhaseNext, data, 5));
        if (r != SendOk)
            return r;
    }
    return sendReport(makeCommitFrame(CmdDpi));
}
