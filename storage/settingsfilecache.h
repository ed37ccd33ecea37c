#pragma once
// Small settings files asked for one value at a time, many times in a run (the per-user
// Config.ini and LangConfig.ini, the product description). Every question still reads the file,
// so a change on disk shows at once, but the contents are screened and parsed only when they
// differ from the contents parsed before.

#include "storage/settingssnapshot.h"

#include <QString>

// The file's settings as a settings object presents them, in `settings`. False (and `settings`
// left as it was) when the file cannot be read or fails the screen, as screenSettingsFile gives;
// a missing file reads as empty and passes. Safe to call from any thread.
bool readSettingsFileCached(const QString& path, SettingsSnapshot& settings);
