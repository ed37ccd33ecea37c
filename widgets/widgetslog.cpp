/*
 * Defines the widgets log category; debug messages are off by default.
 */
#include "widgets/widgetslog.h"

Q_LOGGING_CATEGORY(lcWidgets, "mousecfg.widgets", QtInfoMsg)
