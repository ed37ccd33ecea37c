#pragma once
// Device presence: the supported models connected now (the count, their names, the model menu on
// the model button, the current product), the connection indicator, the arrival and removal of
// the receiver's and the cable's interfaces, the switch between models, the reload of the
// configuration that follows, and the notices: "Dongle Disconnect!" when no device is there, and
// the notice that a device is there but this user may not open it. GUI thread.
//
// Device events come from the platform's device watcher, one per interface (a top-level
// collection of a hidraw node) by name and HID path. Their handling, the reload after the first
// device arrived and the model switch are device work: it runs in order, one piece at a time,
// never while an apply runs (deviceeventqueue.h).

#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

class DeviceEventQueue;
class DeviceWatcher;
class MousecfgWidget;
class QAction;
struct DeviceModelEntry;
struct MainWindowUi;

// Set from "the notice is decided on" (the last model removed, or the window shown with none)
// until the "Dongle Disconnect!" box closes; also cleared when the window is shown with a device
// there. The tray click does not hide the window while it is set.
extern bool warningPending;

class DevicePresence : public QObject {
    Q_OBJECT
public:
    // The pause before the notice after the last device went, and before the reload after the
    // first one arrived.
    static constexpr int kNoticeDelayMs = 200;
    // The pause between closing and opening the devices again after a device event.
    static constexpr int kReopenDelayMs = 500;
    // The pauses of a model switch.
    static constexpr int kSwitchStepMs = 50;

    DevicePresence(MousecfgWidget& window, MainWindowUi& ui);
    ~DevicePresence() override;

    // Follows device arrival and removal from now on. When the system refuses, a debug line says
    // so and the window follows no device (it knows those found at start-up).
    void registerDeviceNotification();
    // Fills the model table and matches the devices present against it; an interface this user
    // may not open is left out (and the permission notice is due). Then the model list.
    void discoverDevices();
    // The number of models whose receiver pair or cable pair is present.
    void countConnectedDevices();
    // The connection state of the first model, shown by the battery indicator.
    void updateConnectionIndicator();
    // Rebuilds the model names, the count and the model menu, and stores the current product.
    void refreshMouseList();
    // Shows the window. With no model connected, the "Dongle Disconnect!" notice, which closes
    // itself when a device arrives; confirmed with still none there, the window goes to the tray
    // (or is minimised without one). With a device there that this user may not open, the
    // permission notice instead.
    void showMainWindow();

    // One interface arrived or went: its name (platform/hidnames.h) and HID path. Handled after
    // what came before, once no apply runs.
    void onDeviceInterfaceChanged(const QString& name, const QString& path, bool arrived);

    int count() const { return m_count; }
    int deviceArrived() const { return m_deviceArrived; }
    const QStringList& modelNames() const { return m_modelNames; }
    // Nothing of the device work runs, waits or is queued.
    bool idle() const;

public slots:
    void slotWarning();
    // The reload after a device arrived while none was connected; only while a device is there.
    void slotWarnClose();
    // Switches to the model a model-menu action names.
    void slot_show_mousename(QAction* action);

private:
    struct InterfaceChange;
    // Steps for the model table's entries from `entry` on, then the indicator and the poll.
    void handleEntries(const std::shared_ptr<InterfaceChange>& change, uint32_t entry);
    bool admit(const InterfaceChange& change, uint32_t releaseMin, uint32_t releaseMax);
    void warnClose();
    void switchModel(const QString& name);
    // The configuration of the current product again: pictures, settings, slots, profile list,
    // the first tab and the pages; `relayout` and `selectHotspot` where the caller says so.
    void reloadModel(bool relayout, bool selectHotspot);
    // Closes the devices (with the poll thread stopped) and opens those of the current product.
    void reopenCurrentProduct();
    void showPermissionNotice();
    // What a notice that waits for a device watches: true once a device has arrived.
    std::function<bool()> arrivalCheck() const;
    // Notes a node this user may not open; true when it was not noted yet.
    bool notePermissionDenied(const std::string& node);

    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
    DeviceEventQueue* m_queue;
    DeviceWatcher* m_watcher = nullptr;
    int m_count = 0;
    int m_deviceArrived = 0;
    QStringList m_modelNames;
    // Nodes of supported devices this user may not open, until they go.
    std::set<std::string> m_deniedNodes;
    bool m_permissionNoticeDue = false;
    bool m_warningOpen = false;
    bool m_permissionNoticeOpen = false;
};
