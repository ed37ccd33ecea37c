/*
 * Defines the platform layer's logging category, with info messages and above enabled by default.
 */
#include "platform/platformlog.h"

Q_LOGGING_CATEGORY(lcPlatform, "mousecfg.platform", QtInfoMsg)
