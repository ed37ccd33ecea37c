#include "app/settingsnotice.h"

#include "app/applog.h"
#include "platform/callmailbox.h"
#include "storage/setasiderecord.h"
#include "storage/settingsrepair.h"
#include "widgets/pathnotice.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

// GUI thread only: set and cleared by HeldSetAsideNotices, looked at by the queued notices.
bool g_holding = false;
QVector<SetAsideFile> g_held;
// Made on the GUI thread by the installation, before any thread can report; the application
// object owns it.
QPointer<CallMailbox> g_toGui;

// The text names the file by its name; where it lies now (set aside, or where it was when it
// could not be replaced) follows on a line of its own.
void showNotice(const SetAsideFile& file)
{
    const QString where = file.setAsidePath.isEmpty() ? file.path : file.setAsidePath;
    const int answer = showPathNotice(nullptr, settingsSetAsideText(file), {QDir::toNativeSeparators(where)}, lcApp);
    // Told only once the user has answered OK. A box that ended any other way (Escape, the
    // window's close, a quit or a logout while it was up) or a process killed while it was open
    // leaves the file in the record, and the next start tells it again.
    if (answer == QDialog::Accepted)
        unrecordSetAside(file, false);
}

void showOrHold(const SetAsideFile& file)
{
    if (g_holding)
        g_held.append(file);
    else
        showNotice(file);
}

// On the GUI thread as soon as its event loop runs. The copy of `file` may be made on a worker
// (the apply's save): the mailbox orders it before the GUI thread reads it.
void post(const SetAsideFile& file)
{
    if (g_toGui)
        g_toGui->post([file] { showOrHold(file); });
}

} // namespace

QString settingsSetAsideText(const SetAsideFile& file)
{
    const QString name = QFileInfo(file.path).fileName();
    const QString aside = QFileInfo(file.setAsidePath).fileName();
    switch (file.kind) {
    case SetAsideFile::ProfileFile:
        // An apply: the window's own profile was written in the file's place.
        return QObject::tr("The profile file %1 could not be used and was moved to %2. The profile "
                           "has been saved again in its place.")
            .arg(name, aside);
    case SetAsideFile::SlotFileAtStart:
        // The start: the slot shows the defaults, and its file holds them only when written.
        if (file.setAsidePath.isEmpty() || !file.written)
            return QObject::tr("The profile file %1 could not be used. The profile %2 shows the default "
                               "settings.")
                .arg(name, file.slotName);
        if (file.slot == 0)
            return QObject::tr("The profile file %1 could not be used and was moved to %2. The profile %3 "
                               "now has the default settings. The DPI stages and button functions, "
                               "which all profiles share, are the defaults too.")
                .arg(name, aside, file.slotName);
        return QObject::tr("The profile file %1 could not be used and was moved to %2. The profile %3 "
                           "now has the default settings.")
            .arg(name, aside, file.slotName);
    case SetAsideFile::GrownPastLimit:
        return QObject::tr("Saving into the file %1 would have made it larger than the program can read, "
                           "so the file as it was has been moved to %2. The program's settings were "
                           "saved in its place, without the other entries the file held.")
            .arg(name, aside);
    case SetAsideFile::MacroFile:
        // Written by the macro editor (SAVE, the recorder's STOP, the gun set).
        return QObject::tr("The macro file %1 could not be read and was moved to %2. The macro as the "
                           "editor shows it has been saved in its place.")
            .arg(name, aside);
    case SetAsideFile::ProfileListFile:
        return QObject::tr("The file %1 that holds the list of profiles could not be read and was moved "
                           "to %2. The list of profiles as the window shows it has been saved in its "
                           "place.")
            .arg(name, aside);
    case SetAsideFile::SettingsFileNotReplaced:
        return QObject::tr("The settings file %1 could not be used and could not be replaced. The window shows "
                           "the default settings; the file was left as it is.")
            .arg(name);
    case SetAsideFile::SettingsFile:
        break;
    }
    return QObject::tr("The settings file %1 could not be read safely and has been replaced by the "
                       "default settings. The old file was moved to %2; your profile and macro "
                       "files are unchanged.")
        .arg(name, aside);
}

void installSettingsSetAsideNotice()
{
    if (!g_toGui)
        g_toGui = new CallMailbox(QCoreApplication::instance());
    // Reported on the thread that set the file aside (the apply worker saves too).
    setSetAsideHandler(post);
}

HeldSetAsideNotices::HeldSetAsideNotices()
{
    Q_ASSERT(!g_holding);
    g_holding = true;
}

HeldSetAsideNotices::~HeldSetAsideNotices()
{
    g_holding = false;
    QVector<SetAsideFile> waiting;
    waiting.swap(g_held);
    for (const SetAsideFile& file : waiting)
        post(file);
}

void HeldSetAsideNotices::showWaiting()
{
    QVector<SetAsideFile> waiting;
    waiting.swap(g_held);
    for (const SetAsideFile& file : waiting)
        showNotice(file);
}
