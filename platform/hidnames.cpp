/*
 * Builds the names announced for one hidraw node. It parses the node's report descriptor into
 * top-level collections, keeps at most kMaxListedCollections of them, and gives each one an
 * interface name plus the path hidCollectionPath makes for that collection index.
 */
#include "platform/hidnames.h"

#include "platform/hid.h"

#include <QFileInfo>
#include <algorithm>

namespace {
// The device interface class of HID collections.
const char kHidInterfaceClass[] = "{4d1e55b2-f16f-11cf-88cb-001111000030}";

// `value` as `digits` upper-case hexadecimal digits.
QString hex(unsigned value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}
}  // namespace

std::vector<HidInterfaceName> hidInterfaceNames(const HidNodeInfo& node)
{
    std::vector<HidInterfaceName> out;
    const std::vector<HidCollectionInfo> collections = parseTopLevelCollections(node.reportDescriptor);
    const size_t count = std::min(collections.size(), kMaxListedCollections);
    const QString nodeName = QFileInfo(QString::fromStdString(node.path)).fileName();
    for (size_t k = 0; k < count; ++k) {
        QString name = QStringLiteral("HID#VID_") + hex(node.vendorId, 4) + QStringLiteral("&PID_") + hex(node.productId, 4);
        if (node.composite)
            name += QStringLiteral("&MI_") + hex(static_cast<unsigned>(node.interfaceNumber) & 0xFF, 2);
        if (count > 1)
            name += QStringLiteral("&Col") + hex(static_cast<unsigned>(k + 1), 2);
        name += QLatin1Char('#') + nodeName + QLatin1Char('&') + hex(static_cast<unsigned>(k), 4) + QLatin1Char('#')
            + QLatin1String(kHidInterfaceClass);
        out.push_back({name, QString::fromStdString(hidCollectionPath(node.path, k))});
    }
    return out;
}
