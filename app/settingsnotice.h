#pragma once
// The notice that tells the user, for each file, that a settings file which could not be
// read safely was set aside (see storage/settingsrepair.h): a per-user settings file replaced by
// the default settings, a slot's profile file written afresh by an apply or found unusable at the
// start, a file that a write would have made too large to read (storage/settingswrite.h), or a
// macro or profile-list file that could not be read, replaced when the program wrote it; and, at
// the start, a per-user settings file that could not be used and could not be replaced. A file
// set aside leaves the record of files still to be told (storage/setasiderecord.h) only when its
// notice was answered with OK; one whose notice ended otherwise (Escape, a quit or a logout while
// it was up, a kill) is told again by the next start, so every file set aside is told at least once.
// Installed once at start-up, after the application object exists.
//
// While an apply's busy dialog is open the notices wait (HeldSetAsideNotices), so that they come
// after the dialog has closed, before what the apply itself has to say. GUI thread, except where
// said.

#include <QString>
#include <QVector>

struct SetAsideFile;

// The notice text (translated in the context "QObject"). It names the files; the box shows the
// full path of the file set aside on a line of its own below it.
QString settingsSetAsideText(const SetAsideFile& file);
// From now on every file set aside (also one set aside before this call, at start-up) shows a
// message box on the GUI thread as soon as the event loop runs. The files may be set aside on any
// thread.
void installSettingsSetAsideNotice();

// While the object lives, notices that reach the GUI thread wait instead of being shown. One at a
// time.
class HeldSetAsideNotices {
public:
    HeldSetAsideNotices();
    // Notices still waiting are shown once the event loop runs again.
    ~HeldSetAsideNotices();
    HeldSetAsideNotices(const HeldSetAsideNotices&) = delete;
    HeldSetAsideNotices& operator=(const HeldSetAsideNotices&) = delete;

    // Shows the notices that waited, oldest first, each modally; later ones wait again.
    void showWaiting();
};
