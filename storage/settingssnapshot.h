#pragma once
// A settings file read once: its bytes are read a single time, screened (screenSettingsData) and
// parsed into the keys and values a QSettings object in INI format would present for it, so that
// a large file (a profile holds over 8,000 keys) costs one pass instead of one per settings
// object. It only reads; writes still go through QSettings.
//
// Keys are looked up as QSettings looks them up (group prefix, slashes normalised), sections and
// keys are unescaped, repeated keys keep the last value, and values decode as Qt decodes them
// ("@Variant(...)", "@ByteArray(...)", "@String(...)", "@Invalid()", "@@", lists), so a value
// read here equals the one the settings object would give.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QTextCodec;
enum class SettingsRefusal;  // storage/filescreen.h

class SettingsSnapshot {
public:
    // Reads the file. A missing file reads as empty and passes; a file that is not a regular file,
    // is too large, cannot be read or fails the screen leaves the snapshot empty and gives false,
    // as screenSettingsFile does.
    bool load(const QString& path);
    // The same from contents already read; `why` receives the reason of a refusal.
    bool loadData(const QByteArray& data, SettingsRefusal* why = nullptr);

    // As QSettings::value, contains, beginGroup and endGroup (one level of group is enough here).
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    // value(key, defaultValue).toInt() and .toUInt(), without a variant for the usual short
    // decimal numbers.
    int intValue(const QString& key, int defaultValue) const;
    uint uintValue(const QString& key, uint defaultValue) const;
    // The same for a key in Latin-1, without a string in between for the usual ASCII key.
    int intValue(QLatin1String key, int defaultValue) const;
    uint uintValue(QLatin1String key, uint defaultValue) const;
    bool contains(const QString& key) const;
    bool contains(QLatin1String key) const;
    // Every key of the file, as written (not normalised), as QSettings::allKeys lists them; in the
    // order of their UTF-8 bytes.
    QStringList allKeys() const;
    void beginGroup(const QString& group);
    void endGroup();
    // True when a top-level group of that name holds at least one key (QSettings::childGroups).
    bool hasGroup(const QString& group) const;
    // Number of keys under the top-level group.
    int keyCountInGroup(const QString& group) const;

private:
    // One key: its full name (UTF-8, in m_keys; a lone surrogate as its three bytes) and where
    // its value lies in its section.
    struct Entry {
        int keyStart;
        int keyLength;
        int section;
        int valueStart;
        int valueEnd;
    };
    void clear();
    // The value as a number of at most nine decimal digits, with a "-" in front when `negative`
    // is allowed, and nothing else but the blanks around it; false for any other value.
    bool shortDecimal(const Entry& e, bool negative, int* number) const;
    template <class Key>
    int intValueOf(const Key& key, int defaultValue) const;
    template <class Key>
    uint uintValueOf(const Key& key, uint defaultValue) const;
    const Entry* find(const QString& key) const;
    const Entry* find(QLatin1String key) const;
    const Entry* findUtf8(const char* key, int length) const;
    QByteArray keyOf(const Entry& e) const { return QByteArray::fromRawData(m_keys.constData() + e.keyStart, e.keyLength); }
    // Byte-wise order of two keys (as QByteArray's operator< orders them), without building
    // byte arrays: the sort and the lookups compare keys tens of thousands of times.
    int compareKeys(const Entry& e, const char* key, int length) const;
    // The entries whose key starts with `prefix`, as a range of m_entries.
    QPair<int, int> range(const QByteArray& prefix) const;

    // The keys, sorted by name, one entry per key (the last line of a key wins); values are
    // decoded when asked for.
    QVector<Entry> m_entries;
    // Where the last key was found: keys are mostly asked in runs of neighbours.
    mutable int m_lastFound = 0;
    QByteArray m_keys;
    // A section's text, or a stretch of the file's text (m_data) that holds it.
    QVector<QByteArray> m_sections;
    QByteArray m_data;
    QTextCodec* m_codec = nullptr;
    QString m_group;  // with its trailing slash, or empty
    QByteArray m_groupUtf8;  // the same in UTF-8
};
