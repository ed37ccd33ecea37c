/*
 * Defines lcPages; because of QtInfoMsg, its debug messages are off by default.
 */
#include "pages/pageslog.h"

Q_LOGGING_CATEGORY(lcPages, "mousecfg.pages", QtInfoMsg)
