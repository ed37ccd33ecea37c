#pragma once
// A write into a settings file the program keeps (Config.ini, LangConfig.ini, the profile, macro
// and profile-list files, and the files the user exports): the values are named first, then
// written through one settings object, and what the write did is read from the file itself
// afterwards. QSettings' status after a write is no answer: it says FormatError about what it
// read (a line without "=", a byte-order mark) while the write went through, and keeps that
// FormatError over an AccessError of the write itself.
//
// Every write is made on a working copy beside the file (a second hard link to it, or else a copy;
// storage/workingcopy.h): the settings object writes the copy, the copy is read back, and only a
// result that holds the write and that the program reads takes the file's path, by one rename. The
// path holds the user's file until then, whatever moment the process is killed at. A symbolic
// link is written through: the file it names is replaced. A write of a file in the program's own
// folders first removes what a cut-short write of the same file left there (removeWorkingLeftovers).
//
// The program never leaves a file it would itself refuse (screenSettingsFile: past 4 MB, or keys
// that take more room than a settings file may). When a write's result would be refused it is not
// used: the program's own keys are written anew on another working copy (the write's values, and
// those of the file's other keys that the caller names as the program's own (keepOwnKeys), on a
// copy of a starting file when one is given (startAnewFrom: the shipped Config.ini for the
// per-user one); should even that be refused, the write's values alone). The user's file, as it
// was, is then kept aside under a second name that says it was refused, and the new file takes the
// path (replaceKeepingAside, settingsrepair.h); the file set aside is reported
// (SetAsideFile::GrownPastLimit). When nothing can be written anew, or the new file cannot take the
// path, the user's file stays as it is, nothing is set aside, and the write fails.
//
// A file that started with a UTF-8 byte-order mark keeps it: Qt's settings object writes such a
// file in UTF-8 but leaves the mark out, and the next reading would take its text for Latin-1.
//
// The file must pass the screen before the write; the caller sees to that (it refuses a file that
// does not), or asks the write to: setAsideIfRefused (a refused regular file, a link followed) or
// replaceIfRefused (whatever cannot be written in place, never followed). Writes through this
// class, and the replacements of settingsrepair.h, are made one at a time in the process, whatever
// their thread (settingsWriteMutex). The steps of a write are announced to a file-step observer
// (storage/filesteps.h).

#include "storage/settingsrepair.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <mutex>

class WorkingCopy;

class SettingsWrite {
public:
    explicit SettingsWrite(const QString& path);

    // As QSettings: the keys set meanwhile lie in the group (one level).
    void beginGroup(const QString& group);
    void endGroup();
    void setValue(const QString& key, const QVariant& value);
    // Removes the top-level group's keys before any value is set.
    void removeGroup(const QString& group);

    // The file's other keys that are the program's own, kept when the file is written anew.
    void keepOwnKeys(std::function<bool(const QString& key)> isOwnKey);
    // A file written anew starts as a copy of this one (when it exists and passes the screen).
    void startAnewFrom(const QString& path);
    // A file that fails the screen before the write is not read: the write is made on an empty
    // file, and the refused file is set aside as it was and reported as `kind` when the write
    // takes its place. (Without this the caller sees to the screen.)
    void setAsideIfRefused(SetAsideFile::Kind kind);
    // Whatever stands at the path and cannot be written in place (isRefusedProfileFile: a symbolic
    // link, dangling or not, a directory, a FIFO or a device, a file that fails the screen) is never
    // opened nor followed: the values are written on a new file beside the path (on a copy of the
    // starting file, when one is given), and once that holds them, what stood there is kept aside
    // and the new file takes the path (replaceKeepingAside). The file kept aside is reported as
    // `kind`, or, with `unreported`, described there for the caller to report (reportSetAside):
    // the slot and the slot's name the caller put there beforehand are kept, so that the file is
    // recorded as it will be told. A new file that cannot be made leaves the path as it was, and
    // the write fails.
    void replaceIfRefused(SetAsideFile::Kind kind, SetAsideFile* unreported = nullptr);

    // Writes the values. True when the file holds every one of them afterwards; false when the
    // file could not be written, or what was written could not take its place (it keeps what it
    // held, and nothing is set aside).
    bool commit();

private:
    struct Value {
        QString key;
        QVariant value;
    };
    enum class Outcome { Held, NotHeld, Refused };
    // Writes the values (after `kept`) into `file` and reads it back. With `ownKeys` (the write on
    // the working copy of the file) the steps are announced, and a result that would be refused
    // gives the program's own keys of the file there.
    Outcome writeOnce(const QString& file, const QVector<Value>& kept, QVector<Value>* ownKeys);
    Outcome outcome(const QString& file) const;
    // The program's keys written anew on `anew`; true when they are held in a file the program reads.
    bool writeAnew(WorkingCopy& anew, const QVector<Value>& ownKeys);
    // The write made on the file at the path (or the file a link names), with the lock held. Fills
    // in `aside` when the file was kept aside.
    bool writeInPlace(SetAsideFile& aside);
    // The write made on a new file that replaces what stands at the path, with the lock held.
    bool writeReplacement(SetAsideFile& aside);

    QString m_path;
    QString m_group;
    QStringList m_removedGroups;
    QVector<Value> m_values;
    std::function<bool(const QString&)> m_isOwnKey;
    QString m_startFrom;
    bool m_setAsideRefused = false;
    bool m_replaceRefused = false;
    SetAsideFile::Kind m_refusedKind = SetAsideFile::SettingsFile;
    SetAsideFile* m_unreported = nullptr;
};

// The lock every write through SettingsWrite, and every replacement of a refused file
// (settingsrepair.h), holds from its first look at the file to its last rename.
std::mutex& settingsWriteMutex();

// True when a value read back from a settings file is the value that was written: a colour the
// same colour, anything else the same text.
bool settingsValueHolds(const QVariant& held, const QVariant& written);
