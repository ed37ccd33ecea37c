#pragma once
// The syntax of INI settings files as Qt 5's reader splits and unescapes them, shared by the
// settings-file screen (filescreen.h) and the one-pass settings reader (settingssnapshot.h).

#include <QByteArray>
#include <QStringList>

class QTextCodec;

// The next logical line of `data` from `dataPos` on (comment lines skipped, backslash line
// continuations and quoted newlines kept): its start and length, and the position of the first
// '=' outside quotes (-1 without one). False when no line is left.
bool readIniLine(const QByteArray& data, int& dataPos, int& lineStart, int& lineLen, int& equalsPos);

// The elements of the value from..to of `str`: quotes, escapes and comma-separated lists resolved,
// text runs decoded by `codec` (Latin-1 without one). `isList`, when given, says whether the value
// was a list (a comma outside quotes) rather than one text.
QStringList unescapeIniValue(const QByteArray& str, int from, int to, QTextCodec* codec, bool* isList);
