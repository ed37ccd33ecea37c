#include "storage/settingssnapshot.h"

#include "storage/filescreen.h"
#include "storage/inisyntax.h"

#include <QDataStream>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTextCodec>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

// A file is first cut into its sections: a section named more than once is one section, its
// parts read in file order; "[General]" and the text before the first header are the top level.
// The sections are then read in the order of their names, a section before those below it, and of
// the lines that name one key the last one read wins: within a section the later line, and for a
// key named both in a section and through a path from a section above it, the deeper section's.
// That is how a QSettings object in INI format resolves them.

namespace {

// The text inside a value of the form "<form>...)" (`form` ends with its opening bracket), or a
// null reference when the value has another form.
QStringRef formInner(const QString& value, QLatin1String form)
{
    if (!value.startsWith(form) || !value.endsWith(QLatin1Char(')')))
        return QStringRef();
    return value.midRef(form.size(), value.size() - form.size() - 1);
}

// The arguments of "@Rect(...)", "@Size(...)" and "@Point(...)", from the text after the opening
// bracket (the closing one included), when there are `count` of them. The text is cut at every
// single space into pieces; each ')' adds an argument of its piece's text before it (its ')'s left
// out), and every piece but the last is an argument too: "1)2)" gives "1" and "12", "1  2)" gives
// "1", "" and "2". So there are as many arguments as spaces and ')' together, which is checked
// first: a long text of many ')' is not cut into as many copies of itself.
bool formArguments(const QStringRef& afterBracket, int count, QStringList* arguments)
{
    const int cuts = afterBracket.count(QLatin1Char(' ')) + afterBracket.count(QLatin1Char(')'));
    if (cuts != count)
        return false;
    const QVector<QStringRef> pieces = afterBracket.split(QLatin1Char(' '));
    for (int p = 0; p < pieces.size(); ++p) {
        QString upToHere;
        for (const QChar c : pieces.at(p)) {
            if (c == QLatin1Char(')'))
                arguments->append(upToHere);
            else
                upToHere += c;
        }
        if (p + 1 < pieces.size())
            arguments->append(upToHere);
    }
    return true;
}

// The integers of a geometry form, when it has `count` arguments: each a decimal number with
// white space around it and a sign allowed; anything else (hexadecimal, a fraction, more than 32
// bits) reads 0.
bool formNumbers(const QString& value, QLatin1String form, int count, int* numbers)
{
    QStringList arguments;
    if (formInner(value, form).isNull() || !formArguments(value.midRef(form.size()), count, &arguments))
        return false;
    for (int i = 0; i < count; ++i)
        numbers[i] = arguments.at(i).toInt();
    return true;
}

// A stream of QDataStream bytes after the form's bracket, closing ')' included, read as a variant.
QVariant streamedVariant(const QString& value, int formLength, QDataStream::Version version)
{
    QByteArray bytes = value.midRef(formLength).toLatin1();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(version);
    QVariant result;
    stream >> result;
    return result;
}

// One text as the variant it stands for: "@ByteArray(...)", "@String(...)", "@Variant(...)",
// "@DateTime(...)", "@Rect(...)", "@Size(...)", "@Point(...)" and "@Invalid()" (each only when the
// whole text ends with ')'); "@@..." is the text without its first "@"; anything else the text.
QVariant textToVariant(const QString& text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    static const QLatin1String byteArrayForm("@ByteArray(");
    static const QLatin1String stringForm("@String(");
    static const QLatin1String variantForm("@Variant(");
    static const QLatin1String dateTimeForm("@DateTime(");
    QStringRef inner;
    if (!(inner = formInner(text, byteArrayForm)).isNull())
        return inner.toLatin1();
    if (!(inner = formInner(text, stringForm)).isNull())
        return inner.toString();
    if (!formInner(text, variantForm).isNull())
        return streamedVariant(text, variantForm.size(), QDataStream::Qt_4_0);
    if (!formInner(text, dateTimeForm).isNull())
        return streamedVariant(text, dateTimeForm.size(), QDataStream::Qt_5_6);
    int n[4];
    if (formNumbers(text, QLatin1String("@Rect("), 4, n))
        return QRect(n[0], n[1], n[2], n[3]);
    if (formNumbers(text, QLatin1String("@Size("), 2, n))
        return QSize(n[0], n[1]);
    if (formNumbers(text, QLatin1String("@Point("), 2, n))
        return QPoint(n[0], n[1]);
    if (text == QLatin1String("@Invalid()"))
        return QVariant();
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return text;
}

// A list value: a list of variants when any element starts with one "@" (every element then read
// by textToVariant), otherwise a list of texts in which a leading "@@" loses one "@".
QVariant elementsToVariant(const QStringList& elements)
{
    const bool hasForm = std::any_of(elements.cbegin(), elements.cend(), [](const QString& e) {
        return e.startsWith(QLatin1Char('@')) && !e.startsWith(QLatin1String("@@"));
    });
    if (hasForm) {
        QVariantList variants;
        variants.reserve(elements.size());
        for (const QString& e : elements)
            variants.append(textToVariant(e));
        return variants;
    }
    QStringList texts = elements;
    for (QString& t : texts) {
        if (t.startsWith(QLatin1String("@@")))
            t.remove(0, 1);
    }
    return texts;
}

// A key's bytes in the table: UTF-8, except that a lone surrogate (which a "%U" escape can give)
// is written as the three bytes its code would take rather than as "?", so that no two keys
// share their bytes and every key can be given back as it was read.
QByteArray storedKeyBytes(const QString& key)
{
    const auto isSurrogate = [](QChar c) { return c.isSurrogate(); };
    if (std::none_of(key.cbegin(), key.cend(), isSurrogate))
        return key.toUtf8();
    QByteArray bytes;
    bytes.reserve(key.size() * 3);
    for (int i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        if (c.isHighSurrogate() && i + 1 < key.size() && key.at(i + 1).isLowSurrogate()) {
            bytes += QString(key.constData() + i, 2).toUtf8();
            ++i;
        } else if (c.isSurrogate()) {
            const ushort u = c.unicode();
            bytes += char(0xE0 | (u >> 12));
            bytes += char(0x80 | ((u >> 6) & 0x3F));
            bytes += char(0x80 | (u & 0x3F));
        } else {
            bytes += QString(c).toUtf8();
        }
    }
    return bytes;
}

// The key that storedKeyBytes() wrote.
QString keyFromStoredBytes(const QByteArray& bytes)
{
    // A lone surrogate's three bytes start with ED A0 to ED BF, which UTF-8 never holds.
    bool loneSurrogate = false;
    for (int i = 0; i + 1 < bytes.size() && !loneSurrogate; ++i)
        loneSurrogate = uchar(bytes.at(i)) == 0xED && uchar(bytes.at(i + 1)) >= 0xA0;
    if (!loneSurrogate)
        return QString::fromUtf8(bytes.constData(), bytes.size());
    QString key;
    int from = 0;
    for (int i = 0; i + 2 < bytes.size(); ++i) {
        if (uchar(bytes.at(i)) != 0xED || uchar(bytes.at(i + 1)) < 0xA0)
            continue;
        key += QString::fromUtf8(bytes.constData() + from, i - from);
        key += QChar(ushort(0xD000 | ((uchar(bytes.at(i + 1)) & 0x3F) << 6) | (uchar(bytes.at(i + 2)) & 0x3F)));
        i += 2;
        from = i + 1;
    }
    key += QString::fromUtf8(bytes.constData() + from, bytes.size() - from);
    return key;
}

// A key as QSettings looks it up: no leading, trailing or doubled slashes.
QString normalizedKey(const QString& key)
{
    if (!key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')) && !key.contains(QLatin1String("//")))
        return key;
    const QStringList parts = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('/'));
}

} // namespace

