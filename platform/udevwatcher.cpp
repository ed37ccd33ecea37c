/*
 * Follows hidraw devices through udev. start opens a netlink monitor filtered to the hidraw
 * subsystem, makes its socket non-blocking and watches it with a QSocketNotifier. It then
 * enumerates the nodes already present and seeds the base watcher with them. receive drains queued
 * events, announcing arrivals as HidNodeInfo and removals by device path. hidNodeFromUdev keeps
 * only USB devices with a well-formed HID_ID. stop releases the notifier, monitor and udev context
 * in that order, and start begins by calling it.
 */
#include "platform/udevwatcher.h"

#include "platform/platformlog.h"

#include <QFile>
#include <QSocketNotifier>
#include <cstring>
#include <fcntl.h>
#include <libudev.h>

namespace {
// Room in the socket for the events of a few devices while the GUI thread is busy.
constexpr int kReceiveBufferBytes = 1 << 20;
// The bus type field of HID_ID that marks a USB device.
constexpr unsigned kUsbBus = 3;

// Null becomes empty, and surrounding whitespace, such as the trailing newline of a sysfs value,
// is removed.
QByteArray text(const char* value) { return value ? QByteArray(value).trimmed() : QByteArray(); }

// Reads what the watcher needs of a hidraw device from udev and sysfs.
UdevHidrawAttributes attributesOf(udev_device* hidraw)
{
    UdevHidrawAttributes a;
    a.devnode = text(udev_device_get_devnode(hidraw));
    // Parents returned by this call belong to the hidraw device and are released with it, so none
    // is unreferenced here.
    if (udev_device* hid = udev_device_get_parent_with_subsystem_devtype(hidraw, "hid", nullptr)) {
        a.hidId = text(udev_device_get_property_value(hid, "HID_ID"));
        // The report descriptor is read from the HID parent's sysfs directory; a failed open
        // leaves it empty.
        QFile descriptor(QString::fromLocal8Bit(udev_device_get_syspath(hid)) + QStringLiteral("/report_descriptor"));
        if (descriptor.open(QIODevice::ReadOnly))
            a.reportDescriptor = descriptor.readAll();
    }
    if (udev_device* itf = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_interface"))
        a.interfaceNumber = text(udev_device_get_sysattr_value(itf, "bInterfaceNumber"));
    if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_device")) {
        a.interfaceCount = text(udev_device_get_sysattr_value(usb, "bNumInterfaces"));
        a.release = text(udev_device_get_sysattr_value(usb, "bcdDevice"));
    }
    return a;
}
}  // namespace

std::optional<HidNodeInfo> hidNodeFromUdev(const UdevHidrawAttributes& a)
{
    // Example: "0003:00001234:00005678" gives bus 3, vendor 0x1234 and product 0x5678. Text
    // without exactly three parts, or a device with no node, is rejected.
    const QList<QByteArray> id = a.hidId.split(':');
    if (a.devnode.isEmpty() || id.size() != 3)
        return std::nullopt;
    bool okBus = false, okVendor = false, okProduct = false;
    const unsigned bus = id[0].toUInt(&okBus, 16);
    const unsigned vendor = id[1].toUInt(&okVendor, 16);
    const unsigned product = id[2].toUInt(&okProduct, 16);
    // Vendor and product must fit in 16 bits because they are narrowed below.
    if (!okBus || !okVendor || !okProduct || bus != kUsbBus || vendor > 0xFFFF || product > 0xFFFF)
        return std::nullopt;
    HidNodeInfo node;
    node.path = a.devnode.toStdString();
    node.vendorId = static_cast<uint16_t>(vendor);
    node.productId = static_cast<uint16_t>(product);
    // bcdDevice and, below, bInterfaceNumber are parsed as hex; for example "0112" gives 0x0112.
    // Missing or unparsable text gives 0.
    node.releaseNumber = static_cast<uint16_t>(a.release.toUInt(nullptr, 16));
    node.reportDescriptor = a.reportDescriptor;
    node.interfaceNumber = static_cast<int>(a.interfaceNumber.toUInt(nullptr, 16));
    // bNumInterfaces is parsed as decimal. More than one interface marks the device as composite,
    // and missing text counts as not composite.
    node.composite = a.interfaceCount.toUInt() > 1;
    return node;
}

UdevDeviceWatcher::UdevDeviceWatcher(QObject* parent) : DeviceWatcher(parent) {}

UdevDeviceWatcher::~UdevDeviceWatcher() { stop(); }

void UdevDeviceWatcher::stop()
{
    // The notifier goes first because it watches the monitor's socket. Each member is nulled, so
    // stop can run again, as start and the destructor both do.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
    if (m_udev)
        udev_unref(m_udev);
    m_udev = nullptr;
}

bool UdevDeviceWatcher::start()
{
    // A restart drops any previous monitor and context first.
    stop();
    m_udev = udev_new();
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    // The filter must be in place before receiving is enabled; any failure up to here releases
    // what was made and returns false.
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0) {
        stop();
        return false;
    }
    // A larger buffer is a wish: without the right to it the default stays.
    udev_monitor_set_receive_buffer_size(m_monitor, kReceiveBufferBytes);
    if (udev_monitor_enable_receiving(m_monitor) < 0) {
        stop();
        return false;
    }
    const int fd = udev_monitor_get_fd(m_monitor);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UdevDeviceWatcher::receive);

    // The nodes present now, read after the monitor listens, so that none falls in between.
    std::vector<HidNodeInfo> present;
    if (udev_enumerate* e = udev_enumerate_new(m_udev)) {
        udev_enumerate_add_match_subsystem(e, "hidraw");
        udev_enumerate_scan_devices(e);
        udev_list_entry* entry;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e))
        {
            // Each entry name is a syspath; a device that hidNodeFromUdev rejects is skipped.
            if (udev_device* d = udev_device_new_from_syspath(m_udev, udev_list_entry_get_name(entry))) {
                if (const auto node = hidNodeFromUdev(attributesOf(d)))
                    present.push_back(*node);
                udev_device_unref(d);
            }
        }
        udev_enumerate_unref(e);
    }
    seed(present);
    qCDebug(lcPlatform) << "Following hidraw devices," << present.size() << "present";
    return true;
}

void UdevDeviceWatcher::receive()
{
    // One activation may cover several queued events, so all of them are read.
    while (udev_device* d = udev_monitor_receive_device(m_monitor)) {
        const char* action = udev_device_get_action(d);
        if (action && std::strcmp(action, "add") == 0) {
            if (const auto node = hidNodeFromUdev(attributesOf(d)))
                announceArrival(*node);
        } else if (action && std::strcmp(action, "remove") == 0) {
            // Gone from sysfs already: the node is known by its path alone.
            const QByteArray devnode = text(udev_device_get_devnode(d));
            if (!devnode.isEmpty())
                announceRemoval(devnode.toStdString());
        }
        // Every received device is released, whatever its action.
        udev_device_unref(d);
    }
}
