#pragma once
// What the apply sequence needs of its owner: stopping the battery-and-status poll thread before
// an upload and starting it again afterwards. Both calls block until done.

class DeviceCallbackTarget {
public:
    virtual void stopBatteryThread() = 0;
    virtual void startBatteryThread() = 0;

protected:
    ~DeviceCallbackTarget() = default;
};
