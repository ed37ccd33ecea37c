#pragma once
// The storage layer's logging category ("mousecfg.storage"): refused files and failed reads or
// writes at warning, trace lines at debug, which is off unless QT_LOGGING_RULES switches it on.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStorage)
