#pragma once
// The logging category of the emulated mouse ("mousecfg.emulator"):
// failures at warning, trace lines at debug, which is off unless QT_LOGGING_RULES switches it on
// (for example QT_LOGGING_RULES="mousecfg.*.debug=true").

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEmulator)
