#pragma once
// The pages' logging category ("mousecfg.pages"); debug lines are off unless QT_LOGGING_RULES
// switches them on.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPages)
