#include "storage/filescreen.h"

#include "storage/inisyntax.h"
#include "storage/storagelog.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

namespace {

// The longest rectangle, size or point value: four 32-bit numbers with their signs and the spaces
// between them fit in about fifty characters. Qt's reader takes time that grows with the square of
// such a value's closing brackets, so a long one could hold the program up for hours.
constexpr int kMaxGeometryValueLength = 100;

bool isGeometryForm(const QString& element)
{
    return element.startsWith(QLatin1String("@Rect(")) || element.startsWith(QLatin1String("@Size("))
        || element.startsWith(QLatin1String("@Point("));
}

} // namespace

bool isAcceptableSettingsValue(const QString& element)
{
    if (element.startsWith(QLatin1String("@DateTime(")))
        return false;
    if (isGeometryForm(element))
        return element.size() <= kMaxGeometryValueLength;
    if (!element.startsWith(QLatin1String("@Variant(")))
        return true;
    const QByteArray a = element.mid(9).toLatin1();
    if (a.size() < 15)
        return false;
    const auto byte = [&a](int i) { return uchar(a.at(i)); };
    if (byte(0) != 0 || byte(1) != 0 || byte(2) != 0 || byte(3) != 0x43)
        return false;
    const uchar spec = byte(4);
    if (spec > 2)
        return false;
    if (spec == 2) {
        const int hue = (byte(7) << 8) | byte(8);
        if (hue >= 36000 && hue != 0xFFFF)
            return false;
    }
    return true;
}

bool valueCannotHoldAtForm(const QByteArray& data, int from, int to)
{
    for (int i = from; i < to; ++i) {
        const char c = data.at(i);
        if (c == '@' || c == '\\')
            return false;
    }
    return true;
}

bool startsWithUtf8Mark(const QByteArray& data)
{
    return data.startsWith("\xef\xbb\xbf");
}

void SettingsKeyRoom::enterSection(const QString& prefix)
{
    // The prefix's length in UTF-8, a lone surrogate (which a "%U" escape can give) taking the
    // three bytes of its code.
    qint64 bytes = 0;
    for (int i = 0; i < prefix.size(); ++i) {
        const ushort u = prefix.at(i).unicode();
        if (u < 0x80) {
            bytes += 1;
        } else if (u < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < prefix.size() && prefix.at(i + 1).isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    m_prefixBytes = bytes;
}

namespace {

// Calls `visit(line)` with each logical line of the text, section headers included, in order,
// until it returns false. True when every line was visited.
template <typename LineFn>
bool forEachIniLine(const QByteArray& data, LineFn visit)
{
    IniLineSplitter lines(data, startsWithUtf8Mark(data) ? 3 : 0);
    IniLine line;
    while (lines.next(line)) {
        if (!visit(line))
            return false;
    }
    return true;
}

// Calls `value(from, to)` with the byte range of each "key=value" line's value, in the order of
// the lines, until it returns false. True when every value was visited.
template <typename ValueFn>
bool forEachIniValue(const QByteArray& data, ValueFn value)
{
    return forEachIniLine(data, [&data, &value](const IniLine& line) {
        return isIniSectionHeader(data, line) || line.equals < 0 || value(line.equals + 1, line.end);
    });
}

QTextCodec* valueCodec(bool utf8Text)
{
    return utf8Text ? QTextCodec::codecForName("UTF-8") : nullptr;
}

}  // namespace

QVector<QStringList> iniValueElements(const QByteArray& data, bool utf8Text)
{
    QTextCodec* const codec = valueCodec(utf8Text);
    QVector<QStringList> values;
    forEachIniValue(data, [&](int from, int to) {
        values.append(unescapeIniValue(data, from, to, codec, nullptr));
        return true;
    });
    return values;
}

bool screenSettingsData(const QByteArray& data)
{
    return screenSettingsContents(data) == SettingsRefusal::None;
}

SettingsRefusal screenSettingsContents(const QByteArray& data)
{
    if (data.size() > kMaxScreenedFileSize)
        return SettingsRefusal::TooLarge;
    // Value by value as the lines are read, so that a file of many values costs no more than
    // reading it.
    const auto acceptableValue = [&data](int from, int to, QTextCodec* codec) {
        if (valueCannotHoldAtForm(data, from, to))
            return true;
        const QStringList elements = unescapeIniValue(data, from, to, codec, nullptr);
        for (const QString& e : elements) {
            if (!isAcceptableSettingsValue(e))
                return false;
        }
        return true;
    };
    // The room of the keys in the same walk as the values in Latin-1.
    SettingsKeyRoom room(data.size());
    SettingsRefusal why = SettingsRefusal::None;
    forEachIniLine(data, [&](const IniLine& line) {
        if (isIniSectionHeader(data, line)) {
            room.enterSection(iniSectionPrefix(data, line));
            return true;
        }
        if (line.equals < 0)
            return true;
        room.addKey();
        if (!room.fits())
            why = SettingsRefusal::KeyRoom;
        else if (!acceptableValue(line.equals + 1, line.end, nullptr))
            why = SettingsRefusal::UnsafeValue;
        return why == SettingsRefusal::None;
    });
    if (why != SettingsRefusal::None)
        return why;
    // Qt decodes a file with the mark as UTF-8 when it reads the file from disk, but a section
    // that a later settings object parses from Qt's cache of the file as Latin-1: both must pass.
    QTextCodec* const utf8 = valueCodec(true);
    if (startsWithUtf8Mark(data)
        && !forEachIniValue(data, [&](int from, int to) { return acceptableValue(from, to, utf8); }))
        return SettingsRefusal::UnsafeValue;
    return SettingsRefusal::None;
}

bool readSettingsFileContents(const QString& path, QByteArray& contents)
{
    contents.clear();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!info.isFile() || info.size() > kMaxScreenedFileSize) {
        qCWarning(lcStorage) << "refusing settings file (not a regular file or too large):" << path;
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcStorage) << "cannot read settings file:" << path;
        return false;
    }
    contents = readUpToScreenedSize(f);
    if (f.error() != QFileDevice::NoError) {
        qCWarning(lcStorage) << "cannot read settings file:" << path;
        return false;
    }
    return true;
}

