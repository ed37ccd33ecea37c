#include "app/presence.h"

#include "app/applog.h"
#include "app/battery.h"
#include "app/deviceeventqueue.h"
#include "app/interfacename.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/profiles.h"
#include "app/traymenu.h"
#include "app/views.h"
#include "device/devices.h"
#include "platform/devicewatcher.h"
#include "platform/hid.h"
#include "platform/hidrawbackend.h"
#include "platform/timers.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "widgets/menustyle.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QMenu>
#include <cstring>

bool warningPending = false;

namespace {

// One way into a model: its receiver or its cable, with the found flags and paths of its two
// collections and its release window.
struct Variant {
    uint32_t* mouseFound;
    uint32_t* controlFound;
    char* mousePath;
    char* controlPath;
    uint32_t releaseMin;
    uint32_t releaseMax;
};

Variant receiverOf(DeviceModelEntry& e)
{
    return {&e.dongleMouseFound, &e.dongleControlFound, e.dongleMousePath, e.dongleControlPath, e.dongleReleaseMin,
            e.dongleReleaseMax};
}

Variant cableOf(DeviceModelEntry& e)
{
    return {&e.cableMouseFound, &e.cableControlFound, e.cableMousePath, e.cableControlPath, e.cableReleaseMin,
            e.cableReleaseMax};
}

bool variantPresent(const DeviceModelEntry& e)
{
    return (e.dongleMouseFound == 1 && e.dongleControlFound == 1) || (e.cableMouseFound == 1 && e.cableControlFound == 1);
}

bool anyFound(const DeviceModelEntry& e)
{
    return e.dongleMouseFound == 1 || e.cableMouseFound == 1 || e.dongleControlFound == 1 || e.cableControlFound == 1;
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

// The caller has checked that the path fits the field with its terminator.
void storePath(char* field, const QByteArray& path)
{
    std::memset(field, 0, kDevicePathSize);
    std::memcpy(field, path.constData(), static_cast<size_t>(path.size()));
}

QString permissionNoticeText()
{
    const QString rule = QStringLiteral("packaging/") + QLatin1String(HidrawBackend::rulesFileName());
    return QObject::tr("The mouse is connected, but this user may not open it. Install the rule %1 once with the "
                       "commands below, then plug the receiver or the cable in again.")
               .arg(rule)
        + QStringLiteral("\n\nsudo install -m 644 %1 /etc/udev/rules.d/\n"
                         "sudo udevadm control --reload-rules && sudo udevadm trigger")
              .arg(rule);
}

}  // namespace

// One interface event as the handler works through the model table; changed and reopened hold
// for the whole event.
struct DevicePresence::InterfaceChange {
    QString name;
    QByteArray path;
    bool arrived = false;
    InterfaceName id;
    bool changed = false;   // a found flag went from 0 to 1
    bool reopened = false;  // the removal of the current model opened the next one
};

DevicePresence::DevicePresence(MousecfgWidget& window, MainWindowUi& ui)
    : QObject(&window), m_window(window), m_ui(ui), m_queue(new DeviceEventQueue(this))
{
}

DevicePresence::~DevicePresence() = default;

bool DevicePresence::idle() const { return m_queue->idle(); }

// ---- following devices ----

void DevicePresence::registerDeviceNotification()
{
    m_watcher = deviceWatcherFor(this);
    connect(m_watcher, &DeviceWatcher::interfaceArrived, this,
            [this](const QString& name, const QString& path) { onDeviceInterfaceChanged(name, path, true); });
    connect(m_watcher, &DeviceWatcher::interfaceRemoved, this,
            [this](const QString& name, const QString& path) { onDeviceInterfaceChanged(name, path, false); });
    if (!m_watcher->start()) {
        qCDebug(lcApp).noquote() << QString::fromUtf8("注册失败");
        disconnect(m_watcher, nullptr, this, nullptr);
    }
}

void DevicePresence::discoverDevices()
{
    initDeviceTable();
    enumerateDevices();
    // An interface this user may not open is not counted as present.
    for (uint32_t i = 0; i < entriesInUse(); ++i) {
        DeviceModelEntry& e = deviceModelTable.entries[i];
        for (const Variant& v : {receiverOf(e), cableOf(e)}) {
            for (auto [found, path] : {std::make_pair(v.mouseFound, v.mousePath), std::make_pair(v.controlFound, v.controlPath)}) {
                if (*found == 1 && deviceAccessDenied(path)) {
                    *found = 0;
                    notePermissionDenied(hidNodePath(path));
                }
            }
        }
    }
    refreshMouseList();
}

bool DevicePresence::notePermissionDenied(const std::string& node)
{
    if (!m_deniedNodes.insert(node).second)
        return false;
    qCDebug(lcApp).noquote() << "The user may not open" << QString::fromStdString(node);
    m_permissionNoticeDue = true;
    return true;
}

void DevicePresence::onDeviceInterfaceChanged(const QString& name, const QString& path, bool arrived)
{
    qCDebug(lcApp).noquote() << (arrived ? "DBT_DEVICEARRIVAL" : "DBT_DEVICEREMOVECOMPLETE") << name << path;
    auto change = std::make_shared<InterfaceChange>();
    change->name = name;
    change->path = path.toUtf8();
    change->arrived = arrived;
    change->id = classifyInterfaceName(name);
    m_queue->post([this, change] {
        if (!change->arrived)
            m_deniedNodes.erase(hidNodePath(change->path.toStdString()));
        handleEntries(change, 0);
    });
}

bool DevicePresence::admit(const InterfaceChange& change, uint32_t releaseMin, uint32_t releaseMax)
{
    if (change.path.size() >= kDevicePathSize) {
        qCDebug(lcApp).noquote() << "Device path too long, not followed:" << change.path;
        return false;
    }
    if (releaseMax != 0) {
        const unsigned release = deviceReleaseNumber(change.path.constData());
        if (release < releaseMin || release > releaseMax)
            return false;
    }
    if (deviceAccessDenied(change.path.constData())) {
        // Once per arrival of the node: its other collections find it noted already. The notice
        // waits outside the device work, which goes on.
        if (notePermissionDenied(hidNodePath(change.path.toStdString())))
            startSingleShot(0, this, [this] { showPermissionNotice(); });
        return false;
    }
    return true;
}

void DevicePresence::handleEntries(const std::shared_ptr<InterfaceChange>& c, uint32_t first)
{
    const InterfaceKind kind = c->id.kind;
    for (uint32_t i = first; i < entriesInUse(); ++i) {
        DeviceModelEntry& e = deviceModelTable.entries[i];
        Variant v;
        if (c->id.vendorId == e.dongleVendorId && c->id.productId == e.dongleProductId)
            v = receiverOf(e);
        else if (c->id.vendorId == e.cableVendorId && c->id.productId == e.cableProductId)
            v = cableOf(e);
        else
            continue;

        bool pairComplete = false;
        if (c->arrived) {
            if (kind != InterfaceKind::Other && admit(*c, v.releaseMin, v.releaseMax)) {
                const bool mouse = kind == InterfaceKind::MouseCollection;
                uint32_t* found = mouse ? v.mouseFound : v.controlFound;
                storePath(mouse ? v.mousePath : v.controlPath, c->path);
                if (*found == 0)
                    c->changed = true;
                *found = 1;
            }
            pairComplete = *v.mouseFound == 1 && *v.controlFound == 1;
        } else {
            if (kind != InterfaceKind::Other) {
                uint32_t* found = kind == InterfaceKind::MouseCollection ? v.mouseFound : v.controlFound;
                if (*found == 0)
                    continue;  // gone already: nothing to do for this model
                *found = 0;
            }
            if (!anyFound(e)) {
                // The model is gone.
                countConnectedDevices();
                if (m_count == 0) {
                    m_window.stopBatteryThread();
                    closeDevices();
                    m_deviceArrived = 0;
                    warningPending = true;
                    startSingleShot(kNoticeDelayMs, this, [this] { slotWarning(); });
                } else {
                    const QString previous = readCurrentProductName();
                    refreshMouseList();
                    if (previous == entryName(e)) {
                        // It was the current model: the next one takes its place.
                        reopenCurrentProduct();
                        m_window.startBatteryThread();
                        reloadModel(false, false);
                        c->reopened = true;
                    }
                }
            }
        }

        if (pairComplete) {
            // The count before this event: 0 when no model was there until now.
            const int before = m_count;
            refreshMouseList();
            if (before != 0)
                reopenCurrentProduct();  // the poll thread runs again below
            else
                startSingleShot(kNoticeDelayMs, this, [this] { slotWarnClose(); });
        }

        if (readCurrentProductName() == entryName(e) && (*v.mouseFound == 1 || *v.controlFound == 1) && !c->reopened) {
            // The current model changed: its devices are opened again after a pause.
            m_window.stopBatteryThread();
            closeDevices();
            m_queue->continueAfter(kReopenDelayMs, [this, c, i] {
                reopenCurrentProduct();
                m_window.startBatteryThread();
                if (c->changed)
                    writeConfigDiff(1);
                handleEntries(c, i + 1);
            });
            return;
        }
        // The next apply sends the whole configuration to the device that came.
        if (c->changed)
            writeConfigDiff(1);
    }
    updateConnectionIndicator();
    m_window.stopBatteryThread();
    m_window.startBatteryThread();
}

void DevicePresence::reopenCurrentProduct()
{
    // Something may have started the poll thread during a pause (an apply, a change of
    // language): the handles change only while none runs.
    m_window.stopBatteryThread();
    closeDevices();
    openDevicesByName(readCurrentProductName().toUtf8().constData());
}

// ---- the models present ----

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
    QString current = readCurrentProductName();
    if (!m_modelNames.contains(current))
        current = m_modelNames.first();
    // The button names the current model also when that had to change.
    m_ui.modelButton->setText(current);
    writeCurrentProductName(current);
    connect(menu, &QMenu::triggered, this, &DevicePresence::slot_show_mousename, Qt::UniqueConnection);
    m_ui.modelButton->setMenu(menu);
    menu->setFixedWidth(int(150 * m_window.scale()));
    menu->setStyleSheet(menuStyleSheet());
    menu->setFont(configuredFont(m_window.scale()));
}

