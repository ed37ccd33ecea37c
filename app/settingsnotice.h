#pragma once
// The notice that tells the user, once for each file, that a settings file which could not be
// read safely was moved aside (see storage/settingsrepair.h): a per-user settings file replaced by
// the default settings, or a slot's profile file written afresh. Installed once at start-up, after
// the application object exists.

#include <QString>

struct SetAsideFile;

// The notice text (translated in the context "QObject").
QString settingsSetAsideText(const SetAsideFile& file);
// From now on every file set aside (also one set aside before this call, at start-up) shows a
// message box on the GUI thread as soon as the event loop runs.
void installSettingsSetAsideNotice();
