#include "device/pointerspeed.h"

#include "device/applyworker.h"
#include "device/devicelog.h"
#include "platform/pointerspeed.h"
#include "storage/records.h"

int systemPointerSpeed() { return getSystemPointerSpeed(); }

void applySystemPointerSpeed()
{
    Q_ASSERT(mayUseApplyData());
    int error;
    if (deviceConfig.ProfileID >= kSlotCount) {
        qCDebug(lcDevice) << "Pointer speed not set: profile" << deviceConfig.ProfileID << "out of range";
        error = PointerSpeedRefused;
    } else {
        const int speed = deviceConfig.profiles[deviceConfig.ProfileID].mousespeed;
        if (speed < kMinPointerSpeed || speed > kMaxPointerSpeed)
            qCDebug(lcDevice) << "Pointer speed not set: speed" << speed << "out of 1-20 (nothing applied yet?)";
        error = setSystemPointerSpeed(speed);
    }
    qCDebug(lcDevice, "Error in setSystemPointerSpeed :%d", error);
}
