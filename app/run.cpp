#include "app/mousecfgwidget.h"
#include "app/settingsnotice.h"
#include "app/startup.h"
#include "emulator/emulatorswitch.h"
#include "platform/freedmemory.h"
#include "platform/instancelock.h"
#include "resources/resources.h"
#include "storage/devicesettingsprefetch.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "widgets/kitstyle.h"
#include "widgets/scaledpicture.h"

#include <QApplication>

#include <cstdio>

int runMousecfg(int argc, char** argv, const std::function<void(MousecfgWidget&)>& windowMade)
{
    prepareQtEnvironment();
    QApplication app(argc, argv);
    // The window's background, the first and largest picture it needs, is decoded while the
    // instance is checked and the per-user files are seeded.
    const SkinPicturePrefetch prefetch({skinPath(QStringLiteral("/skin/cfgMainback.png"))});
    applyHighDpiAttributes();
    // The busy animation is compiled in.
    initSkinResources();

    const QString productName = readProductName();
    // Held until the process ends; the system drops it however the process ends.
    static InstanceLock instanceLock;
    if (!instanceLock.acquire(instanceLockName(productName), configDirPath())) {
        // The running instance is left alone; the one starting says why it ends.
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(QObject::tr("The program is already running.")));
        return 1;
    }
    // The window hides to the tray: only "&Quit" (or a close request without a tray) ends the
    // program, never a message box closed while the window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    seedUserConfigDir();
    installSettingsSetAsideNotice();
    // MOUSECFG_EMULATE=1 runs the program against the emulated mouse.
    installEmulatedMouseFromEnvironment();
    // The five slot files are parsed while the window builds its widgets.
    const DeviceSettingsPrefetch settingsPrefetch(savedConfig);

    MousecfgWidget window(nullptr);
    // Building the window reads thousands of settings and decodes its pictures; what that left
    // free goes back to the system before the window is shown.
    returnFreedMemory();
    if (window.connectedCount() != 0) {
        window.setWindowOpacity(1.0);
        window.show();
    }
    // The window's icon comes from the application directory (the constructor sets it).
    window.setWindowTitle(productName);
    if (windowMade)
        windowMade(window);
    return app.exec();
}
