#pragma once
// The platform layer's logging category ("mousecfg.platform"); debug lines are off unless
// QT_LOGGING_RULES switches them on.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