void SettingsSnapshot::clear()
{
    m_entries.clear();
    m_keys.clear();
    m_sections.clear();
    m_data.clear();
    m_codec = nullptr;
}

bool SettingsSnapshot::load(const QString& path)
{
    clear();
    QByteArray data;
    if (!readSettingsFileContents(path, data))
        return false;
    SettingsRefusal why = SettingsRefusal::None;
    if (!loadData(data, &why)) {
        warnRefusedSettingsFile(path, why);
        return false;
    }
    return true;
}

namespace {

// The key as it stands when it needs no unescaping and is ASCII.
bool plainKey(const QByteArray& data, int from, int to)
{
    for (int i = from; i < to; ++i) {
        const char c = data.at(i);
        if (c == '%' || c == '\\' || uchar(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

bool SettingsSnapshot::loadData(const QByteArray& data, SettingsRefusal* why)
{
    clear();
    const auto refuse = [this, why](SettingsRefusal reason) {
        clear();
        if (why)
            *why = reason;
        return false;
    };
    if (why)
        *why = SettingsRefusal::None;
    if (data.size() > kMaxScreenedFileSize)
        return refuse(SettingsRefusal::TooLarge);
    // A file with the mark is screened in both its decodings beforehand; any other file is
    // screened below, value by value, as it is parsed (the lines are the same ones the screen
    // reads).
    const bool marked = startsWithUtf8Mark(data);
    if (marked) {
        const SettingsRefusal screened = screenSettingsContents(data);
        if (screened != SettingsRefusal::None)
            return refuse(screened);
    }

    if (marked)
        m_codec = QTextCodec::codecForName("UTF-8");

    // The sections, by the prefix of their keys (the name with a trailing slash; empty for the top
    // level), as the stretches of the file they stand in. In a file with the mark, the mark is
    // passed over when the headers are looked for, but stays in front of the first line.
    //
    // Every key is stored with its section's name in front. The room that takes is counted on the
    // way, from the lines that hold keys (SettingsKeyRoom, as the screen counts it), and reserved
    // once, so that reading stays linear in the file's size however many sections the file has. A
    // long section name over many keys would need far more room than the file holds; the screen
    // refuses such a file, and so does the reader.
    QMap<QString, QVector<QPair<int, int>>> sections;
    SettingsKeyRoom room(data.size());
    {
        QString prefix;
        int stretchStart = 0;
        IniLineSplitter lines(data, marked ? 3 : 0);
        IniLine line;
        while (lines.next(line)) {
            if (!isIniSectionHeader(data, line)) {
                if (line.equals >= 0)
                    room.addKey();
                continue;
            }
            sections[prefix].append(qMakePair(stretchStart, line.start));
            prefix = iniSectionPrefix(data, line);
            room.enterSection(prefix);
            stretchStart = line.end;
        }
        sections[prefix].append(qMakePair(stretchStart, data.size()));
    }
    if (!room.fits())
        return refuse(SettingsRefusal::KeyRoom);

    // A section's text is its stretches joined by line breaks (every stretch ends where a line
    // ends, so its lines stay what they were in the file). A section that stands in one stretch
    // is read where it lies in the file, which the snapshot keeps: a profile is one section of
    // some 250 kB.
    const auto sectionText = [&](const QVector<QPair<int, int>>& stretches) {
        if (stretches.size() == 1) {
            const QPair<int, int>& only = stretches.constFirst();
            if (only.first == 0 && only.second == data.size())
                return data;
            m_data = data;
            return QByteArray::fromRawData(m_data.constData() + only.first, only.second - only.first);
        }
        QByteArray joined;
        for (const QPair<int, int>& stretch : stretches) {
            if (!joined.isEmpty())
                joined.append('\n');
            joined += data.mid(stretch.first, stretch.second - stretch.first);
        }
        return joined;
    };

    QVector<QByteArray> prefixes;
    prefixes.reserve(sections.size());
    m_sections.reserve(sections.size());
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        m_sections.append(sectionText(it.value()));
        prefixes.append(storedKeyBytes(it.key()));
    }
    m_keys.reserve(int(room.bytes()));
    QVector<Entry> entries;
    entries.reserve(int(room.keys()));
    for (int sectionIndex = 0; sectionIndex < m_sections.size(); ++sectionIndex) {
        const QByteArray& section = m_sections.at(sectionIndex);
        const QByteArray& prefix = prefixes.at(sectionIndex);
        IniLineSplitter lines(section, 0);
        IniLine line;
        while (lines.next(line)) {
            if (line.equals < 0)
                continue;
            const int lineStart = line.start;
            const int keyEnd = iniKeyEnd(section, line);
            const int valueStart = line.equals + 1;
            const int valueEnd = line.end;
            if (!marked && !valueCannotHoldAtForm(section, valueStart, valueEnd)) {
                const QStringList elements = unescapeIniValue(section, valueStart, valueEnd, nullptr, nullptr);
                for (const QString& element : elements) {
                    if (!isAcceptableSettingsValue(element))
                        return refuse(SettingsRefusal::UnsafeValue);
                }
            }
            Entry e{m_keys.size(), 0, sectionIndex, valueStart, valueEnd};
            m_keys += prefix;
            if (plainKey(section, lineStart, keyEnd)) {
                m_keys.append(section.constData() + lineStart, keyEnd - lineStart);
            } else {
                QString key;
                appendIniKey(section, lineStart, keyEnd, key);
                m_keys += storedKeyBytes(key);
            }
            e.keyLength = m_keys.size() - e.keyStart;
            entries.append(e);
        }
    }

    // Sorted by name; of the lines naming one key the last one read stays, as QSettings keeps
    // it. Files the program writes come sorted already and are only checked.
    const auto less = [this](const Entry& a, const Entry& b) {
        return compareKeys(a, m_keys.constData() + b.keyStart, b.keyLength) < 0;
    };
    if (!std::is_sorted(entries.begin(), entries.end(), less))
        std::stable_sort(entries.begin(), entries.end(), less);
    int kept = 0;
    for (int i = 0; i < entries.size(); ++i) {
        if (i + 1 < entries.size() && !less(entries.at(i), entries.at(i + 1)))
            continue;  // the same key again further on
        entries[kept++] = entries.at(i);
    }
    entries.resize(kept);
    m_entries = std::move(entries);
    return true;
}

int SettingsSnapshot::compareKeys(const Entry& e, const char* key, int length) const
{
    const int common = qMin(e.keyLength, length);
    const int c = common ? std::memcmp(m_keys.constData() + e.keyStart, key, size_t(common)) : 0;
    if (c != 0)
        return c;
    return e.keyLength - length;
}

const SettingsSnapshot::Entry* SettingsSnapshot::findUtf8(const char* key, int length) const
{
    // A profile is read key by key in runs of neighbours (one button's keys, one event's three):
    // the few entries around the last one found are tried first, which spares the binary
    // search's walk through the whole table.
    const int count = m_entries.size();
    const int from = qBound(0, m_lastFound - 2, count);
    const int to = qMin(count, m_lastFound + 4);
    for (int i = from; i < to; ++i) {
        if (compareKeys(m_entries.at(i), key, length) == 0) {
            m_lastFound = i;
            return &m_entries.at(i);
        }
    }
    const auto it = std::lower_bound(m_entries.constBegin(), m_entries.constEnd(), 0,
                                     [this, key, length](const Entry& e, int) { return compareKeys(e, key, length) < 0; });
    if (it == m_entries.constEnd() || compareKeys(*it, key, length) != 0)
        return nullptr;
    m_lastFound = int(it - m_entries.constBegin());
    return &*it;
}

const SettingsSnapshot::Entry* SettingsSnapshot::find(const QString& key) const
{
    // The usual key, ASCII without slashes at its ends or doubled, is put together in place; any
    // other is normalised first.
    const int n = key.size();
    bool simple = n > 0 && key.at(0) != QLatin1Char('/') && key.at(n - 1) != QLatin1Char('/');
    QVarLengthArray<char, 256> wanted;
    if (simple) {
        wanted.append(m_groupUtf8.constData(), m_groupUtf8.size());
        const QChar* chars = key.constData();
        for (int i = 0; i < n && simple; ++i) {
            const ushort u = chars[i].unicode();
            simple = u < 0x80 && !(u == '/' && i > 0 && chars[i - 1] == QLatin1Char('/'));
            wanted.append(char(u));
        }
    }
    if (simple)
        return findUtf8(wanted.constData(), wanted.size());
    const QByteArray full = storedKeyBytes(normalizedKey(m_group + key));
    return findUtf8(full.constData(), full.size());
}

QPair<int, int> SettingsSnapshot::range(const QByteArray& prefix) const
{
    const auto first = std::lower_bound(m_entries.constBegin(), m_entries.constEnd(), prefix,
                                        [this](const Entry& e, const QByteArray& k) { return keyOf(e) < k; });
    auto last = first;
    while (last != m_entries.constEnd() && keyOf(*last).startsWith(prefix))
        ++last;
    return {int(first - m_entries.constBegin()), int(last - m_entries.constBegin())};
}

QVariant SettingsSnapshot::value(const QString& key, const QVariant& defaultValue) const
{
    // An empty name gives no value, not even the default, as with QSettings (a file's line "=v"
    // is still listed, and contains() finds it).
    if (key.isEmpty())
        return QVariant();
    const Entry* e = find(key);
    if (!e)
        return defaultValue;
    const QByteArray& section = m_sections.at(e->section);

    // Most values are one plain text: no quotes, escapes or list commas, ASCII, not starting with
    // "@". They read as the text between the blanks around it, as the full unescaping gives them.
    const char* data = section.constData();
    int from = e->valueStart;
    int to = e->valueEnd;
    while (from < to && (data[from] == ' ' || data[from] == '\t'))
        ++from;
    while (to > from && (data[to - 1] == ' ' || data[to - 1] == '\t'))
        --to;
    bool plain = from == to || data[from] != '@';
    for (int i = from; i < to && plain; ++i) {
        const char c = data[i];
        plain = c != '\\' && c != '"' && c != ',' && uchar(c) < 0x80;
    }
    if (plain)
        return from == to ? QVariant(QString()) : QVariant(QString::fromLatin1(data + from, to - from));

    bool isList = false;
    const QStringList elements = unescapeIniValue(section, e->valueStart, e->valueEnd, m_codec, &isList);
    return isList ? elementsToVariant(elements) : textToVariant(elements.value(0));
}

bool SettingsSnapshot::shortDecimal(const Entry& e, bool negative, int* number) const
{
    const char* data = m_sections.at(e.section).constData();
    int from = e.valueStart;
    int to = e.valueEnd;
    while (from < to && (data[from] == ' ' || data[from] == '\t'))
        ++from;
    while (to > from && (data[to - 1] == ' ' || data[to - 1] == '\t'))
        --to;
    const bool minus = negative && from < to && data[from] == '-';
    if (minus)
        ++from;
    if (from == to || to - from > 9)
        return false;
    int n = 0;
    for (int i = from; i < to; ++i) {
        if (data[i] < '0' || data[i] > '9')
            return false;
        n = n * 10 + (data[i] - '0');
    }
    *number = minus ? -n : n;
    return true;
}

const SettingsSnapshot::Entry* SettingsSnapshot::find(QLatin1String key) const
{
    // As find() for a QString: the usual key is put together in place, any other is looked up
    // as that string.
    const int n = key.size();
    const char* chars = key.data();
    bool simple = n > 0 && chars[0] != '/' && chars[n - 1] != '/';
    for (int i = 0; i < n && simple; ++i)
        simple = uchar(chars[i]) < 0x80 && !(chars[i] == '/' && i > 0 && chars[i - 1] == '/');
    if (!simple)
        return find(QString(key));
    QVarLengthArray<char, 256> wanted;
    wanted.append(m_groupUtf8.constData(), m_groupUtf8.size());
    wanted.append(chars, n);
    return findUtf8(wanted.constData(), wanted.size());
}

// The numbers the same way for a key as a string or in Latin-1.
template <class Key>
int SettingsSnapshot::intValueOf(const Key& key, int defaultValue) const
{
    if (key.isEmpty())
        return 0;  // as value(): no value, not even the default
    const Entry* e = find(key);
    if (!e)
        return defaultValue;
    int n = 0;
    return shortDecimal(*e, true, &n) ? n : value(key, defaultValue).toInt();
}

template <class Key>
uint SettingsSnapshot::uintValueOf(const Key& key, uint defaultValue) const
{
    if (key.isEmpty())
        return 0;  // as value(): no value, not even the default
    const Entry* e = find(key);
    if (!e)
        return defaultValue;
    int n = 0;
    return shortDecimal(*e, false, &n) ? uint(n) : value(key, defaultValue).toUInt();
}

int SettingsSnapshot::intValue(const QString& key, int defaultValue) const
{
    return intValueOf(key, defaultValue);
}

uint SettingsSnapshot::uintValue(const QString& key, uint defaultValue) const
{
    return uintValueOf(key, defaultValue);
}

int SettingsSnapshot::intValue(QLatin1String key, int defaultValue) const
{
    return intValueOf(key, defaultValue);
}

uint SettingsSnapshot::uintValue(QLatin1String key, uint defaultValue) const
{
    return uintValueOf(key, defaultValue);
}

QStringList SettingsSnapshot::allKeys() const
{
    QStringList keys;
    keys.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        keys.append(keyFromStoredBytes(keyOf(e)));
    return keys;
}

bool SettingsSnapshot::contains(const QString& key) const
{
    return find(key) != nullptr;
}

bool SettingsSnapshot::contains(QLatin1String key) const
{
    return find(key) != nullptr;
}

void SettingsSnapshot::beginGroup(const QString& group)
{
    const QString name = normalizedKey(group);
    m_group = name.isEmpty() ? QString() : name + QLatin1Char('/');
    m_groupUtf8 = storedKeyBytes(m_group);
}

void SettingsSnapshot::endGroup()
{
    m_group.clear();
    m_groupUtf8.clear();
}

bool SettingsSnapshot::hasGroup(const QString& group) const
{
    return keyCountInGroup(group) > 0;
}

int SettingsSnapshot::keyCountInGroup(const QString& group) const
{
    const QPair<int, int> r = range(storedKeyBytes(group + QLatin1Char('/')));
    return r.second - r.first;
}
