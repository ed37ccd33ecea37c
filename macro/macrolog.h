#pragma once
// The macro editor's logging category ("mousecfg.macro"); debug lines are off unless
// QT_LOGGING_RULES switches them on.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMacro)
