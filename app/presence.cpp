#include "app/presence.h"

#include "app/applog.h"
#include "app/battery.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/traymenu.h"
#include "device/devices.h"
#include "storage/settings.h"
#include "widgets/menustyle.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QMenu>

bool warningPending = false;

namespace {

bool variantPresent(const DeviceModelEntry& e)
{
    return (e.dongleMouseFound == 1 && e.dongleControlFound == 1) || (e.cableMouseFound == 1 && e.cableControlFound == 1);
}

uint32_t entriesInUse()
{
    return qMin<uint32_t>(deviceModelTable.entryCount, kDeviceModelSlots);
}

// The model name of an entry, never read past its field.
QString entryName(const DeviceModelEntry& e)
{
    return QString::fromUtf8(e.modelName, int(qstrnlen(e.modelName, sizeof e.modelName)));
}

}  // namespace

DevicePresence::DevicePresence(MousecfgWidget& window, MainWindowUi& ui) : QObject(&window), m_window(window), m_ui(ui)
{
}

void DevicePresence::registerDeviceNotification()
{
    // No device notifications: the window knows the devices found at start-up only.
}

void DevicePresence::countConnectedDevices()
{
    m_count = 0;
    for (uint32_t i = 0; i < entriesInUse(); ++i)
        if (variantPresent(deviceModelTable.entries[i]))
            ++m_count;
}

void DevicePresence::updateConnectionIndicator()
{
    bool cable = false;
    bool receiver = false;
    if (entriesInUse() > 0) {
        cable = deviceModelTable.entries[0].cableControlFound == 1;
        receiver = deviceModelTable.entries[0].dongleControlFound == 1;
    }
    m_window.battery().showConnection(cable, receiver);
}

void DevicePresence::refreshMouseList()
{
    m_modelNames.clear();
    if (entriesInUse() < 2)
        m_ui.modelButton->hide();
    m_count = 0;
    QMenu* menu = m_ui.modelMenu;
    menu->clear();  // deletes the actions it made
    for (uint32_t i = 0; i < entriesInUse(); ++i) {
        const DeviceModelEntry& e = deviceModelTable.entries[i];
        if (!variantPresent(e))
            continue;
        const QString name = entryName(e);
        m_modelNames.append(name);
        menu->addAction(name);
        ++m_count;
    }
    if (m_count < 2) {
        m_ui.modelButton->hide();
        if (m_count == 1) {
            qCDebug(lcApp).noquote() << QStringLiteral("RefreshMouseList ") + m_modelNames.first();
            writeCurrentProductName(m_modelNames.first());
        } else {
            writeCurrentProductName(QString());
        }
        return;
    }
    m_ui.modelButton->show();
    const QString current = readCurrentProductName();
    if (m_modelNames.contains(current)) {
        m_ui.modelButton->setText(current);
        writeCurrentProductName(current);
    } else {
        writeCurrentProductName(m_modelNames.first());
    }
    connect(menu, &QMenu::triggered, this, &DevicePresence::slot_show_mousename, Qt::UniqueConnection);
    m_ui.modelButton->setMenu(menu);
    menu->setFixedWidth(int(150 * m_window.scale()));
    menu->setStyleSheet(menuStyleSheet());
    menu->setFont(configuredFont(m_window.scale()));
}

void DevicePresence::showMainWindow()
{
    m_window.show();
    if (m_count != 0) {
        m_window.activateWindow();
        return;
    }
    warningPending = true;
    MivoMessageBox box(MessageBoxReceiver, QString(), QObject::tr("Warning"), QObject::tr("Dongle Disconnect!"),
                       &m_window, true, Qt::FramelessWindowHint);
    if (box.exec() == 1) {
        if (m_count == 0)
            m_window.tray().hideOrMinimiseWindow();
        warningPending = false;
    }
}

void DevicePresence::slotWarning()
{
    showMainWindow();
}

void DevicePresence::slotWarnClose()
{
    // Device arrivals are not followed: nothing to reload.
}

void DevicePresence::slot_show_mousename(QAction*)
{
    // The model menu switches nothing.
}
