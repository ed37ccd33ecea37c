#pragma once
// Arrival and removal of HID devices, as a window follows them: a watcher announces every
// top-level collection of a hidraw node that arrives or goes, by its interface name and the path
// our HID layer opens (hidnames.h), one signal per collection in descriptor order.
//
// It remembers what it announced, seeded at start with the nodes present then, so that a node that
// was there before start-up is followed when it goes: a removal announces the names its node was
// remembered with (a node that is gone cannot be read any more), and a node never seen announces
// nothing. GUI thread; signals are emitted from the event loop, also while a modal dialog runs one.
//
// Two watchers share this: UdevDeviceWatcher (udevwatcher.h) in the program, and
// ManualDeviceWatcher, which announces what it is told (tests, and the emulated mouse).

#include "platform/hidbackend.h"
#include "platform/hidnames.h"

#include <QObject>
#include <map>
#include <string>
#include <vector>

class DeviceWatcher : public QObject {
    Q_OBJECT
public:
    explicit DeviceWatcher(QObject* parent = nullptr);

    // Starts following arrivals and removals and seeds the remembered nodes; false when the system
    // refused, and then nothing is announced.
    virtual bool start() = 0;

    // Whether a node is remembered (announced, or present at start).
    bool remembers(const std::string& nodePath) const;

signals:
    void interfaceArrived(const QString& name, const QString& path);
    void interfaceRemoved(const QString& name, const QString& path);

protected:
    // Forgets every node, then remembers these without announcing them.
    void seed(const std::vector<HidNodeInfo>& nodes);
    // A node arrived: it is remembered with its names, which are announced.
    void announceArrival(const HidNodeInfo& node);
    // A node went: the names it was remembered with are announced, and it is forgotten.
    void announceRemoval(const std::string& nodePath);

private:
    std::map<std::string, std::vector<HidInterfaceName>> m_nodes;
};

// Announces the nodes it is told about; seeded from the HID backend's nodes at start.
class ManualDeviceWatcher : public DeviceWatcher {
    Q_OBJECT
public:
    explicit ManualDeviceWatcher(QObject* parent = nullptr);

    bool start() override;
    // The next starts fail (a system that refuses to announce devices).
    void setStartFails(bool fails) { m_startFails = fails; }

    void plug(const HidNodeInfo& node) { announceArrival(node); }
    void unplug(const std::string& nodePath) { announceRemoval(nodePath); }

private:
    bool m_startFails = false;
};

// Installs the watcher that windows follow (not owned); nullptr: each window makes a udev
// watcher of its own.
void setDeviceWatcher(DeviceWatcher* watcher);
// The installed watcher, or a new UdevDeviceWatcher owned by `parent`.
DeviceWatcher* deviceWatcherFor(QObject* parent);
