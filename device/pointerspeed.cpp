/*
 * Connects the platform pointer-speed calls to the mousespeed of liveConfig's current profile.
 */
#include "device/pointerspeed.h"

#include "device/applyworker.h"
#include "device/devicelog.h"
#include "platform/pointerspeed.h"
#include "storage/records.h"

int systemPointerSpeed() { return getSystemPointerSpeed(); }

void applySystemPointerSpeed()
{
    // Reads liveConfig, so it must not run while an apply is using that data.
    Q_ASSERT(mayUseApplyData());
    int error;
    // A ProfileID past the last slot sets nothing, and PointerSpeedRefused is logged as the error.
    if (liveConfig.ProfileID >= kSlotCount) {
        qCDebug(lcDevice) << "Pointer speed not set: profile" << liveConfig.ProfileID << "out of range";
        error = PointerSpeedRefused;
    } else {
        const int speed = liveConfig.profiles[liveConfig.ProfileID].mousespeed;
        if (speed < kMinPointerSpeed || speed > kMaxPointerSpeed)
            qCDebug(lcDevice) << "Pointer speed not set: speed" << speed << "out of 1-20";
        error = setSystemPointerSpeed(speed);
    }
    qCDebug(lcDevice, "Error in setSystemPointerSpeed :%d", error);
}
