/*
 * Switches the program onto the emulated mouse when MOUSECFG_EMULATE asks for it. The first
 * qualifying call builds the receiver or cable, points the report log and state dump at files, and
 * installs the mouse as the HID backend. It also hands a manual device watcher to the window and
 * attaches the signal and control-file inputs. Later calls only return the same mouse.
 */
#include "emulator/emulatorswitch.h"

#include "emulator/controlfile.h"
#include "emulator/emulatedmouse.h"
#include "emulator/emulatorlog.h"
#include "emulator/plugcontrol.h"
#include "platform/devicewatcher.h"
#include "platform/hid.h"

#include <QCoreApplication>
#include <QString>

EmulatedMouse* installEmulatedMouseFromEnvironment()
{
    const QString mode = qEnvironmentVariable("MOUSECFG_EMULATE").trimmed();
    if (mode.isEmpty() || mode == QLatin1String("0"))
        return nullptr;
    // Function statics keep the mouse and the watcher alive until the program ends, so the
    // pointers passed to setHidBackend and setDeviceWatcher stay valid.
    static EmulatedMouse mouse;
    static bool installed = false;
    if (!installed) {
        installed = true;
        // Only the exact word "cable" picks the cable; any other non-zero value, such as "1", adds
        // the receiver.
        if (mode == QLatin1String("cable"))
            mouse.addCable();
        else
            mouse.addReceiver();
        mouse.setReportLogPath(qEnvironmentVariable("MOUSECFG_EMULATOR_LOG"));
        mouse.setStateDumpPath(qEnvironmentVariable("MOUSECFG_EMULATOR_STATE"));
        setHidBackend(&mouse);
        // The window follows the emulated nodes' plugging, which a person switches by signal.
        static ManualDeviceWatcher watcher;
        announcePlugging(mouse, watcher);
        setDeviceWatcher(&watcher);
        // Parented to qApp, so the application object must already exist.
        auto* plugSignals = new EmulatorPlugSignals(mouse, "/dev/hidraw0", "/dev/hidraw1", qApp);
        // A failure is only logged, and the emulated mouse stays installed.
        if (!plugSignals->install())
            qCWarning(lcEmulator) << "Cannot install the plug signals of the emulated mouse";
        // The mouse's own buttons, pressed by a person through a file.
        const QString control = qEnvironmentVariable("MOUSECFG_EMULATOR_CONTROL");
        if (!control.isEmpty())
            (new EmulatorControlFile(mouse, control, qApp))->start();
        qCDebug(lcEmulator).noquote() << "Using the emulated mouse (" << mode << ")";
    }
    return &mouse;
}
