#pragma once
// A private world for device tests: fresh settings directories, the emulated receiver opened as
// the program opens it, and a virtual clock (no test waits on wall time).

#include "device/devices.h"
#include "emulator/emulatedmouse.h"
#include "platform/clock.h"
#include "storage/productdesc.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "support/testenv.h"

#include <QSettings>
#include <QtTest>
#include <memory>

class DeviceFixture {
public:
    DeviceFixture() : env(new TestEnv), mouse(new EmulatedMouse)
    {
        setDeviceClock(&clock);
        mouse->addReceiver();
        setHidBackend(mouse.get());
        initDeviceTable();
        enumerateDevices();
        openDevicesByName("VELDRAKE2");
        deviceConfig = ConfigBlock{};
        for (int i = 0; i < kButtonMatrixSize; ++i)
            buttonPositionMap[i] = static_cast<uint8_t>(i);
    }
    ~DeviceFixture()
    {
        closeDevices();
        setHidBackend(nullptr);
        setDeviceClock(nullptr);
    }
    DeviceFixture(const DeviceFixture&) = delete;
    DeviceFixture& operator=(const DeviceFixture&) = delete;

    void setShipped(const QString& key, const QVariant& value)
    {
        QSettings(shippedConfigIniPath(), QSettings::IniFormat).setValue(key, value);
    }
    void setProduct(const QString& key, const QVariant& value)
    {
        QSettings(productDescriptionPath(), QSettings::IniFormat).setValue(key, value);
    }
    // The frames the mouse received, as {command, offset, length, phase}.
    std::vector<std::array<int, 4>> frameHeaders() const
    {
        std::vector<std::array<int, 4>> out;
        for (const auto& w : mouse->writes())
            out.push_back({w[3], w[4] | (w[5] << 8), w[6], w[7]});
        return out;
    }
    void expectClean() const
    {
        QVERIFY2(mouse->protocolErrors().isEmpty(), qPrintable(mouse->protocolErrors().join('\n')));
    }

    TestClock clock;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<EmulatedMouse> mouse;
};

using Headers = std::vector<std::array<int, 4>>;
using Bytes = std::vector<uint8_t>;
