/*
 * Defines the app layer's logging category, whose debug messages are off unless enabled.
 */
#include "app/applog.h"

Q_LOGGING_CATEGORY(lcApp, "mousecfg.app", QtInfoMsg)
