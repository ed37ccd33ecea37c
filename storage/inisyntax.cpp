#include "storage/inisyntax.h"

#include <QTextCodec>

#include <cstring>

namespace {

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// Space or tab: what a value and a key lose around them.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// ASCII white space, as a section name and the number of a key's "%" escape may carry it.
bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of a hexadecimal digit, or -1.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of an octal digit, or -1.
int octalDigit(char c)
{
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// The bytes a line's end, its quoting or its '=' can depend on; all others are plain text.
bool shapesLine(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

} // namespace

// ---- Logical lines ----

IniLineSplitter::IniLineSplitter(const QByteArray& text, int from)
    : m_text(text.constData()), m_size(text.size()), m_pos(qBound(0, from, text.size()))
{
}

void IniLineSplitter::skipToLineStart()
{
    while (m_pos < m_size) {
        const char c = m_text[m_pos];
        if (isBlank(c) || isLineBreak(c)) {
            ++m_pos;
        } else if (c == ';') {
            while (m_pos < m_size && !isLineBreak(m_text[m_pos]))
                ++m_pos;
        } else {
            return;
        }
    }
}

int IniLineSplitter::afterEscape(int at) const
{
    const int escaped = at + 1;
    if (escaped >= m_size)
        return m_size;
    const char c = m_text[escaped];
    const int next = escaped + 1;
    if (isLineBreak(c) && next < m_size && isLineBreak(m_text[next]) && m_text[next] != c)
        return next + 1;  // a continuation over CR LF or LF CR
    return next;
}

bool IniLineSplitter::next(IniLine& line)
{
    skipToLineStart();
    if (m_pos >= m_size)
        return false;

    enum class State { Plain, Quoted };
    State state = State::Plain;
    line.start = m_pos;
    line.equals = -1;
    while (m_pos < m_size) {
        if (!shapesLine(m_text[m_pos])) {
            ++m_pos;
            continue;
        }
        switch (m_text[m_pos]) {
        case '\\':
            m_pos = afterEscape(m_pos);
            continue;
        case '"':
            state = state == State::Plain ? State::Quoted : State::Plain;
            break;
        case '=':
            if (state == State::Plain && line.equals < 0)
                line.equals = m_pos;
            break;
        case '\n':
        case '\r':
        case ';':
            if (state == State::Plain) {
                line.end = m_pos;
                return true;
            }
            break;
        default:
            break;
        }
        ++m_pos;
    }
    line.end = m_pos;
    return true;
}

// ---- Sections and keys ----

namespace {

// The number in the bytes [from, to) after a key's "%": white space around it, a sign, a "0x"
// prefix when a hexadecimal digit follows, at least one hexadecimal digit. False for anything else.
bool percentNumber(const char* from, const char* to, long* number)
{
    while (from < to && isAsciiSpace(*from))
        ++from;
    bool negative = false;
    if (from < to && (*from == '+' || *from == '-')) {
        negative = *from == '-';
        ++from;
    }
    if (to - from > 2 && from[0] == '0' && (from[1] == 'x' || from[1] == 'X') && hexDigit(from[2]) >= 0)
        from += 2;
    long value = 0;
    const char* const digits = from;
    for (; from < to && hexDigit(*from) >= 0; ++from)
        value = value * 16 + hexDigit(*from);
    if (from == digits)
        return false;
    while (from < to && isAsciiSpace(*from))
        ++from;
    if (from != to)
        return false;
    *number = negative ? -value : value;
    return true;
}

// The "%" escape of a key at `at`: two bytes of number after "%", or four after "%U". The number
// is the text of those bytes up to a NUL byte among them; the bytes after the NUL still belong to
// the escape. Gives the escape's UTF-16 unit and its length in bytes, or false when the bytes make
// no escape and the "%" stands for itself.
bool percentEscape(const char* at, const char* end, ushort* unit, int* length)
{
    const bool wide = end - at > 1 && at[1] == 'U';
    const char* const digits = at + (wide ? 2 : 1);
    const int width = wide ? 4 : 2;
    if (end - digits < width)
        return false;
    const void* const nul = std::memchr(digits, '\0', size_t(width));
    const char* const numberEnd = nul ? static_cast<const char*>(nul) : digits + width;
    long number = 0;
    if (!percentNumber(digits, numberEnd, &number))
        return false;
    *unit = ushort(static_cast<unsigned long>(number) & 0xFFFFu);
    *length = int(digits + width - at);
    return true;
}

bool equalsIgnoringAsciiCase(const char* text, int size, const char* word)
{
    const int length = int(std::strlen(word));
    if (size != length)
        return false;
    for (int i = 0; i < size; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

} // namespace

bool isIniSectionHeader(const QByteArray& text, const IniLine& line)
{
    return line.start < line.end && text.at(line.start) == '[';
}

QString iniSectionPrefix(const QByteArray& text, const IniLine& line)
{
    const char* const data = text.constData();
    int from = line.start + 1;
    int to = line.end;
    if (from < to) {
        const void* close = std::memchr(data + from, ']', size_t(to - from));
        if (close)
            to = int(static_cast<const char*>(close) - data);
    }
    while (from < to && isAsciiSpace(data[from]))
        ++from;
    while (to > from && isAsciiSpace(data[to - 1]))
        --to;

    const int size = qMax(0, to - from);
    if (equalsIgnoringAsciiCase(data + from, size, "general"))
        return QString();
    QString prefix;
    prefix.reserve(size + 1);
    if (equalsIgnoringAsciiCase(data + from, size, "%general"))
        prefix += QLatin1String(data + from + 1, size - 1);
    else
        appendIniKey(text, from, to, prefix);
    prefix += QLatin1Char('/');
    return prefix;
}

int iniKeyEnd(const QByteArray& text, const IniLine& line)
{
    int end = line.equals < 0 ? line.end : line.equals;
    while (end > line.start && isBlank(text.at(end - 1)))
        --end;
    return end;
}

void appendIniKey(const QByteArray& text, int from, int to, QString& key)
{
    const char* const data = text.constData();
    const char* const end = data + to;
    key.reserve(key.size() + (to - from));
    const char* plain = data + from;  // the start of the bytes not yet appended, all plain
    for (const char* at = plain; at < end;) {
        if (*at != '\\' && *at != '%') {
            ++at;
            continue;
        }
        key += QLatin1String(plain, int(at - plain));
        ushort unit = 0;
        int length = 0;
        if (*at == '\\') {
            key += QLatin1Char('/');
            ++at;
        } else if (percentEscape(at, end, &unit, &length)) {
            key += QChar(unit);
            at += length;
        } else {
            key += QLatin1Char('%');
            ++at;
        }
        plain = at;
    }
    key += QLatin1String(plain, int(end - plain));
}

// ---- Values ----

namespace {

// Reads one value into its elements. A value is a sequence of plain runs, escapes and quotes;
// unquoted commas split it into the elements of a list.
class ValueDecoder {
public:
    ValueDecoder(const QByteArray& text, int from, int to, QTextCodec* utf8)
        : m_text(text.constData()), m_pos(from), m_end(to), m_utf8(utf8)
    {
    }

    QStringList decode(bool* isList)
    {
        skipBlanks();
        while (m_pos < m_end) {
            const char c = m_text[m_pos];
            if (c == '\\') {
                readEscape();
            } else if (c == '"') {
                readQuote();
            } else if (c == ',' && !m_inQuotes) {
                ++m_pos;
                endElement();
                m_isList = true;
                skipBlanks();
            } else {
                readRun();
            }
        }
        endElement();
        if (isList)
            *isList = m_isList;
        return m_elements;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_end && isBlank(m_text[m_pos]))
            ++m_pos;
    }

    // A quote opens or closes quoting; blanks after a closing quote are skipped. An element
    // with a quote in it keeps its trailing blanks.
    void readQuote()
    {
        ++m_pos;
        m_elementQuoted = true;
        m_inQuotes = !m_inQuotes;
        if (!m_inQuotes)
            skipBlanks();
    }

    // Text up to the next backslash, quote or comma; its first byte belongs to it whatever it is
    // (a comma inside quotes starts a run).
    void readRun()
    {
        const int start = m_pos++;
        while (m_pos < m_end) {
            const char c = m_text[m_pos];
            if (c == '\\' || c == '"' || c == ',')
                break;
            ++m_pos;
        }
        if (m_utf8)
            m_element += m_utf8->toUnicode(m_text + start, m_pos - start);
        else
            m_element += QLatin1String(m_text + start, m_pos - start);
    }

    // A backslash and what it escapes. Whatever it gives, the blanks before it stay.
    void readEscape()
    {
        ++m_pos;
        if (m_pos < m_end) {
            const char c = m_text[m_pos++];
            switch (c) {
            case 'a': m_element += QLatin1Char('\a'); break;
            case 'b': m_element += QLatin1Char('\b'); break;
            case 'f': m_element += QLatin1Char('\f'); break;
            case 'n': m_element += QLatin1Char('\n'); break;
            case 'r': m_element += QLatin1Char('\r'); break;
            case 't': m_element += QLatin1Char('\t'); break;
            case 'v': m_element += QLatin1Char('\v'); break;
            case '"':
            case '?':
            case '\'':
            case '\\':
                m_element += QLatin1Char(c);
                break;
            case 'x':
                readNumber(hexDigit, 4);
                break;
            case '\n':
            case '\r':
                // A line continuation: the other break of a CR LF or LF CR pair goes with it.
                if (m_pos < m_end && isLineBreak(m_text[m_pos]) && m_text[m_pos] != c)
                    ++m_pos;
                break;
            default:
                if (octalDigit(c) >= 0) {
                    --m_pos;
                    readNumber(octalDigit, 3);
                }
                // Any other escaped byte gives nothing.
                break;
            }
        }
        m_keepBlanksBefore = m_element.size();
    }

    // The digits from here on as one UTF-16 unit, modulo 2^16; nothing without a digit.
    void readNumber(int (*digit)(char), int bitsPerDigit)
    {
        const int start = m_pos;
        quint32 value = 0;
        for (int d; m_pos < m_end && (d = digit(m_text[m_pos])) >= 0; ++m_pos)
            value = ((value << bitsPerDigit) | quint32(d)) & 0xFFFFu;
        if (m_pos > start)
            m_element += QChar(ushort(value));
    }

    // An element ends at an unquoted comma and at the value's end. Without quotes it loses the
    // spaces and tabs after its last escape.
    void endElement()
    {
        if (!m_elementQuoted) {
            int size = m_element.size();
            while (size > m_keepBlanksBefore
                   && (m_element.at(size - 1) == QLatin1Char(' ') || m_element.at(size - 1) == QLatin1Char('\t')))
                --size;
            m_element.truncate(size);
        }
        m_elements.append(m_element);
        m_element.clear();
        m_elementQuoted = false;
        m_keepBlanksBefore = 0;
    }

    const char* m_text;
    int m_pos;
    int m_end;
    QTextCodec* m_utf8;
    QStringList m_elements;
    QString m_element;
    bool m_isList = false;
    bool m_inQuotes = false;
    bool m_elementQuoted = false;
    int m_keepBlanksBefore = 0;
};

} // namespace

QStringList unescapeIniValue(const QByteArray& text, int from, int to, QTextCodec* utf8, bool* isList)
{
    from = qBound(0, from, text.size());
    to = qBound(from, to, text.size());
    return ValueDecoder(text, from, to, utf8).decode(isList);
}
