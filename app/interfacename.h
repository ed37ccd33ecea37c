#pragma once
// What a device interface name says of the interface: a mouse collection ("col01"), a control
// collection ("col04") or anything else, with the vendor and product id it names. The name is
// searched, in any letter case and anywhere in it, for these patterns, the first match winning:
//
//   HID#VID_vvvv&PID_pppp&col01          mouse collection
//   HID#VID_vvvv&PID_pppp&col04          control collection
//   HID#VID_vvvv&PID_pppp&MI_00&col01    mouse collection (the cable: interface 0 of its device)
//   HID#VID_vvvv&PID_pppp&MI_00&col04    control collection
//
// vvvv and pppp are read as hexadecimal (text that is not gives 0). A name that matches none is
// of kind Other with both ids 0, which no model carries.

#include <QString>
#include <cstdint>

enum class InterfaceKind { MouseCollection, ControlCollection, Other };

struct InterfaceName {
    InterfaceKind kind = InterfaceKind::Other;
    uint32_t vendorId = 0;
    uint32_t productId = 0;
};

InterfaceName classifyInterfaceName(const QString& name);
