/*
 * Defines the device logging category, with info and above on by default.
 */
#include "device/devicelog.h"

Q_LOGGING_CATEGORY(lcDevice, "mousecfg.device", QtInfoMsg)
