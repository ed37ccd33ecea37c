#pragma once
// Repair of the per-user settings files (Config.ini, LangConfig.ini) when they fail the
// settings-file screen.
//
// A per-user settings file that fails the screen is never opened: its keys read as their
// defaults, and every write to it would be lost without a word. Such a file is moved aside under a
// name that says so ("Config.ini.refused-<date>-<time>" beside it), and the shipped file of the
// same name is copied in its place (when there is none, or it fails the screen too, the file stays
// missing, which reads as defaults and is created by the next write). The user's slot profiles,
// macros and every other file are left as they are. The check runs at start-up
// (seedUserConfigDir) and before every write to one of the files; it may run on any thread.

#include <QString>

#include <functional>

struct SetAsideFile {
    QString path;          // the per-user settings file
    QString setAsidePath;  // where the refused file lies now
};

// Makes the per-user settings file at `path` usable: nothing when it passes the screen, otherwise
// it is set aside and reseeded as described above. True when a settings object may now open it.
bool repairUserSettingsFile(const QString& path);
// The start-up check of Config.ini and LangConfig.ini.
void repairUserSettingsFiles();

// Every file set aside is reported once: to the handler, on the thread that set it aside; files
// set aside before a handler exists wait and are reported when it is set. An empty handler keeps
// later reports waiting.
using SetAsideHandler = std::function<void(const SetAsideFile&)>;
void setSetAsideHandler(SetAsideHandler handler);
