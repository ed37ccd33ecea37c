/*
 * Hands the mouse over to the external firmware updater. start checks the cable, asks the user,
 * stops the poll thread, checks and launches the updater, and ends the process on success. On
 * failure it restarts the poll thread and shows why. Launch and exit go through replaceable
 * function globals, so tests can run start without leaving the process.
 */
#include "app/firmwareupdate.h"

#include "app/applog.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "device/devices.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

namespace {

bool launchDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void endProcess(int code)
{
    // At once: no destructor runs (the window's would wait for the poll thread and close the
    // handles the updater is about to open); the system closes the handles and drops the
    // single-instance lock.
    std::fflush(nullptr);
    std::_Exit(code);
}

// These hold the seams' current functions; the setters replace them and restore these when given
// an empty function.
FirmwareUpdate::Launcher g_launcher = launchDetached;
FirmwareUpdate::Exit g_exit = endProcess;

bool cableConnected()
{
    // Only the first model entry's cable flag counts.
    return deviceModelTable.entryCount > 0 && deviceModelTable.entries[0].cableMouseFound == 1;
}

}  // namespace

FirmwareUpdate::FirmwareUpdate(MousecfgWidget& window, MainWindowUi& ui) : QObject(&window), m_window(window), m_ui(ui)
{
}

void FirmwareUpdate::setLauncherForTest(Launcher launcher)
{
    g_launcher = launcher ? std::move(launcher) : Launcher(launchDetached);
}

void FirmwareUpdate::setExitForTest(Exit exit)
{
    g_exit = exit ? std::move(exit) : Exit(endProcess);
}

QString FirmwareUpdate::updaterPath(int languageIndex)
{
    return appDirPath()
           + (languageIndex == 0 ? QStringLiteral("/skin/mouse/bin/H642-7719-20230727-en")
                                 : QStringLiteral("/skin/mouse/bin/H642-7719-20230727"));
}

void FirmwareUpdate::showNotice(const QString& text)
{
    MivoMessageBox box(MessageBoxWarning, QString(), QObject::tr("Warning"), text, &m_window, nullptr,
                       Qt::FramelessWindowHint);
    box.exec();
}

void FirmwareUpdate::start()
{
    // The button is unchecked first, so it does not stay pressed whatever the outcome.
    m_ui.firmwareButton->setChecked(false);
    if (!cableConnected()) {
        showNotice(QObject::tr("To update the firmware, please connect to the computer with a cable."));
        return;
    }
    MivoMessageBox ask(MessageBoxQuestion, QString(), QObject::tr("Warning"),
                       QObject::tr("Do you want to upgrade the firmware?"), &m_window, nullptr, Qt::FramelessWindowHint);
    if (ask.exec() != 1)
        return;

    // The poll thread stops before the updater starts, so it no longer uses the mouse that the
    // updater will open.
    m_window.stopBatteryThread();
    const QString updater = updaterPath(currentLanguageIndex);
    const QFileInfo info(updater);
    QString failure;
    // A missing or non-executable file is caught here and gets its own notice, instead of a failed
    // launch.
    if (!info.isFile() || !info.isExecutable())
        failure = QObject::tr("The firmware updater is not installed.");
    else if (!g_launcher(updater, QStringList{updater}))
        failure = QObject::tr("The firmware updater could not be started.");
    if (failure.isEmpty()) {
        // On success the process ends here; if a test exit returns, start returns without
        // restarting the poll thread.
        g_exit(0);
        return;
    }
    qCWarning(lcApp).noquote() << "firmware updater not started:" << updater;
    m_window.startBatteryThread();
    showNotice(failure);
}