// ---- the window and its notices ----

void DevicePresence::showMainWindow()
{
    m_window.show();
    if (m_count != 0) {
        warningPending = false;
        m_window.activateWindow();
        if (m_permissionNoticeDue)
            showPermissionNotice();
        return;
    }
    if (!m_deniedNodes.empty()) {
        // A device is there but cannot be opened: that is what the user needs to know.
        warningPending = false;
        showPermissionNotice();
        return;
    }
    if (m_warningOpen)
        return;  // the notice is open already, and waits
    warningPending = true;
    m_warningOpen = true;
    MivoMessageBox box(MessageBoxReceiver, QString(), QObject::tr("Warning"), QObject::tr("Dongle Disconnect!"),
                       &m_window, arrivalCheck(), Qt::FramelessWindowHint);
    const int result = box.exec();
    m_warningOpen = false;
    warningPending = false;
    if (result == QDialog::Accepted && m_count == 0)
        m_window.tray().hideOrMinimiseWindow();
}

std::function<bool()> DevicePresence::arrivalCheck() const
{
    return [this] { return m_deviceArrived != 0; };
}

void DevicePresence::showPermissionNotice()
{
    if (m_permissionNoticeOpen || m_deniedNodes.empty())
        return;
    m_permissionNoticeDue = false;
    m_permissionNoticeOpen = true;
    if (m_window.isHidden())
        m_window.show();
    // Without a usable device it closes itself, as the receiver notice does, once one arrives.
    MivoMessageBox box(MessageBoxWarning, QString(), QObject::tr("Warning"), permissionNoticeText(), &m_window,
                       m_count == 0 ? arrivalCheck() : nullptr, Qt::FramelessWindowHint);
    box.exec();
    m_permissionNoticeOpen = false;
}

