#include "storage/inisyntax.h"

#include <QTextCodec>

// The line splitting and value unescaping below follow Qt 5's INI reader step by step, so that
// the screen and the one-pass reader see every value exactly as Qt's reader will: quotes, comment
// lines, backslash line continuations, hexadecimal and octal escapes (whose values are cut to 16 bits, as QChar does),
// comma-separated lists, and the text between them decoded as Latin-1 or, in a file that starts
// with a UTF-8 byte-order mark, as UTF-8 with Qt's own decoder (which drops a byte-order mark at
// the start of every piece it decodes: a second mark hidden before "@Variant(" disappears).

namespace {

enum : uchar { Space = 0x1, Special = 0x2 };

uchar charTraits(char c)
{
    switch (c) {
    case '\t':
    case ' ':
        return Space;
    case '\n':
    case '\r':
        return Space | Special;
    case '"':
    case ';':
    case '=':
    case '\\':
        return Special;
    default:
        return 0;
    }
}

} // namespace

bool readIniLine(const QByteArray& data, int& dataPos, int& lineStart, int& lineLen, int& equalsPos)
{
    const int dataLen = data.size();
    bool inQuotes = false;
    equalsPos = -1;

    lineStart = dataPos;
    while (lineStart < dataLen && (charTraits(data.at(lineStart)) & Space))
        ++lineStart;

    int i = lineStart;
    while (i < dataLen) {
        char ch = data.at(i);
        while (!(charTraits(ch) & Special)) {
            if (++i == dataLen)
                goto done;
            ch = data.at(i);
        }
        ++i;
        if (ch == '=') {
            if (!inQuotes && equalsPos == -1)
                equalsPos = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            if (i < dataLen) {
                const char c1 = data.at(i++);
                if (i < dataLen) {
                    const char c2 = data.at(i);
                    if ((c1 == '\n' && c2 == '\r') || (c1 == '\r' && c2 == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            if (i == lineStart + 1) {
                while (i < dataLen && ((ch = data.at(i)) != '\n' && ch != '\r'))
                    ++i;
                while (i < dataLen && (charTraits(data.at(i)) & Space))
                    ++i;
                lineStart = i;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        }
    }
done:
    dataPos = i;
    lineLen = i - lineStart;
    return lineLen > 0;
}

namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

void chopTrailingSpaces(QString& s, int limit)
{
    int n = s.size();
    while (n > limit && (s.at(n - 1) == QLatin1Char(' ') || s.at(n - 1) == QLatin1Char('\t')))
        --n;
    s.truncate(n);
}

} // namespace

QStringList unescapeIniValue(const QByteArray& str, int from, int to, QTextCodec* codec, bool* isListOut)
{
    static const char escapeCodes[][2] = {
        {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'},  {'t', '\t'},
        {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'},
    };
    QStringList list;
    QString cur;
    bool isList = false;
    bool inQuoted = false;
    bool curQuoted = false;
    uint32_t escapeVal = 0;
    int i = from;
    char ch = 0;
    int chopLimit = 0;

skipSpaces:
    while (i < to && ((ch = str.at(i)) == ' ' || ch == '\t'))
        ++i;
normal:
    chopLimit = cur.size();
    while (i < to) {
        switch (str.at(i)) {
        case '\\': {
            ++i;
            if (i >= to)
                goto end;
            ch = str.at(i++);
            for (const auto& code : escapeCodes) {
                if (ch == code[0]) {
                    cur += QLatin1Char(code[1]);
                    goto normal;
                }
            }
            if (ch == 'x') {
                escapeVal = 0;
                if (i >= to)
                    goto end;
                if (isHex(str.at(i)))
                    goto hexEscape;
            } else if (ch >= '0' && ch <= '7') {
                escapeVal = uint32_t(ch - '0');
                goto octEscape;
            } else if (ch == '\n' || ch == '\r') {
                if (i < to) {
                    const char ch2 = str.at(i);
                    if ((ch2 == '\n' || ch2 == '\r') && ch2 != ch)
                        ++i;
                }
            }
            chopLimit = cur.size();
            break;
        }
        case '"':
            ++i;
            curQuoted = true;
            inQuoted = !inQuoted;
            if (!inQuoted)
                goto skipSpaces;
            break;
        case ',':
            if (!inQuoted) {
                if (!curQuoted)
                    chopTrailingSpaces(cur, chopLimit);
                if (!isList) {
                    isList = true;
                    list.clear();
                }
                list.append(cur);
                cur.clear();
                curQuoted = false;
                ++i;
                goto skipSpaces;
            }
            Q_FALLTHROUGH();
        default: {
            int j = i + 1;
            while (j < to) {
                ch = str.at(j);
                if (ch == '\\' || ch == '"' || ch == ',')
                    break;
                ++j;
            }
            if (codec) {
                cur += codec->toUnicode(str.constData() + i, j - i);
            } else {
                cur += QLatin1String(str.constData() + i, j - i);
            }
            i = j;
        }
        }
    }
    if (!curQuoted)
        chopTrailingSpaces(cur, chopLimit);
    goto end;

hexEscape:
    if (i >= to) {
        cur += QChar(ushort(escapeVal & 0xFFFF));
        goto end;
    }
    ch = str.at(i);
    if (isHex(ch)) {
        escapeVal = (escapeVal << 4) + uint32_t(hexValue(ch));
        ++i;
        goto hexEscape;
    }
    cur += QChar(ushort(escapeVal & 0xFFFF));
    goto normal;

octEscape:
    if (i >= to) {
        cur += QChar(ushort(escapeVal & 0xFFFF));
        goto end;
    }
    ch = str.at(i);
    if (ch >= '0' && ch <= '7') {
        escapeVal = (escapeVal << 3) + uint32_t(ch - '0');
        ++i;
        goto octEscape;
    }
    cur += QChar(ushort(escapeVal & 0xFFFF));
    goto normal;

end:
    list.append(cur);
    if (isListOut)
        *isListOut = isList;
    if (!isList)
        return QStringList{list.last()};
    return list;
}
