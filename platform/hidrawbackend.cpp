#include "platform/hidrawbackend.h"

#include <QDebug>
#include <QFile>
#include <QString>
#include <hidapi/hidapi.h>
#include <cerrno>
#include <cstring>
#include <set>
#include <unistd.h>

const char* HidrawBackend::rulesFileName() { return "60-mousecfg.rules"; }

int HidrawBackend::init() { return hid_init(); }

void HidrawBackend::exit() { hid_exit(); }

std::vector<HidNodeInfo> HidrawBackend::enumerateNodes()
{
    std::vector<HidNodeInfo> nodes;
    std::set<std::string> seen;
    hid_device_info* list = hid_enumerate(0, 0);
    for (hid_device_info* it = list; it; it = it->next) {
        if (!it->path || !seen.insert(it->path).second)
            continue;  // hidapi lists every usage pair of a node under the same path
        HidNodeInfo node;
        node.path = it->path;
        node.vendorId = it->vendor_id;
        node.productId = it->product_id;
        node.releaseNumber = it->release_number;
        const std::string base = node.path.substr(node.path.rfind('/') + 1);
        QFile f(QStringLiteral("/sys/class/hidraw/%1/device/report_descriptor").arg(QString::fromStdString(base)));
        if (f.open(QIODevice::ReadOnly))
            node.reportDescriptor = f.readAll();
        if (node.reportDescriptor.isEmpty())
            qDebug() << "No report descriptor for HID node" << QString::fromStdString(node.path);
        nodes.push_back(std::move(node));
    }
    hid_free_enumeration(list);
    return nodes;
}

int HidrawBackend::open(const std::string& nodePath)
{
    hid_device* dev = hid_open_path(nodePath.c_str());
    if (!dev) {
        const QString path = QString::fromStdString(nodePath);
        if (::access(nodePath.c_str(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM)) {
            qWarning().noquote() << "Cannot open HID node" << path
                                 << "(permission denied): install the udev rule" << rulesFileName()
                                 << "from the packaging directory and plug the device in again";
        } else {
            qWarning().noquote() << "Cannot open HID node" << path << ":" << QString::fromLocal8Bit(std::strerror(errno));
        }
        return -1;
    }
    std::lock_guard<std::mutex> g(m_mutex);
    const int handle = m_nextHandle++;
    m_devices[handle] = dev;
    return handle;
}

hid_device* HidrawBackend::device(int handle)
{
    std::lock_guard<std::mutex> g(m_mutex);
    auto it = m_devices.find(handle);
    return it == m_devices.end() ? nullptr : it->second;
}

int HidrawBackend::write(int handle, const uint8_t* data, size_t length)
{
    hid_device* dev = device(handle);
    return dev ? hid_write(dev, data, length) : -1;
}

int HidrawBackend::readTimeout(int handle, uint8_t* data, size_t length, int timeoutMs)
{
    hid_device* dev = device(handle);
    return dev ? hid_read_timeout(dev, data, length, timeoutMs) : -1;
}

void HidrawBackend::close(int handle)
{
    hid_device* dev = nullptr;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        auto it = m_devices.find(handle);
        if (it == m_devices.end())
            return;
        dev = it->second;
        m_devices.erase(it);
    }
    hid_close(dev);
}
