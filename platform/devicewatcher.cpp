#include "platform/devicewatcher.h"

#include "platform/hid.h"
#include "platform/platformlog.h"
#include "platform/udevwatcher.h"

#include <QPointer>

namespace {
QPointer<DeviceWatcher> installedWatcher;
}  // namespace

DeviceWatcher::DeviceWatcher(QObject* parent) : QObject(parent) {}

bool DeviceWatcher::remembers(const std::string& nodePath) const { return m_nodes.count(nodePath) != 0; }

void DeviceWatcher::seed(const std::vector<HidNodeInfo>& nodes)
{
    m_nodes.clear();
    for (const HidNodeInfo& node : nodes)
        m_nodes[node.path] = hidInterfaceNames(node);
}

void DeviceWatcher::announceArrival(const HidNodeInfo& node)
{
    // A node announced again (an arrival seen twice) replaces what was remembered of it.
    const std::vector<HidInterfaceName> names = hidInterfaceNames(node);
    m_nodes[node.path] = names;
    qCDebug(lcPlatform).noquote() << "HID node arrived:" << QString::fromStdString(node.path) << names.size()
                                  << "collections";
    for (const HidInterfaceName& n : names)
        emit interfaceArrived(n.name, n.path);
}

void DeviceWatcher::announceRemoval(const std::string& nodePath)
{
    const auto it = m_nodes.find(nodePath);
    if (it == m_nodes.end()) {
        qCDebug(lcPlatform).noquote() << "HID node removed, never seen:" << QString::fromStdString(nodePath);
        return;
    }
    const std::vector<HidInterfaceName> names = std::move(it->second);
    m_nodes.erase(it);
    qCDebug(lcPlatform).noquote() << "HID node removed:" << QString::fromStdString(nodePath);
    for (const HidInterfaceName& n : names)
        emit interfaceRemoved(n.name, n.path);
}

ManualDeviceWatcher::ManualDeviceWatcher(QObject* parent) : DeviceWatcher(parent) {}

bool ManualDeviceWatcher::start()
{
    if (m_startFails)
        return false;
    seed(hidBackend().enumerateNodes());
    return true;
}

void setDeviceWatcher(DeviceWatcher* watcher) { installedWatcher = watcher; }

DeviceWatcher* deviceWatcherFor(QObject* parent)
{
    if (installedWatcher)
        return installedWatcher;
    return new UdevDeviceWatcher(parent);
}
