#pragma once
// class UdevDeviceWatcher: the device watcher of the program, a libudev monitor on the hidraw
// subsystem behind a QSocketNotifier on the GUI thread. It listens to udev's own announcements
// (after udev's rules have run, so that a node that arrives can be opened at once), never blocks,
// and drains every pending event when its socket is readable. Only nodes of USB devices are
// announced; each is read from sysfs when it arrives (ids, release number, report descriptor,
// interface number, composite or not). The nodes present at start are read the same way.

#include "platform/devicewatcher.h"

#include <QByteArray>
#include <optional>

struct udev;
struct udev_device;
struct udev_monitor;
class QSocketNotifier;

class UdevDeviceWatcher : public DeviceWatcher {
    Q_OBJECT
public:
    explicit UdevDeviceWatcher(QObject* parent = nullptr);
    ~UdevDeviceWatcher() override;

    bool start() override;

private slots:
    void receive();

private:
    void stop();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};

// What udev tells of a hidraw node, as text, and the node built from it: hidId is the HID
// device's "HID_ID" ("0003:0000248A:0000FA02": bus, vendor, product), interfaceNumber the USB
// interface's "bInterfaceNumber" (hexadecimal), interfaceCount the USB device's "bNumInterfaces"
// (decimal), release its "bcdDevice" (hexadecimal). No node for a device that is not on USB or
// whose ids cannot be read.
struct UdevHidrawAttributes {
    QByteArray devnode;
    QByteArray hidId;
    QByteArray interfaceNumber;
    QByteArray interfaceCount;
    QByteArray release;
    QByteArray reportDescriptor;
};
std::optional<HidNodeInfo> hidNodeFromUdev(const UdevHidrawAttributes& attributes);
