#pragma once
// Device presence: the supported models connected now (the count, their names, the model menu on
// the model button, the current product), the connection indicator, the first showing of the
// window with the "Dongle Disconnect!" notice when no device is there, and the places where device
// arrival and removal and the switch between models come in. GUI thread.

#include <QObject>
#include <QStringList>

class MousecfgWidget;
class QAction;
struct MainWindowUi;

// Set from "the notice is decided on" until the user confirms the "Dongle Disconnect!" box; the
// tray click does not hide the window while it is set.
extern bool warningPending;

class DevicePresence : public QObject {
    Q_OBJECT
public:
    DevicePresence(MousecfgWidget& window, MainWindowUi& ui);

    // Registers for device arrival and removal; registers nothing: the window knows the devices
    // found at start-up only.
    void registerDeviceNotification();
    // The number of models whose receiver pair or cable pair is present.
    void countConnectedDevices();
    // The connection state of the first model, shown by the battery indicator.
    void updateConnectionIndicator();
    // Rebuilds the model names, the count and the model menu, and stores the current product.
    void refreshMouseList();
    // Shows the window; with no model connected, the "Dongle Disconnect!" notice, which closes
    // itself when a device arrives; confirmed with still none there, the window goes to the tray.
    void showMainWindow();

    int count() const { return m_count; }
    int deviceArrived() const { return m_deviceArrived; }
    const QStringList& modelNames() const { return m_modelNames; }

public slots:
    void slotWarning();
    // The reload after a device arrived while none was connected; nothing to reload.
    void slotWarnClose();
    // The switch to the model a model-menu action names; switches nothing.
    void slot_show_mousename(QAction* action);

private:
    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
    int m_count = 0;
    int m_deviceArrived = 0;
    QStringList m_modelNames;
};
