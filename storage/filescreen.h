#pragma once
// Screening of settings files before Qt's settings layer opens them.
//
// Qt's INI reader decodes every "@Variant(...)" and "@DateTime(...)" value of a file as soon as
// the file is opened, with Qt's binary stream; some hostile payloads make that reader abort, hang
// or allocate without bound. Files that come from outside (imported configurations and profiles,
// and the files in the program's own folders, which anyone with access to them may replace) are
// therefore screened first: the file must be a regular file of at most 4 MB, every value that
// Qt would decode through its binary stream must be a colour of the form the program itself
// writes, and a rectangle, size or point value must be of a length such a value has. The values
// are read as Qt's reader reads them: encoding and byte-order marks, quoting, escapes and lists.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QVector>

constexpr qint64 kMaxScreenedFileSize = 4 * 1024 * 1024;

// True when a settings object may open the file. A missing file passes (it reads as empty);
// anything that is not a regular file (a directory, a FIFO, a device) does not.
bool screenSettingsFile(const QString& path);

// The first half of screenSettingsFile, for a reader that screens what it parses: the contents of
// the file (empty for a missing one), or false, with a warning, for anything that is not a regular
// file of at most the screened size or cannot be read. warnUnsafeSettingsFile is the second half's
// warning.
bool readSettingsFileContents(const QString& path, QByteArray& contents);
void warnUnsafeSettingsFile(const QString& path);

// The bytes of an open file from where it stands, at most kMaxScreenedFileSize + 1 of them: one
// more than the limit tells a file at the limit from a larger one, which the screen refuses. The
// buffer grows with what the file holds, so a file of a few hundred bytes takes a few hundred.
// Nothing when reading fails; the file's error() says so.
QByteArray readUpToScreenedSize(QFileDevice& file);

// A regular file (not a symbolic link) of the program's own folders that fails the screen is its
// own file damaged or replaced by someone else: it is removed, so that the file written next in its
// place is not refused in turn. Anything else is left alone.
void removeRefusedOwnFile(const QString& path);

// The same test on file contents already read.
bool screenSettingsData(const QByteArray& data);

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
