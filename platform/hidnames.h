#pragma once
// The names under which a hidraw node's collections are announced when the node arrives or goes:
// one per top-level collection of its report descriptor, in descriptor order, each a device
// interface name as the other desktop system writes them and the path our HID layer opens
// ("<node>&colKK", as hidEnumerate lists it).
//
//   HID#VID_248A&PID_FA02&Col04#hidraw0&0003#{4d1e55b2-f16f-11cf-88cb-001111000030}
//   HID#VID_248A&PID_FB01&MI_00&Col01#hidraw1&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}
//
// "&MI_nn" (the USB interface number) only for a node of a composite USB device, "&ColNN" (the
// 1-based collection number, two hexadecimal digits) only when the node has more than one
// top-level collection; after the second '#' an instance part made from the node's name. A node
// whose descriptor has no top-level collection gets no name at all.

#include "platform/hidbackend.h"

#include <QString>
#include <vector>

struct HidInterfaceName {
    QString name;  // the interface name, without any "\\?\" prefix
    QString path;  // the interface path hidOpenPath opens
};

std::vector<HidInterfaceName> hidInterfaceNames(const HidNodeInfo& node);
