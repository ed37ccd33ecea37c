/*
 * Defines lcStorage, with info and higher messages shown by default.
 */
#include "storage/storagelog.h"

Q_LOGGING_CATEGORY(lcStorage, "mousecfg.storage", QtInfoMsg)