QByteArray readUpToScreenedSize(QFileDevice& file)
{
    constexpr qint64 limit = kMaxScreenedFileSize + 1;
    // Room for the rest of the file and one byte more, to see a file that grew since its size
    // was taken; the buffer doubles while the file goes on.
    qint64 capacity = qBound<qint64>(1, file.size() - file.pos() + 1, limit);
    QByteArray data;
    qint64 total = 0;
    for (;;) {
        data.resize(int(capacity));
        const qint64 got = file.read(data.data() + total, capacity - total);
        if (got < 0)
            return QByteArray();  // the error stays on the file for the caller
        if (got == 0)
            break;
        total += got;
        if (total < capacity)
            continue;
        if (capacity == limit)
            break;
        capacity = qMin(limit, capacity * 2);
    }
    data.resize(int(total));
    return data;
}

void warnRefusedSettingsFile(const QString& path, SettingsRefusal why)
{
    switch (why) {
    case SettingsRefusal::None:
        break;
    case SettingsRefusal::TooLarge:
        qCWarning(lcStorage) << "refusing settings file (too large):" << path;
        break;
    case SettingsRefusal::KeyRoom:
        qCWarning(lcStorage) << "refusing settings file (its keys, each with its section's name, take more room "
                                "than a settings file may):"
                             << path;
        break;
    case SettingsRefusal::UnsafeValue:
        qCWarning(lcStorage) << "refusing settings file (unsafe values):" << path;
        break;
    }
}

bool screenSettingsFile(const QString& path)
{
    QByteArray data;
    if (!readSettingsFileContents(path, data))
        return false;
    const SettingsRefusal why = screenSettingsContents(data);
    warnRefusedSettingsFile(path, why);
    return why == SettingsRefusal::None;
}

void removeRefusedOwnFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink() && !screenSettingsFile(path)) {
        qCWarning(lcStorage) << "replacing unreadable settings file:" << path;
        QFile::remove(path);
    }
}
