#pragma once
// The syntax of INI settings files, shared by the settings-file screen (filescreen.h) and the
// one-pass settings reader (settingssnapshot.h): how a text is cut into logical lines, how a
// section header and a key are named, and how a value is decoded into its elements. A text reads
// here exactly as a QSettings object in INI format reads it, so that what the screen passes and
// what the reader gives are what a settings object will see.
//
// Everything works on byte ranges of one QByteArray, never reads outside them, and takes time in
// proportion to the bytes it is given.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextCodec;

// One logical line of a text: the bytes [start, end) and the first '=' outside quotes in them
// (-1 without one).
struct IniLine {
    int start = 0;
    int end = 0;
    int equals = -1;
};

// Cuts a text into logical lines, one after the other. Blanks (space, tab, CR, LF) and comment
// lines (a first byte ';') before a line are skipped. A line ends at the first CR or LF outside
// double quotes, or at an unquoted ';' (the rest of that physical line is then a comment); a
// backslash makes the next byte ordinary, and one before CR LF or LF CR takes both.
class IniLineSplitter {
public:
    // The text must outlive the splitter. Lines are looked for from `from` on.
    IniLineSplitter(const QByteArray& text, int from);
    // The next line, never empty; false when no bytes are left.
    bool next(IniLine& line);

private:
    void skipToLineStart();
    // Where the bytes after the backslash at `at` end.
    int afterEscape(int at) const;

    const char* m_text;
    int m_size;
    int m_pos;
};

// True when the line opens a section: its first byte is '['.
bool isIniSectionHeader(const QByteArray& text, const IniLine& line);

// The prefix that the keys of the section opened by a header line carry: empty for the top level
// ("general" in any letter case), the name as written after the "%" for "%general" in any letter
// case, otherwise the name decoded as a key (appendIniKey); the last two followed by "/". The name
// is the text between the '[' and the first ']' of the line (or the line's end) without the ASCII
// white space around it.
QString iniSectionPrefix(const QByteArray& text, const IniLine& line);

// The end of a "key=value" line's key: the bytes before its '=' without the spaces and tabs
// right before it.
int iniKeyEnd(const QByteArray& text, const IniLine& line);

// Appends the key text[from, to) as QSettings names it: every byte Latin-1, "\" as "/", "%XX"
// and "%UXXXX" as the UTF-16 unit of that hexadecimal number (taken modulo 2^16; a NUL byte
// among the X ends the number).
void appendIniKey(const QByteArray& text, int from, int to, QString& key);

// The elements of the value text[from, to): quotes, escapes and the commas of a list resolved,
// the plain runs between them decoded by `utf8` (a UTF-8 codec, for a file that starts with a
// byte-order mark) or as Latin-1 without one. `isList`, when given, says whether the value was a
// list (an unquoted comma) rather than one text; a value that is no list has one element.
QStringList unescapeIniValue(const QByteArray& text, int from, int to, QTextCodec* utf8, bool* isList);
