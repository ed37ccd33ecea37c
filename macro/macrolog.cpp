/*
 * Defines the macro logging category; info and higher print by default.
 */
#include "macro/macrolog.h"

Q_LOGGING_CATEGORY(lcMacro, "mousecfg.macro", QtInfoMsg)
