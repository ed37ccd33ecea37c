#pragma once
// The device layer's logging category ("mousecfg.device"); debug lines are off unless
// QT_LOGGING_RULES switches them on.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDevice)
