#pragma once
// Screening of settings files before Qt's settings layer opens them.
//
// Qt's INI reader decodes every "@Variant(...)" and "@DateTime(...)" value of a file as soon as
// the file is opened, with Qt's binary stream; some hostile payloads make that reader abort, hang
// or allocate without bound. Files that come from outside (imported configurations and profiles,
// and the files in the program's own folders, which anyone with access to them may replace) are
// therefore screened first: the file must be a regular file of at most 4 MB, its keys spelled out
// whole must fit the room a settings file may take (SettingsKeyRoom), every value that Qt would
// decode through its binary stream must be a colour of the form the program itself writes, and a
// rectangle, size or point value must be of a length such a value has. The values are read as
// Qt's reader reads them: encoding and byte-order marks, quoting, escapes and lists. A file the
// screen passes is one the program's own reader (settingssnapshot.h) reads, and the other way
// round.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QVector>

constexpr qint64 kMaxScreenedFileSize = 4 * 1024 * 1024;

// The most room the keys of one settings file may take, each spelled out whole with its section's
// name in front, as a settings object keeps them (and the one-pass reader, settingssnapshot.h): a
// long section name over many keys takes far more than the file itself. Eight times the largest
// file.
constexpr qint64 kMaxSettingsKeyRoom = 8 * kMaxScreenedFileSize;

// The room the keys of a settings text take, added up line by line by a reader that walks the
// text's lines: twice the text (a byte above 127 of a key becomes two bytes of UTF-8), and for
// every line that holds a key the name of its section once more. Blank, comment and continuation
// lines hold no key, and neither does a line without '='. The screen and the one-pass reader both
// count with it, so that they refuse the same files.
class SettingsKeyRoom {
public:
    explicit SettingsKeyRoom(qint64 textSize) : m_bytes(2 * textSize) {}
    // A section header: the keys that follow carry this prefix (empty for the top level).
    void enterSection(const QString& prefix);
    // A line that holds a key.
    void addKey()
    {
        m_bytes += m_prefixBytes;
        ++m_keys;
    }
    qint64 bytes() const { return m_bytes; }
    qint64 keys() const { return m_keys; }
    bool fits() const { return m_bytes <= kMaxSettingsKeyRoom; }

private:
    qint64 m_bytes;
    qint64 m_prefixBytes = 0;
    qint64 m_keys = 0;
};

// True when a settings object may open the file. A missing file passes (it reads as empty);
// anything that is not a regular file (a directory, a FIFO, a device) does not.
bool screenSettingsFile(const QString& path);

// The first half of screenSettingsFile, for a reader that screens what it parses: the contents of
// the file (empty for a missing one), or false, with a warning, for anything that is not a regular
// file of at most the screened size or cannot be read. warnRefusedSettingsFile is the second
// half's warning.
bool readSettingsFileContents(const QString& path, QByteArray& contents);

// Why the screen refuses a file's contents.
enum class SettingsRefusal {
    None,
    TooLarge,     // more than kMaxScreenedFileSize bytes
    KeyRoom,      // its keys spelled out whole take more room than a settings file may (SettingsKeyRoom)
    UnsafeValue,  // a value isAcceptableSettingsValue refuses
};
// The warning that the file's contents were refused, with the reason.
void warnRefusedSettingsFile(const QString& path, SettingsRefusal why);

// The bytes of an open file from where it stands, at most kMaxScreenedFileSize + 1 of them: one
// more than the limit tells a file at the limit from a larger one, which the screen refuses. The
// buffer grows with what the file holds, so a file of a few hundred bytes takes a few hundred.
// Nothing when reading fails; the file's error() says so.
QByteArray readUpToScreenedSize(QFileDevice& file);

// A regular file (not a symbolic link) of the program's own folders that fails the screen is its
// own file damaged or replaced by someone else: it is removed, so that the file written next in its
// place is not refused in turn. Anything else is left alone.
void removeRefusedOwnFile(const QString& path);

// The same test on file contents already read, and its reason for a refusal.
bool screenSettingsData(const QByteArray& data);
SettingsRefusal screenSettingsContents(const QByteArray& data);

// One element of a value, as Qt's reader decodes it before it interprets "@" forms: true unless Qt
// would decode it through its binary stream as anything but a colour (the stream form of a
// QVariant holding a QColor whose colour model is invalid, RGB or HSV), or it is a rectangle, size
// or point form longer than any such value needs.
bool isAcceptableSettingsValue(const QString& element);

// True when no element of the value data[from, to) can start with "@" once unescaped, in either
// decoding: a "@" can only come from itself or from an escape. Such plain values (most of them)
// need not be decoded to be screened.
bool valueCannotHoldAtForm(const QByteArray& data, int from, int to);

// True when the text starts with a UTF-8 byte-order mark, which makes Qt's reader decode it as
// UTF-8.
bool startsWithUtf8Mark(const QByteArray& data);

// The values of an INI text as Qt's reader decodes them before it interprets "@" forms: one
// entry per "key=value" line, holding the value's elements (one element unless the value is a
// comma-separated list). `utf8Text` decodes the text between quotes, escapes and commas as UTF-8,
// as Qt does for a file that starts with a byte-order mark; otherwise as Latin-1. Exposed for
// tests.
QVector<QStringList> iniValueElements(const QByteArray& data, bool utf8Text);
