#include "emulator/emulatorswitch.h"

#include "emulator/emulatedmouse.h"
#include "emulator/emulatorlog.h"
#include "platform/hid.h"

#include <QString>

EmulatedMouse* installEmulatedMouseFromEnvironment()
{
    const QString mode = qEnvironmentVariable("MOUSECFG_EMULATE").trimmed();
    if (mode.isEmpty() || mode == QLatin1String("0"))
        return nullptr;
    static EmulatedMouse mouse;
    static bool installed = false;
    if (!installed) {
        installed = true;
        if (mode == QLatin1String("cable"))
            mouse.addCable();
        else
            mouse.addReceiver();
        mouse.setReportLogPath(qEnvironmentVariable("MOUSECFG_EMULATOR_LOG"));
        mouse.setStateDumpPath(qEnvironmentVariable("MOUSECFG_EMULATOR_STATE"));
        setHidBackend(&mouse);
        qCDebug(lcEmulator).noquote() << "Using the emulated mouse (" << mode << ")";
    }
    return &mouse;
}