void DevicePresence::slotWarning()
{
    // Not over the busy dialog of an apply.
    m_queue->whenNoApply([this] { showMainWindow(); });
}

// ---- reloads ----

void DevicePresence::slotWarnClose()
{
    m_queue->post([this] { warnClose(); });
}

void DevicePresence::warnClose()
{
    // Late, with the device gone again: nothing arrived that could be reported.
    if (m_count == 0)
        return;
    reopenCurrentProduct();
    m_window.startBatteryThread();
    reloadModel(true, true);
    m_deviceArrived = 1;
}

void DevicePresence::slot_show_mousename(QAction* action)
{
    if (!action)
        return;
    // The menu is rebuilt by device events: the name is taken now.
    const QString name = action->text();
    m_queue->post([this, name] { switchModel(name); });
}

void DevicePresence::switchModel(const QString& name)
{
    m_window.stopBatteryThread();
    m_queue->continueAfter(kSwitchStepMs, [this, name] {
        m_window.stopBatteryThread();
        closeDevices();
        m_queue->continueAfter(kSwitchStepMs, [this, name] {
            m_ui.modelButton->setText(name);
            writeCurrentProductName(name);
            m_window.stopBatteryThread();
            openDevicesByName(name.toUtf8().constData());
            m_queue->continueAfter(kSwitchStepMs, [this] {
                reloadModel(true, false);
                m_window.startBatteryThread();
            });
        });
    });
}

void DevicePresence::reloadModel(bool relayout, bool selectHotspot)
{
    WindowViews& views = m_window.views();
    ProfileSlots& profiles = m_window.profiles();
    views.resetHotspotState();
    views.loadMousePictures();
    if (relayout)
        m_window.relayout();
    loadDeviceSettings(savedConfig);
    liveConfig = savedConfig;
    profiles.showCurrentSlot();
    profiles.readProfileList();
    profiles.rebuildProfileMenu();
    writeDefaultProfileFile();
    views.switchTab(TabLighting);
    if (selectHotspot)
        views.selectButtonHotspot(0, HotspotFront);
    views.applyModelButtonImages();
    profiles.refreshPages();
}
