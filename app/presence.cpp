// Device presence as the window's start-up needs it: the connected models, the connection
// indicator, the first showing of the window and the poll thread's start and stop.

#include "app/mousecfgwidget.h"

#include "app/applog.h"
#include "device/devices.h"
#include "device/pollcontroller.h"
#include "widgets/menustyle.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/mivopushbutton.h"

#include <QLabel>
#include <QMenu>

bool warningPending = false;

namespace {

bool variantPresent(const DeviceModelEntry& e)
{
    return (e.dongleMouseFound == 1 && e.dongleControlFound == 1) ||
           (e.cableMouseFound == 1 && e.cableControlFound == 1);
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

void MousecfgWidget::countConnectedDevices()
{
    count = 0;
    for (uint32_t i = 0; i < entriesInUse(); ++i)
        if (variantPresent(deviceModelTable.entries[i]))
            ++count;
}

void MousecfgWidget::updateConnectionIndicator()
{
    bool cable = false;
    bool dongle = false;
    if (entriesInUse() > 0) {
        cable = deviceModelTable.entries[0].cableControlFound == 1;
        dongle = deviceModelTable.entries[0].dongleControlFound == 1;
    }
    if (cable && dongle)
        connectionState = 1;
    else if (cable)
        connectionState = 0;
    else if (dongle)
        connectionState = 2;
    else
        connectionState = 3;
    dongleLabel->setVisible(dongle);
    batteryBar->setVisible(!cable);
    lightningLabel->hide();
    update();
}

void MousecfgWidget::refreshMouseList()
{
    modelNames.clear();
    if (entriesInUse() < 2)
        modelButton->hide();
    count = 0;
    QMenu* menu = new QMenu(this);
    delete modelMenu;
    modelMenu = menu;
    for (uint32_t i = 0; i < entriesInUse(); ++i) {
        const DeviceModelEntry& e = deviceModelTable.entries[i];
        if (!variantPresent(e))
            continue;
        const QString name = entryName(e);
        modelNames.append(name);
        menu->addAction(name);  // owned by the menu
        ++count;
    }
    if (count < 2) {
        modelButton->hide();
        if (count == 1) {
            qCDebug(lcApp).noquote() << QStringLiteral("RefreshMouseList ") + modelNames.first();
            writeCurrentProductName(modelNames.first());
        } else {
            writeCurrentProductName(QString());
        }
        return;
    }
    modelButton->show();
    const QString current = readCurrentProductName();
    if (modelNames.contains(current)) {
        modelButton->setText(current);
        writeCurrentProductName(current);
    } else {
        writeCurrentProductName(modelNames.first());
    }
    connect(menu, &QMenu::triggered, this, &MousecfgWidget::slot_show_mousename);
    modelButton->setMenu(menu);
    menu->setFixedWidth(int(150 * m_dScale));
    menu->setStyleSheet(menuStyleSheet());
    menu->setFont(configuredFont(m_dScale));
}

void MousecfgWidget::showMainWindow()
{
    show();
    if (count != 0) {
        activateWindow();
        return;
    }
    warningPending = true;
    MivoMessageBox box(4, QString(), QObject::tr("Warning"), QObject::tr("Dongle Disconnect!"),
                       this, true, Qt::FramelessWindowHint);
    if (box.exec() == 1) {
        if (count == 0)
            hide();
        warningPending = false;
    }
}

void MousecfgWidget::slotWarning()
{
    showMainWindow();
}

void MousecfgWidget::startBatteryThread()
{
    pollThread->startBatteryThread();
}

void MousecfgWidget::stopBatteryThread()
{
    pollThread->stopBatteryThread();
}
