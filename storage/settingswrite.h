#pragma once
// A write into a settings file the program keeps (Config.ini, LangConfig.ini, the profile, macro
// and profile-list files, and the files the user exports): the values are named first, then
// written through one settings object, and what the write did is read from the file itself
// afterwards. QSettings' status after a write is no answer: it says FormatError about what it
// read (a line without "=", a byte-order mark) while the write went through, and keeps that
// FormatError over an AccessError of the write itself.
//
// The program never leaves a file it would itself refuse (screenSettingsFile: past 4 MB, or keys
// that take more room than a settings file may). When a write's result would be refused, the file,
// the write in it, is moved aside and reported (SetAsideFile::GrownPastLimit), and the program's
// own keys are written alone in its place: the write's values, and those of the file's other keys
// that the caller names as the program's own (keepOwnKeys), on a copy of a starting file when one
// is given (startAnewFrom: the shipped Config.ini for the per-user one). Should even that be
// refused, the write's values are written alone.
//
// A file that started with a UTF-8 byte-order mark keeps it: Qt's settings object writes such a
// file in UTF-8 but leaves the mark out, and the next reading would take its text for Latin-1.
//
// The file must pass the screen before the write; the caller sees to that (it sets aside or
// refuses a file that does not). Writes through this class are made one at a time in the process,
// whatever their thread.

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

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

    // Writes the values. True when the file holds every one of them afterwards; false when the
    // file could not be written (it keeps what it held) or could not be moved aside.
    bool commit();

private:
    struct Value {
        QString key;
        QVariant value;
    };
    enum class Outcome { Held, NotHeld, Refused };
    Outcome writeOnce(const QVector<Value>& kept, QVector<Value>* ownKeys);
    Outcome outcome() const;

    QString m_path;
    QString m_group;
    QStringList m_removedGroups;
    QVector<Value> m_values;
    std::function<bool(const QString&)> m_isOwnKey;
    QString m_startFrom;
};

// True when a value read back from a settings file is the value that was written: a colour the
// same colour, anything else the same text.
bool settingsValueHolds(const QVariant& held, const QVariant& written);
