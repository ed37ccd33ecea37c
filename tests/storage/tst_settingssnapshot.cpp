#include "storage/devicesettingsprefetch.h"
#include "storage/filescreen.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "storage/settingssnapshot.h"
#include "storagefixtures.h"
#include "support/boundedinput.h"
#include "support/capturedlog.h"
#include "support/testenv.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cctype>
#include <cstring>

namespace {

// Adds the bytes at the end of the file.
bool appendText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::Append) && f.write(text) == text.size();
}

// A slot's profile as Qt's settings object reads the slot's file, through this test's own table
// of the profile's keys and its own conversions, from `start` (which gives the one field the file
// does not hold): a number is Qt's integer of the stored value, of which a byte keeps the low 8
// bits; a missing key is 0, LedMoveOFF 255 and LedSleepTime 1; a colour is Qt's colour of the
// value. Then what every loader makes of a hand-edited file: a macro name no file can have is
// dropped; a current DPI stage above 7 or a lighting effect above 13 becomes 0; the event count of
// a macro (200) or gun file (510) is kept to 0..63, the delay of a fire key (12) to 1..255.
ProfileRecord profileReadByQt(const QString& name, const ProfileRecord& start)
{
    static_assert(kDpiStageCount == 8 && kButtonEntryCount == 42 && kKeyEventCount == 63 && kLedEffectCount == 14,
                  "the table below spells out a profile of these sizes");
    QSettings s(profileFilePath(name), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("PROFILE"));
    const auto number = [&s](const QString& key, int missing = 0) { return s.value(key, missing).toInt(); };
    const auto byte = [&number](const QString& key, int missing = 0) { return uint8_t(number(key, missing)); };
    const auto unsignedNumber = [&s](const QString& key) { return s.value(key, 0u).toUInt(); };
    const auto text = [&s](const QString& key) { return s.value(key, QString()).toString(); };

    ProfileRecord r = start;
    r.pollrate = byte(QStringLiteral("pollrate"));
    r.dpi = byte(QStringLiteral("dpi"));
    for (int i = 0; i < 8; ++i) {
        const QString stage = QStringLiteral("DPI_INFO_%1_").arg(i);
        r.dpiStages[i].used = byte(stage + QStringLiteral("used"));
        r.dpiStages[i].link = byte(stage + QStringLiteral("link"));
        r.dpiStages[i].xy = unsignedNumber(stage + QStringLiteral("xy"));
        r.dpiStages[i].x = unsignedNumber(stage + QStringLiteral("x"));
        r.dpiStages[i].y = unsignedNumber(stage + QStringLiteral("y"));
    }
    r.mousespeed = byte(QStringLiteral("mousespeed"));
    r.dbclickspeed = byte(QStringLiteral("dbclickspeed"));
    r.scrollispage = byte(QStringLiteral("scrollispage"));
    r.scrollspeed = byte(QStringLiteral("scrollspeed"));
    r.accelenable = byte(QStringLiteral("accelenable"));
    r.acee = byte(QStringLiteral("acee"));
    for (int b = 0; b < 42; ++b) {
        const QString entry = QStringLiteral("BUTTON_INFO_%1_").arg(b);
        ButtonAssignment& a = r.buttons[b];
        a.ID = number(entry + QStringLiteral("ID"));
        a.Fun = number(entry + QStringLiteral("Fun"));
        a.LoopNumber = number(entry + QStringLiteral("LoopNumber"));
        a.KeyNumber = number(entry + QStringLiteral("KeyNumber"));
        a.Res1 = byte(entry + QStringLiteral("Res1"));
        a.Res2 = byte(entry + QStringLiteral("Res2"));
        a.Res3 = byte(entry + QStringLiteral("Res3"));
        a.Res4 = byte(entry + QStringLiteral("Res4"));
        a.macroname = text(entry + QStringLiteral("macroname"));
        for (int e = 0; e < 63; ++e) {
            const QString event = entry + QStringLiteral("KeyInfo_%1_").arg(e);
            a.KeyInfo[e].map = byte(event + QStringLiteral("map"));
            a.KeyInfo[e].L = byte(event);
            a.KeyInfo[e].H = byte(event + QStringLiteral("H"));
        }
    }
    r.ProfileName = text(QStringLiteral("ProfileName"));
    r.ProfilePath = text(QStringLiteral("ProfilePath"));
    r.LedMode = byte(QStringLiteral("LedMode"));
    r.LedMoveOFF = byte(QStringLiteral("LedMoveOFF"), 255);
    r.LedSleepTime = byte(QStringLiteral("LedSleepTime"), 1);
    for (int m = 0; m < 14; ++m) {
        const QString effect = QStringLiteral("LedMode/LED_MODE_%1_").arg(m);
        LedEffectSettings& l = r.leds[m];
        l.RGB = qvariant_cast<QColor>(s.value(effect + QStringLiteral("RGB")));
        l.h = unsignedNumber(effect + QStringLiteral("h"));
        l.s = unsignedNumber(effect + QStringLiteral("s"));
        l.v = unsignedNumber(effect + QStringLiteral("v"));
        l.bright = unsignedNumber(effect + QStringLiteral("bright"));
        l.breath = unsignedNumber(effect + QStringLiteral("breath"));
    }

    if (r.dpi > 7)
        r.dpi = 0;
    if (r.LedMode > 13)
        r.LedMode = 0;
    for (ButtonAssignment& a : r.buttons) {
        if (!a.macroname.isEmpty() && !isValidFileName(a.macroname, NameUse::Stored))
            a.macroname.clear();
        if (a.Fun == 200 || a.Fun == 510)
            a.KeyNumber = qBound(0, a.KeyNumber, 63);
        else if (a.Fun == 12)
            a.KeyNumber = qBound(1, a.KeyNumber, 255);
    }
    return r;
}

// What Qt's settings object and the snapshot make of one file, key by key.
void compareWithQt(const QString& path)
{
    SettingsSnapshot snapshot;
    QVERIFY(snapshot.load(path));
    QSettings s(path, QSettings::IniFormat);
    const QStringList keys = s.allKeys();
    for (const QString& key : keys) {
        const QVariant qt = s.value(key);
        const QVariant mine = snapshot.value(key);
        QVERIFY2(snapshot.contains(key) == s.contains(key), qPrintable(key));
        QVERIFY2(qt.userType() == mine.userType() && qt == mine,
                 qPrintable(key + QStringLiteral(": ") + qt.toString() + QStringLiteral(" / ") + mine.toString()));
        // The numbers, as the profile reader takes them.
        QVERIFY2(snapshot.intValue(key, -3) == s.value(key, -3).toInt(), qPrintable(key));
        QVERIFY2(snapshot.uintValue(key, 7u) == s.value(key, 7u).toUInt(), qPrintable(key));
        const QByteArray latin1 = key.toLatin1();
        if (QString::fromLatin1(latin1) == key) {
            QVERIFY2(snapshot.intValue(QLatin1String(latin1), -3) == s.value(key, -3).toInt(), qPrintable(key));
            QVERIFY2(snapshot.uintValue(QLatin1String(latin1), 7u) == s.value(key, 7u).toUInt(), qPrintable(key));
        }
    }
    // Asked in the other order, and every other key, the answers stay the same.
    for (int i = keys.size() - 1; i >= 0; i -= 2)
        QVERIFY2(snapshot.value(keys.at(i)) == s.value(keys.at(i)), qPrintable(keys.at(i)));
    for (const QString& group : s.childGroups()) {
        QVERIFY2(snapshot.hasGroup(group), qPrintable(group));
        s.beginGroup(group);
        QCOMPARE(snapshot.keyCountInGroup(group), s.allKeys().size());
        s.endGroup();
    }
    QCOMPARE(snapshot.contains(QStringLiteral("no/such/key")), false);
    QCOMPARE(snapshot.value(QStringLiteral("no/such/key"), 42), QVariant(42));
    QCOMPARE(snapshot.intValue(QStringLiteral("no/such/key"), -3), -3);
    QCOMPARE(snapshot.uintValue(QStringLiteral("no/such/key"), 7u), 7u);
}


// Whether two values are the same value of the same type, list elements included.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.userType() != b.userType())
        return false;
    if (a.userType() != QMetaType::QVariantList)
        return a == b;
    const QVariantList la = a.toList();
    const QVariantList lb = b.toList();
    if (la.size() != lb.size())
        return false;
    for (int i = 0; i < la.size(); ++i) {
        if (!sameValue(la.at(i), lb.at(i)))
            return false;
    }
    return true;
}

// Every UTF-16 unit of a text, for messages: printable ASCII as it is, any other as U+XXXX.
QString units(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            out += c;
        else
            out += QStringLiteral("<U+%1>").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString describe(const QVariant& v)
{
    QString text;
    if (v.userType() == QMetaType::QVariantList) {
        QStringList parts;
        for (const QVariant& element : v.toList())
            parts << describe(element);
        text = QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    } else if (v.userType() == QMetaType::QStringList) {
        text = QLatin1Char('[') + units(v.toStringList().join(QStringLiteral("\", \""))) + QLatin1Char(']');
    } else if (v.userType() == QMetaType::QByteArray) {
        text = QString::fromLatin1(v.toByteArray().toHex(' '));
    } else {
        text = units(v.toString());
    }
    return QString::fromLatin1(v.typeName() ? v.typeName() : "invalid") + QLatin1Char(' ') + text;
}

// A file's bytes as a C string literal one can paste into a test.
QString readable(const QByteArray& text)
{
    QString out = QStringLiteral("\"");
    bool afterHex = false;
    for (const char c : text) {
        const uchar u = uchar(c);
        const bool hexDigit = std::isxdigit(u);
        if (afterHex && hexDigit)
            out += QStringLiteral("\" \"");
        afterHex = false;
        if (c == '\n') {
            out += QStringLiteral("\\n");
        } else if (c == '\r') {
            out += QStringLiteral("\\r");
        } else if (c == '\t') {
            out += QStringLiteral("\\t");
        } else if (c == '\\' || c == '"') {
            out += QLatin1Char('\\');
            out += QLatin1Char(c);
        } else if (u >= 0x20 && u < 0x7f) {
            out += QLatin1Char(c);
        } else {
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
            afterHex = true;
        }
    }
    return out + QLatin1Char('"');
}

// What QSettings and the snapshot make of a whole file: the same keys both ways, and for each
// the same value of the same type. The first difference, or nothing.
QString differenceFromQt(const QByteArray& text)
{
    static int fileNumber = 0;
    QTemporaryDir dir;
    // A name of its own each time: Qt's settings layer caches what it parsed per path.
    const QString path = dir.filePath(QStringLiteral("file%1.ini").arg(++fileNumber));
    writeText(path, text);
    SettingsSnapshot snapshot;
    if (!snapshot.load(path))
        return QStringLiteral("the snapshot refused the file");
    QSettings s(path, QSettings::IniFormat);
    const QStringList qtKeys = s.allKeys();
    const QStringList ourKeys = snapshot.allKeys();
    for (const QString& key : qtKeys) {
        if (!ourKeys.contains(key))
            return QStringLiteral("key missing: \"%1\"").arg(units(key));
    }
    for (const QString& key : ourKeys) {
        if (!qtKeys.contains(key))
            return QStringLiteral("key QSettings does not list: \"%1\"").arg(units(key));
    }
    if (ourKeys.size() != qtKeys.size())
        return QStringLiteral("%1 keys listed, QSettings lists %2").arg(ourKeys.size()).arg(qtKeys.size());
    for (const QString& key : qtKeys) {
        if (key.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, "QSettings::value: Empty key passed");
        const QVariant qt = s.value(key);
        const QVariant mine = snapshot.value(key);
        if (!sameValue(qt, mine) || s.contains(key) != snapshot.contains(key))
            return QStringLiteral("key \"%1\": QSettings %2, snapshot %3")
                .arg(units(key), describe(qt), describe(mine));
        // The numbers, as the profile reader takes them.
        if (key.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, "QSettings::value: Empty key passed");
        const int qtInt = s.value(key, -3).toInt();
        if (snapshot.intValue(key, -3) != qtInt)
            return QStringLiteral("key \"%1\": QSettings int %2, snapshot %3")
                .arg(units(key)).arg(qtInt).arg(snapshot.intValue(key, -3));
        if (key.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, "QSettings::value: Empty key passed");
        const uint qtUint = s.value(key, 7u).toUInt();
        if (snapshot.uintValue(key, 7u) != qtUint)
            return QStringLiteral("key \"%1\": QSettings uint %2, snapshot %3")
                .arg(units(key)).arg(qtUint).arg(snapshot.uintValue(key, 7u));
    }
    return QString();
}

// Whole files made of the pieces that matter to the INI syntax, from a seed: section headers,
// "key=value" lines and lines of anything, ended by every kind of line break. Now and then a
// longer file of more than 16 keys that names some of them again.
class IniFileGenerator {
public:
    explicit IniFileGenerator(quint32 seed) : m_seed(seed * 2654435761u + 1u) {}

    QByteArray file()
    {
        QByteArray text = pick(3) == 0 ? QByteArray(kMark) : QByteArray();
        const bool many = pick(8) == 0;
        const int lines = many ? 17 + pick(24) : 2 + pick(9);
        for (int i = 0; i < lines; ++i) {
            const int kind = pick(10);
            if (kind < (many ? 1 : 2))
                text += header();
            else if (kind < 9)
                text += keyLine();
            else
                text += tokens(1 + pick(6));
            static const char* const breaks[] = {"\n", "\n", "\r\n", "\r", "\n\r", ""};
            text += breaks[pick(many ? 4 : 6)];
        }
        return text;
    }

private:
    static constexpr const char* kMark = "\xef\xbb\xbf";

    int pick(int n)
    {
        m_seed = m_seed * 1664525u + 1013904223u;
        return int((m_seed >> 8) % quint32(n));
    }

    QByteArray oneOf(const char* chars) { return QByteArray(1, chars[pick(int(std::strlen(chars)))]); }

    QByteArray mixedCase(const char* word)
    {
        QByteArray w(word);
        for (char& c : w) {
            if (pick(2) && c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        }
        return w;
    }

    // A colour as the program writes it, "@Variant(" and the stream of a QColor in escapes, in
    // each colour model the screen lets pass (invalid, RGB, HSV with a hue in range).
    QByteArray colour()
    {
        const int spec = pick(3);
        QByteArray stream = "\\0\\0\\0\\x43\\x" + QByteArray::number(spec);
        for (int i = 0; i < 10; ++i) {
            // The hue of an HSV colour, its third and fourth byte, stays below 36000 (0x8ca0).
            const int byte = spec == 2 && i == 2 ? pick(0x8c) : pick(256);
            stream += "\\x" + QByteArray::number(byte, 16);
        }
        return "@Variant(" + stream + ")";
    }

    // "@Rect(", "@Size(" and their kin with zero to five arguments of numbers and not-numbers.
    QByteArray atForm()
    {
        if (pick(9) == 0)
            return colour();
        static const char* const forms[] = {"@Rect(", "@Size(", "@Point(", "@ByteArray(", "@String(", "@Invalid(", "@@", "@"};
        static const char* const numbers[] = {"1", "-2", "+3", "\t4", "0x10", "1.5", "99999999999", "a", "", "7)"};
        QByteArray form = forms[pick(8)];
        const int count = pick(6);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                form += pick(4) ? " " : "  ";
            form += numbers[pick(10)];
        }
        if (pick(5))
            form += ")";
        return form;
    }

    QByteArray token()
    {
        static const char* const syntax[] = {";", "=", ",", " ", "\t", "\"", "\\", "\r", "\n", "\r\n", "\n\r",
                                             "[", "]", "/", "%", "U", "u", "x", "+", "-", "8", "9", "\v", "\f"};
        static const char* const bytes[] = {"\xe9", "\xa0", "\xff", "\xc9",              // Latin-1
                                            "\xc3", "\x82", "\xe2\x82", "\xc0\xaf",      // not UTF-8
                                            "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xfe",  // not UTF-8
                                            "\xc3\xa9", "\xe4\xb8\xad", "\xf0\x9f\x98\x80", kMark};
        switch (pick(12)) {
        case 0:
        case 1:
        case 2:
            return syntax[pick(int(sizeof syntax / sizeof *syntax))];
        case 3:
            return oneOf("0123456789abcdefABCDEF");
        case 4:
            return oneOf("abfnrtv?'");
        case 5:
        case 6:
            return oneOf("gkqszGKQSZ");
        case 7:
            return mixedCase(pick(2) ? "general" : "%general");
        case 8:
            return atForm();
        case 9:
            return bytes[pick(int(sizeof bytes / sizeof *bytes))];
        case 10:
            return "%" + oneOf(" +-0Uux\t\v\f") + (pick(3) ? oneOf("0123456789abcdefABCDEF") : oneOf(" +-=xg"));
        default:
            return "\\" + oneOf("x0123456789uabfnrtv?'\"\\q\r\n");
        }
    }

    QByteArray tokens(int n)
    {
        QByteArray text;
        for (int i = 0; i < n; ++i)
            text += token();
        return text;
    }

    QByteArray header()
    {
        QByteArray text = "[" + (pick(3) ? oneOf("gkqs") : QByteArray()) + tokens(pick(4));
        if (pick(4))
            text += "]";
        if (pick(4) == 0)
            text += tokens(1 + pick(2));
        return text;
    }

    // A decimal number as the numbers of a profile are read, now and then with a sign, blanks
    // around it or more digits than an int holds.
    QByteArray number()
    {
        QByteArray text = pick(4) == 0 ? oneOf(" \t\v\f") : QByteArray();
        if (pick(3) == 0)
            text += oneOf("+-");
        const int digits = pick(4) ? 1 + pick(4) : 8 + pick(4);
        for (int i = 0; i < digits; ++i)
            text += oneOf("0123456789");
        return text + (pick(4) == 0 ? oneOf(" \t\v\f") : QByteArray());
    }

    // Values of every shape: anything, one "@" form (a form applies only to a whole value), a
    // number, or a list whose elements are either of the first two.
    QByteArray value()
    {
        const int shape = pick(12);
        if (shape < 5)
            return tokens(pick(9));
        if (shape < 7)
            return atForm();
        if (shape < 9)
            return number();
        QByteArray list;
        const int elements = 1 + pick(4);
        for (int i = 0; i < elements; ++i) {
            if (i > 0)
                list += pick(2) ? "," : ", ";
            list += pick(2) ? atForm() : tokens(pick(4));
        }
        return list + (pick(6) == 0 ? "," : "");
    }

    // A key, now and then after blanks, and now and then one that an earlier line gave.
    QByteArray keyLine()
    {
        QByteArray key;
        if (!m_keys.isEmpty() && pick(4) == 0) {
            key = m_keys.at(pick(m_keys.size()));
        } else {
            key = oneOf("gkqs");
            if (pick(2))
                key += tokens(1 + pick(3));
            if (pick(4) == 0)
                key += oneOf(" \t");
            m_keys.append(key);
        }
        const QByteArray before = pick(6) == 0 ? oneOf(" \t") + (pick(2) ? oneOf(" \t") : QByteArray()) : QByteArray();
        return before + key + "=" + (pick(4) == 0 ? oneOf(" \t") : QByteArray()) + value();
    }

    quint32 m_seed;
    QVector<QByteArray> m_keys;  // the keys given so far
};
} // namespace

class TestSettingsSnapshot : public QObject {
    Q_OBJECT
private slots:
    void readsAsQtReads_data();
    void readsAsQtReads();
    void readsWholeFilesAsQtReads_data();
    void readsWholeFilesAsQtReads();
    void groupsAndNormalisedKeys();
    void refusesWhatTheScreenRefuses_data();
    void refusesWhatTheScreenRefuses();
    void configurationLoadsAsBefore_data();
    void configurationLoadsAsBefore();
    void readAheadFollowsChanges();
    void templateIsRewrittenOnlyWhenItDiffers();
    void shippedKeysFollowTheFile();
    void manySmallGroupsReadInBoundedTime();
    void longGroupNameOnManyLinesRefused();
    void geometryValueOfManyBracketsReadInBoundedTime();
    void filesQtReadsAreReadOrRefusedByTheScreen_data();
    void filesQtReadsAreReadOrRefusedByTheScreen();
};

void TestSettingsSnapshot::readsAsQtReads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("plain") << QByteArray("[Config]\nA=1\nb=text\nc=\n");
    QTest::newRow("top level and General") << QByteArray("x=1\n[General]\ny=2\n[g]\nz=3\n");
    QTest::newRow("%General section") << QByteArray("[%General]\nk=1\n");
    QTest::newRow("repeated section and key") << QByteArray("[s]\na=1\nb=2\n[t]\nc=3\n[s]\na=4\n");
    QTest::newRow("key in two sections") << QByteArray("[A]\nb\\c=1\n[A\\b]\nc=2\n");
    QTest::newRow("escaped keys") << QByteArray("[s%20t]\n%41b=1\nx%U00e4y=2\nbad%zz=3\nend%=4\n");
    QTest::newRow("spaces and comments") << QByteArray("; note\n[s]\n  a  =  v  \n;b=2\nc = \"  q  \"\n");
    QTest::newRow("quotes, escapes, lists")
        << QByteArray("[s]\na=\"x,y\"\nb=x, y ,z\nc=tab\\there\nd=\\x41\\102\ne=one\\\n two\nf=\"semi;colon\"\n");
    QTest::newRow("at forms")
        << QByteArray("[s]\na=@@at\nb=@Invalid()\nc=@ByteArray(raw)\nd=@String(s)\ne=@Rect(1 2 3 4)\n"
                      "f=@Size(5 6)\ng=@Point(7 8)\nh=@Rect(1 2)\ni=@Other(x)\nj=@@a, @@b\nk=@Size(1 2), x\n");
    QTest::newRow("colour") << QByteArray("[s]\nc=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\x12\\x12\\x34\\x34\\x56\\x56\\0\\0)\n");
    QTest::newRow("Latin-1 bytes") << QByteArray("[s]\nname=caf\xe9\n");
    QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbf[s]\nname=caf\xc3\xa9\n");
    QTest::newRow("no newline at end, CR LF") << QByteArray("[s]\r\na=1\r\nb=2");
    QTest::newRow("doubled slashes in the file") << QByteArray("[s]\na\\\\b=1\n");
    QTest::newRow("numbers")
        << QByteArray("[n]\na=42\nb=-7\nc= 12 \t\nd=+5\ne=1234567890\nf=-\ng=0x10\nh=007\ni=99999999999\n"
                      "j=-0\nk=4294967295\nl=1 2\nm=\"5\"\nn=5\r\no=-999999999\np=\nq=\\x35\nr=1.5\ns=-2147483648\n");
    QTest::newRow("keys out of order, blanks around values")
        << QByteArray("[s]\nz=1\na=\t two  words \t\nm=\nk= ,\nb=  \n[a]\nq=1\n[s]\nc=@x\n");
    // Sections read where they lie in the file: values at their ends, numbers among them.
    QTest::newRow("sections back to back")
        << QByteArray("top=1\n[a]\nx=12\n[b]\ny=-7\n\n[c]\nz=\"q\"\n[d]\nw=5");
    QTest::newRow("line continued into a section line") << QByteArray("[s]\na=1\\\n[t]\nb=2\n[u]\nc=3\\");
}

void TestSettingsSnapshot::readsAsQtReads()
{
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("case.ini"));
    writeText(path, text);
    compareWithQt(path);
}

void TestSettingsSnapshot::readsWholeFilesAsQtReads_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray mark = "\xef\xbb\xbf";
    const QByteArray colour = "\\0\\0\\0\\x43\\x1\\xff\\xff\\xff\\xff\\0\\0\\0\\0\\0\\0)";
    // Keys and their "%" escapes.
    QTest::newRow("%-1") << QByteArray("a%-1b=1\n");
    QTest::newRow("%U-001") << QByteArray("a%U-001b=1\n");
    QTest::newRow("% 41") << QByteArray("a% 41=1\n");
    QTest::newRow("%+41") << QByteArray("a%+41=1\n");
    QTest::newRow("%4 x") << QByteArray("a%4 x=1\n");
    QTest::newRow("%U0x41") << QByteArray("a%U0x41=1\n");
    QTest::newRow("%\\xA041") << QByteArray("a%\xa0" "41=1\n");
    QTest::newRow("%u0041") << QByteArray("a%u0041=1\n");
    QTest::newRow("%0x") << QByteArray("a%0x=1\n");
    QTest::newRow("a%  b") << QByteArray("a%  b=1\n");
    QTest::newRow("c%+ d") << QByteArray("c%+ d=2\n");
    QTest::newRow("%8 and a NUL byte") << QByteArray("%8\0=1\nx%8\0y=2\n", 14);
    QTest::newRow("%U lone surrogate") << QByteArray("a%UD800=1\na%UDC00=2\na?=3\n");
    QTest::newRow("a//b") << QByteArray("a//b=1\na/b=2\n");
    QTest::newRow("a%2F%2Fb") << QByteArray("a%2F%2Fb=1\n");
    QTest::newRow("bad%zz") << QByteArray("bad%zz=1\n");
    QTest::newRow("end%") << QByteArray("end%=1\n");
    QTest::newRow("=v") << QByteArray("=v\nk=1\n");
    QTest::newRow("garbage") << QByteArray("garbage\nk=1\n");
    QTest::newRow("a\\v=1") << QByteArray("a\v=1\n");
    QTest::newRow("/k and k/") << QByteArray("/k=1\nk/=2\nk=3\n");
    QTest::newRow("  k=1") << QByteArray("  k=1\n");
    // Sections.
    QTest::newRow("[/a] with [a]") << QByteArray("[/a]\nk=1\n[a]\nk=2\n");
    QTest::newRow("[a/] with [a]") << QByteArray("[a/]\nk=1\n[a]\n/k=2\n");
    QTest::newRow("[]") << QByteArray("[]\nk=1\n");
    QTest::newRow("[ %20c ]") << QByteArray("[ %20c ]\nk=1\n");
    QTest::newRow("[\\va\\f]") << QByteArray("[\va\f]\nk=1\n");
    QTest::newRow("[a/b] before [a] b/k") << QByteArray("[a/b]\nk=2\n[a]\nb/k=1\n");
    QTest::newRow("top-level z/q after [z]") << QByteArray("[z]\nq=1\n[General]\nz/q=2\n");
    QTest::newRow("[a]x") << QByteArray("[a]x\nk=1\n");
    QTest::newRow("[a") << QByteArray("[a\nk=1\n");
    QTest::newRow("[%GeNeral]") << QByteArray("[%GeNeral]\nk=1\n");
    QTest::newRow("[%67eneral]") << QByteArray("[%67eneral]\nk=1\n");
    QTest::newRow("[a\\b] and [a/b]") << QByteArray("[a\\b]\nk=1\n[a/b]\nj=2\n[%61]\ni=3\n[a]\nk=4\n");
    QTest::newRow("quoted line break at a header's edge") << QByteArray("[\"\n]\"\nk=1\n[\"\r]\"\nk=2\n");
    QTest::newRow("quoted line break in a key's %") << QByteArray("\"a%\n4\"=1\n\"b%\r4\"=2\n\"c%U\n\r41\"=3\n");
    QTest::newRow("quoted line break in a header") << QByteArray("[a\"\n\"]\nk=1\n[b\r\"\n\"  ]\nk=2\n");
    // Byte-order marks.
    QTest::newRow("mark, then a key") << mark + "k=v\nk=w\n";
    QTest::newRow("mark, then a header") << mark + "[s]\nk=v\n";
    QTest::newRow("two marks, then [s]") << mark + mark + "[s]\nk=v\n";
    QTest::newRow("a E2 82 x in a marked file") << mark + "x=1\nk=a\xe2\x82x\n";
    QTest::newRow("keys stay Latin-1 in a marked file") << mark + "x=1\nk\xc3\xa9=\xc3\xa9\n";
    QTest::newRow("split sequences") << mark + "x=1\na=\xc3\xc3\xa9\nb=\xc3\\x41\xa9\nc=\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xff\nd=\"\xc3,\xa9\"\n";
    QTest::newRow("marks inside and at the start of runs") << mark + "x=1\na=" + mark + "x\nb=x" + mark + "\nc=\\n" + mark + "\nd=\"," + mark + "\"\n";
    QTest::newRow("second mark before @Variant(") << mark + "x=1\nk=" + mark + "@Variant(" + colour + "\n";
    QTest::newRow("two more marks before @Variant(") << mark + "x=1\nk=" + mark + mark + "@Variant(" + colour + "\n";
    // "@" forms.
    QTest::newRow("@ByteArray(a)b)") << QByteArray("k=@ByteArray(a)b)\n");
    QTest::newRow("@ByteArray(a)b") << QByteArray("k=@ByteArray(a)b\n");
    QTest::newRow("@ByteArray above Latin-1") << QByteArray("k=@ByteArray(\\x4e2d\\xe9)\n");
    QTest::newRow("@Invalid(x)") << QByteArray("k=@Invalid(x)\n");
    QTest::newRow("@Size(1)2)") << QByteArray("k=@Size(1)2)\n");
    QTest::newRow("@Size(1  2)") << QByteArray("k=@Size(1  2)\n");
    QTest::newRow("@Rect(a b c d)") << QByteArray("k=@Rect(a b c d)\n");
    QTest::newRow("@Point(1 2") << QByteArray("k=@Point(1 2\n");
    QTest::newRow("geometry numbers")
        << QByteArray("a=@Size(\\t1 2)\nb=@Size(-1 +2)\nc=@Point(0x10 1.5)\nd=@Rect(1 2 3 99999999999)\n");
    QTest::newRow("@ forms in lists") << QByteArray("a=@@x, y\nb=@Size(1 2), @@z\nc=@, x\nd=x, @Invalid()\n");
    // Fourteen bytes of colour: the closing bracket is its fifteenth.
    QTest::newRow("colour ending in its bracket")
        << QByteArray("k=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\xff\\xff\\0\\0\\0\\0\\0)\n");
    // Escapes, quotes and lists.
    QTest::newRow("\\xq") << QByteArray("k=\\xq\n");
    QTest::newRow("\\x1234567") << QByteArray("k=\\x1234567\n");
    QTest::newRow("\\400001") << QByteArray("k=\\400001\n");
    QTest::newRow("k=\\18\\09") << QByteArray("k=\\18\\09\n");
    QTest::newRow("a,") << QByteArray("k=a,\n");
    QTest::newRow("d=\"a\"   b  ") << QByteArray("d=\"a\"   b  \n");
    QTest::newRow("x \\t ") << QByteArray("k=x \\t \n");
    QTest::newRow("lone CR inside quotes") << QByteArray("k=\"a\rb\"\nj=1\n");
    QTest::newRow("quote next to a comma") << QByteArray("k=\"a\",b\nj=a,\"b\"\ni=\"a\" , \"b\" \n");
    QTest::newRow("backslash as the last byte") << QByteArray("k=x  \\");
    QTest::newRow("continuations") << QByteArray("a=1\\\r\nb=2\nc=3\\\n\r\nd=4\\\r\r\ne=5\n");
    QTest::newRow("comments") << QByteArray("; c\n  ;d\n\t;e=1\nk=v;w\n;x\r\nj=\"v;w\"\n");

    // Generated files.
    for (quint32 seed = 1; seed <= 400; ++seed)
        QTest::addRow("generated %u", seed) << IniFileGenerator(seed).file();
}

void TestSettingsSnapshot::readsWholeFilesAsQtReads()
{
    QFETCH(QByteArray, text);
    // A generated file may hold a value the screen refuses (an unclosed quote can stretch a
    // rectangle, size or point form past the length of any such value): the reader refuses it
    // too, and reads nothing to compare.
    if (QByteArray(QTest::currentDataTag()).startsWith("generated ") && !screenSettingsData(text)) {
        SettingsSnapshot snapshot;
        QVERIFY2(!snapshot.loadData(text), qPrintable(QStringLiteral("file: ") + readable(text)));
        return;
    }
    const QString difference = differenceFromQt(text);
    QVERIFY2(difference.isEmpty(), qPrintable(difference + QStringLiteral("\nfile: ") + readable(text)));
}

void TestSettingsSnapshot::groupsAndNormalisedKeys()
{
    SettingsSnapshot s;
    QVERIFY(s.loadData("[PROFILE]\ndpi=3\nLedMode\\LED_MODE_0_h=7\n[Other]\nx=1\n"));
    QVERIFY(s.hasGroup(QStringLiteral("PROFILE")));
    QVERIFY(!s.hasGroup(QStringLiteral("PROF")));
    QCOMPARE(s.keyCountInGroup(QStringLiteral("PROFILE")), 2);
    QCOMPARE(s.value(QStringLiteral("/PROFILE//dpi/")).toInt(), 3);
    s.beginGroup(QStringLiteral("PROFILE"));
    QCOMPARE(s.value(QStringLiteral("LedMode/LED_MODE_0_h")).toInt(), 7);
    QCOMPARE(s.value(QStringLiteral("LedMode//LED_MODE_0_h/")).toInt(), 7);
    // Keys in Latin-1, as the profile reader asks, in the group too; odd ones as their strings.
    QCOMPARE(s.intValue(QLatin1String("LedMode/LED_MODE_0_h"), -1), 7);
    QCOMPARE(s.intValue(QLatin1String("/LedMode//LED_MODE_0_h/"), -1), 7);
    QCOMPARE(s.uintValue(QLatin1String("dpi"), 9u), 3u);
    QCOMPARE(s.intValue(QLatin1String("x"), -1), -1);
    QVERIFY(!s.contains(QStringLiteral("x")));
    s.endGroup();
    QVERIFY(s.contains(QStringLiteral("Other/x")));
    // A missing file reads as empty and passes, as the screen lets it pass.
    QTemporaryDir dir;
    QVERIFY(s.load(dir.filePath(QStringLiteral("missing.ini"))));
    QVERIFY(!s.contains(QStringLiteral("Other/x")));
}

void TestSettingsSnapshot::refusesWhatTheScreenRefuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("passes");
    QTest::newRow("colour") << QByteArray("[s]\nc=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\0\\0\\0\\0\\0\\0\\0\\0)\n") << true;
    QTest::newRow("other variant") << QByteArray("[s]\nc=@Variant(\\0\\0\\0\\x10\\0\\0\\0\\0)\n") << false;
    QTest::newRow("date and time") << QByteArray("[s]\nc=@DateTime(\\0\\0)\n") << false;
    QTest::newRow("hidden by an escape") << QByteArray("[s]\nc=\\x40Variant(\\0\\0\\0\\x10)\n") << false;
    QTest::newRow("in a list") << QByteArray("[s]\nc=a, @Variant(\\0\\0\\0\\x10)\n") << false;
    QTest::newRow("in quotes") << QByteArray("[s]\nc=\"@Variant(\\0\\0\\0\\x10)\"\n") << false;
    QTest::newRow("in the top level") << QByteArray("c=@Variant(\\0\\0\\0\\x10)\n[s]\na=1\n") << false;
    QTest::newRow("behind a mark") << QByteArray("\xef\xbb\xbf[s]\nc=@Variant(\\0\\0\\0\\x10)\n") << false;
    QTest::newRow("hue out of range")
        << QByteArray("[s]\nc=@Variant(\\0\\0\\0\\x43\\x2\\xff\\xff\\x9c\\x40\\0\\0\\0\\0\\0\\0)\n") << false;
}

void TestSettingsSnapshot::refusesWhatTheScreenRefuses()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, passes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("case.ini"));
    writeText(path, text);
    QCOMPARE(screenSettingsFile(path), passes);
    SettingsSnapshot s;
    QCOMPARE(s.load(path), passes);
    if (!passes)
        QVERIFY(!s.contains(QStringLiteral("s/a")) && !s.contains(QStringLiteral("s/c")));
}

// The whole load: the numbers and slot names each setup must give, and for every slot whether
// its profile comes from its file (as a settings object reads the file) or is the product's
// default profile ('f' or 'd').
void TestSettingsSnapshot::configurationLoadsAsBefore_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("profileId");
    QTest::addColumn<int>("angleValue");
    QTest::addColumn<int>("liftHigh");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("profiles");
    const QStringList shipped = {QStringLiteral("Profile 1"), QStringLiteral("Profile 2"), QStringLiteral("Profile 3"),
                                 QStringLiteral("Profile 4"), QStringLiteral("Profile 5")};
    const QStringList filled = {QStringLiteral("Work \u00e4"), QStringLiteral("Game;1,=x"), QStringLiteral("@home"),
                                QStringLiteral("Profile 1"), QStringLiteral("\u4e2d\u6587")};
    QStringList edited = filled;
    edited[4] = QStringLiteral("No file here");
    QTest::newRow("shipped files") << 0 << 0 << 0 << 2 << 0 << shipped << QStringLiteral("fffff");
    QTest::newRow("every field set") << 1 << 3 << 7 << 1 << 9 << filled << QStringLiteral("fffff");
    // ProfileID 300 is stored as its low byte, 44, which is no slot: slot 1.
    QTest::newRow("hand-edited files") << 2 << 0 << 7 << 1 << 9 << edited << QStringLiteral("ffffd");
    // Slot 2's name is no file name and slot 5's is the template's: both take the block's own
    // names. Slot 3's is empty: "Profile 3". Slot 4 repeats slot 1, and so does the block's name
    // for it: the first "Profile N" no other slot holds.
    const QStringList replaced = {QStringLiteral("Profile 1"), QStringLiteral("Game;1,=x"), QStringLiteral("Profile 3"),
                                  QStringLiteral("Profile 2"), QStringLiteral("\u4e2d\u6587")};
    QTest::newRow("names replaced") << 3 << 0 << 0 << 2 << 0 << replaced << QStringLiteral("fdffd");
}

void TestSettingsSnapshot::configurationLoadsAsBefore()
{
    QFETCH(int, setup);
    QFETCH(int, profileId);
    QFETCH(int, angleValue);
    QFETCH(int, liftHigh);
    QFETCH(int, count);
    QFETCH(QStringList, names);
    QFETCH(QString, profiles);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    if (setup == 1 || setup == 2) {
        ConfigBlock block;
        fillBlock(block);
        saveDeviceSettings(block);
    }
    if (setup == 3) {
        QSettings s(userConfigIniPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Config/Profile2"), QStringLiteral("a/b"));
        s.setValue(QStringLiteral("Config/Profile3"), QString());
        s.setValue(QStringLiteral("Config/Profile4"), QStringLiteral("Profile 1"));
        s.setValue(QStringLiteral("Config/Profile5"), QStringLiteral("DefaultProfile"));
    }
    if (setup == 2) {
        // Values out of range, a missing key, a list, an unsafe macro name and a slot without a
        // file.
        const QString slot = profileFilePath(QStringLiteral("Game;1,=x"));
        QFile f(slot);
        QVERIFY(f.open(QIODevice::Append));
        f.write("[PROFILE]\ndpi=99\nLedMode=\"3\"\npollrate=1, 2\nBUTTON_INFO_3_macroname=../x\n[Extra]\nk=1\n");
        // Event counts at and past the edges of their ranges: entries 0, 5 and 10 are macros,
        // 2 and 7 gun files, 1, 6 and 11 fire keys, 3 another function.
        f.write("[PROFILE]\nBUTTON_INFO_0_KeyNumber=64\nBUTTON_INFO_5_KeyNumber=-1\nBUTTON_INFO_10_KeyNumber=63\n"
                "BUTTON_INFO_2_KeyNumber=64\nBUTTON_INFO_7_KeyNumber=-5\nBUTTON_INFO_1_KeyNumber=0\n"
                "BUTTON_INFO_6_KeyNumber=256\nBUTTON_INFO_11_KeyNumber=255\nBUTTON_INFO_3_KeyNumber=300\n");
        f.close();
        // The current DPI stage and lighting effect just past their ranges, and at their ends.
        QVERIFY(appendText(profileFilePath(QStringLiteral("Work \u00e4")), "[PROFILE]\ndpi=8\nLedMode=14\n"));
        QVERIFY(appendText(profileFilePath(QStringLiteral("@home")), "[PROFILE]\ndpi=7\nLedMode=13\n"));
        QSettings s(userConfigIniPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Config/Profile5"), QStringLiteral("No file here"));
        s.setValue(QStringLiteral("Config/ProfileID"), 300);
    }
    ConfigBlock before;
    fillBlock(before);  // the names a load falls back to and the spare bytes it keeps
    ConfigBlock expected = before;
    expected.ProfileID = uint8_t(profileId);
    expected.AngleValue = uint8_t(angleValue);
    expected.LiftHigh = uint8_t(liftHigh);
    expected.Count = uint8_t(count);
    for (int i = 0; i < kSlotCount; ++i) {
        expected.slotNames[i] = names.at(i);
        ProfileRecord& p = expected.profiles[i];
        if (profiles.at(i) == QLatin1Char('f')) {
            QVERIFY(QFileInfo(profileFilePath(names.at(i))).isFile());
            p = profileReadByQt(names.at(i), p);
        } else {
            makeDefaultProfile(p);
            p.spare = before.profiles[i].spare;
        }
    }

    ConfigBlock fast = before;
    loadDeviceSettings(fast);
    QCOMPARE(int(fast.ProfileID), profileId);
    QCOMPARE(int(fast.AngleValue), angleValue);
    QCOMPARE(int(fast.LiftHigh), liftHigh);
    QCOMPARE(int(fast.Count), count);
    for (int i = 0; i < kSlotCount; ++i) {
        QCOMPARE(fast.slotNames[i], expected.slotNames[i]);
        QVERIFY2(fast.profiles[i] == expected.profiles[i], qPrintable(QStringLiteral("slot %1").arg(i + 1)));
    }
    QVERIFY(fast == expected);
    // Read ahead on a worker thread: the same block. A slot without a file is left to the
    // reader, which gives it the product's defaults.
    ConfigBlock ahead = before;
    {
        const DeviceSettingsPrefetch prefetch(ahead);
        QCOMPARE(DeviceSettingsPrefetch::take(ahead), !profiles.contains(QLatin1Char('d')));
        loadDeviceSettings(ahead);
    }
    QVERIFY(ahead == expected);
    if (setup == 1) {
        ConfigBlock saved;
        fillBlock(saved);
        QVERIFY(fast == saved);
    }
}

void TestSettingsSnapshot::readAheadFollowsChanges()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    ConfigBlock saved;
    fillBlock(saved);
    saveDeviceSettings(saved);
    ConfigBlock before;
    fillBlock(before);
    before.profiles[2].spare = 0x5a;  // kept from the block, not from the file
    const auto loaded = [&before] {
        ConfigBlock block = before;
        loadDeviceSettings(block);
        return block;
    };

    // Nothing changed: taken once, and equal to what the files give.
    {
        const DeviceSettingsPrefetch prefetch(before);
        ConfigBlock block = before;
        QVERIFY(DeviceSettingsPrefetch::take(block));
        QVERIFY(block == loaded());
        ConfigBlock again = before;
        QVERIFY(!DeviceSettingsPrefetch::take(again));
    }
    // The block changed since: not taken.
    {
        const DeviceSettingsPrefetch prefetch(before);
        ConfigBlock block = before;
        block.slotNames[1] = QStringLiteral("Other fallback");
        QVERIFY(!DeviceSettingsPrefetch::take(block));
    }
    // A slot file or Config.ini changed while or after the worker read it: the block holds what
    // the files hold now.
    {
        const DeviceSettingsPrefetch prefetch(before);
        ProfileRecord changed = saved.profiles[3];
        changed.dpi = 3;
        changed.ProfileName = QStringLiteral("changed");
        QVERIFY(writeProfileFile(changed, saved.slotNames[3]));
        ConfigBlock block = before;
        loadDeviceSettings(block);
        QCOMPARE(block.profiles[3].ProfileName, QStringLiteral("changed"));
        QVERIFY(block == loaded());
    }
    {
        const DeviceSettingsPrefetch prefetch(before);
        {
            QSettings s(userConfigIniPath(), QSettings::IniFormat);
            s.setValue(QStringLiteral("Config/ProfileID"), 4);
        }
        ConfigBlock block = before;
        loadDeviceSettings(block);
        QCOMPARE(int(block.ProfileID), 4);
        QVERIFY(block == loaded());
    }
    // Gone, it leaves nothing to take.
    ConfigBlock block = before;
    QVERIFY(!DeviceSettingsPrefetch::take(block));
}

void TestSettingsSnapshot::templateIsRewrittenOnlyWhenItDiffers()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    const QString path = profileDirPath() + QStringLiteral("DefaultProfile.prof");
    writeDefaultProfileFile();
    const QByteArray written = readFileBytes(path);
    ProfileRecord expected;
    makeDefaultProfile(expected);

    // Holding exactly the default profile (and another group): left as it is.
    writeText(path, written + "\n[Mine]\nkeep=1\n");
    const QByteArray withOther = readFileBytes(path);
    writeDefaultProfileFile();
    QCOMPARE(readFileBytes(path), withOther);

    // One value, one key too many or a key under the group's own name differs: rewritten, and
    // the other group stays.
    const QList<QByteArray> edits = {"[PROFILE]\ndpi=5\n", "[PROFILE]\nstale=1\n", "[General]\nPROFILE=1\n"};
    for (const QByteArray& edit : edits) {
        writeText(path, withOther + edit);
        writeDefaultProfileFile();
        QSettings s(path, QSettings::IniFormat);
        QVERIFY(!s.contains(QStringLiteral("PROFILE/stale")));
        QVERIFY(!s.contains(QStringLiteral("PROFILE")));
        QCOMPARE(s.value(QStringLiteral("Mine/keep")).toInt(), 1);
        ProfileRecord r;
        QVERIFY(readProfile(r, path));
        QVERIFY(r == expected);
    }
}

void TestSettingsSnapshot::shippedKeysFollowTheFile()
{
    TestEnv env;
    const QString path = shippedConfigIniPath();
    const auto check = [&path] {
        QSettings s(path, QSettings::IniFormat);
        QCOMPARE(readConfigModel(), s.value(QStringLiteral("Config/Model")).toString());
        QCOMPARE(readBatteryFullLevel(), s.value(QStringLiteral("Config/BatteryFull"), 4200).toInt());
        QCOMPARE(readModelListName(), s.value(QStringLiteral("Mouse_List/0")).toString());
        LanguageList list;
        readLanguageList(list);
        QCOMPARE(list.count, qBound(0, s.value(QStringLiteral("FONT_LIST/LANGNUM")).toInt(), kMaxLanguages));
        QCOMPARE(list.names[0], s.value(QStringLiteral("FONT_LIST/LangName_0")).toString());
        QCOMPARE(readConfiguredFontFamily(), s.value(QStringLiteral("FONT_LIST/FONT_0")).toString());
    };
    check();
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("Config/Model"), QStringLiteral("Other model"));
        s.setValue(QStringLiteral("Config/BatteryFull"), 3999);
        s.setValue(QStringLiteral("FONT_LIST/FONT_0"), QStringLiteral("Some Font"));
    }
    check();
    QCOMPARE(readConfigModel(), QStringLiteral("Other model"));
    // Edited in place: read afresh.
    QByteArray text = readFileBytes(path);
    text.replace("3999", "4001");
    text.append("; edited\n");
    writeText(path, text);
    QCOMPARE(readBatteryFullLevel(), 4001);
    QFile::remove(path);
    QCOMPARE(readBatteryFullLevel(), 4200);
    QCOMPARE(readConfigModel(), QString());
}

// A settings file of the program's own folders with 100,000 more groups of one key each (1.4 MB,
// within the size a settings file may have) still reads as it did, and the reads a start makes
// take the same processor time as for any file of that size: far below what reading it again for
// every group would take (some minutes here). Config.ini, a slot file and LangConfig.ini in turn.
void TestSettingsSnapshot::manySmallGroupsReadInBoundedTime()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    writeLanguageId(1);
    ConfigBlock plain;
    loadDeviceSettings(plain);
    const QString product = readCurrentProductName();
    const QByteArray groups = "\n" + manySmallGroups(100000);

    for (const QString& file : {QStringLiteral("Config.ini"), QStringLiteral("Profile/Profile 1.prof"),
                                QStringLiteral("LangConfig.ini")}) {
        const QString path = configDirPath() + QLatin1Char('/') + file;
        const QByteArray before = readFileBytes(path);
        writeText(path, before + groups);
        QVERIFY(QFileInfo(path).size() <= kMaxScreenedFileSize);

        const qint64 start = threadProcessorMs();
        ConfigBlock read;
        loadDeviceSettings(read);
        QCOMPARE(readCurrentProductName(), product);
        QCOMPARE(readLanguageId(), 1);
        const qint64 spent = threadProcessorMs() - start;
        QVERIFY2(read == plain, qPrintable(file));
        QVERIFY2(spent < 20000, qPrintable(QStringLiteral("%1: %2 ms").arg(file).arg(spent)));
        writeText(path, before);
    }
}

// A long section name over every line of a file would be kept once per key: far more than the
// file's size. No file the program writes looks like that; it is refused.
void TestSettingsSnapshot::longGroupNameOnManyLinesRefused()
{
    const QByteArray name(100000, 'n');
    QByteArray text = "[" + name + "]\n";
    text.reserve(2100000);
    for (int i = 0; text.size() < 2000000; ++i)
        text += "k" + QByteArray::number(i) + "=1\n";
    SettingsSnapshot s;
    QVERIFY(!s.loadData(text));
    QVERIFY(!s.contains(QString::fromLatin1(name) + QStringLiteral("/k1")));
    // The same name over a few lines is read.
    QVERIFY(s.loadData("[" + name + "]\nk1=1\nk2=2\n"));
    QCOMPARE(s.intValue(QString::fromLatin1(name) + QStringLiteral("/k2"), 0), 2);
}

// A value that looks like a geometry form with 100,000 closing brackets in it is far longer than
// any such value: the file is refused, and found so without cutting the value into 100,000
// arguments of up to 100,000 characters each.
void TestSettingsSnapshot::geometryValueOfManyBracketsReadInBoundedTime()
{
    QByteArray brackets;
    for (int i = 0; i < 100000; ++i)
        brackets += "a)";
    for (const QByteArray& form : {QByteArray("@Size("), QByteArray("@Rect(1 2 3 "), QByteArray("@Point(")}) {
        SettingsSnapshot s;
        const qint64 start = threadProcessorMs();
        QVERIFY(!s.loadData("[PROFILE]\ndpi=" + form + brackets + "\n"));
        const qint64 spent = threadProcessorMs() - start;
        QVERIFY(!s.contains(QStringLiteral("PROFILE/dpi")));
        QVERIFY2(spent < 1000, qPrintable(QStringLiteral("%1 ms").arg(spent)));
    }
}

void TestSettingsSnapshot::filesQtReadsAreReadOrRefusedByTheScreen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("addition");
    for (const char* file : {"slot file", "LangConfig.ini", "Config.ini"}) {
        for (const char* addition : {"a 2,000-character section name with a key, then 1 MB of lines without a key",
                                     "a value continued over 1M lines",
                                     "a 100,000-character section name with 200 keys",
                                     "a 100,000-character section name with 400 keys"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(file), QLatin1String(addition))))
                << QString::fromLatin1(file) << QString::fromLatin1(addition);
    }
}

// Files that QSettings reads as they are, though the lines or the keys they hold take more room
// than usual: the program's reader reads every value QSettings reads from them, or, where the
// keys spelled out whole would take more room than a settings file may, the screen refuses the
// file as the reader does, so that it is set aside and told rather than read as the defaults, and
// both say why. Blank lines and lines without "=" under a long section name hold no key and take
// no room of a key: counted as keys, they would take some 1,000 times the room a settings file
// may.
void TestSettingsSnapshot::filesQtReadsAreReadOrRefusedByTheScreen()
{
    QFETCH(QString, file);
    QFETCH(QString, addition);
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    writeLanguageId(1);
    ProfileRecord stored;
    makeDefaultProfile(stored);
    stored.pollrate = 4;
    stored.LedMode = 5;
    QVERIFY(writeProfileFile(stored, QStringLiteral("Profile 1")));
    QVERIFY(writeMacroListEntry(0, QStringLiteral("macro")));

    QString path;
    QString section;
    if (file == QLatin1String("slot file")) {
        path = profileFilePath(QStringLiteral("Profile 1"));
        section = QStringLiteral("PROFILE");
    } else if (file == QLatin1String("LangConfig.ini")) {
        path = langConfigIniPath();
        section = QStringLiteral("Config");
    } else {
        path = userConfigIniPath();
        section = QStringLiteral("Config");
    }
    QByteArray text = readFileBytes(path);
    QVERIFY(text.endsWith('\n'));
    if (addition.startsWith(QLatin1String("a 2,000"))) {
        text += "[" + QByteArray(2000, 'n') + "]\nk=1\n";
        text.reserve(text.size() + 1100000);
        for (int i = 0; i < 96 * 1024; ++i)
            text += "\n\n\n\nno key\n";
    } else if (addition.startsWith(QLatin1String("a value continued"))) {
        // In the file's own section, each line of it ended as a text editor of another system ends
        // it.
        text += "[" + section.toLatin1() + "]\r\nnote=a";
        text.reserve(text.size() + 3 * 1000000 + 8);
        for (int i = 0; i < 1000000; ++i)
            text += "\\\r\n";
        text += "b\r\n";
    } else {
        const int keys = addition.contains(QLatin1String("200 keys")) ? 200 : 400;
        text += "[" + QByteArray(100000, 'n') + "]\n";
        for (int i = 0; i < keys; ++i)
            text += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    }
    QVERIFY(text.size() <= kMaxScreenedFileSize);
    writeText(path, text);

    SettingsSnapshot snapshot;
    CapturedLog log;
    if (!snapshot.load(path)) {
        QVERIFY2(!screenSettingsFile(path), "the reader refuses a file the screen passes");
        QVERIFY(addition.contains(QLatin1String("400 keys")));
        QStringList warned;
        for (const CapturedLog::Line& line : CapturedLog::lines())
            warned << line.text;
        const QString why = QStringLiteral("refusing settings file (its keys, each with its section's name, take "
                                           "more room than a settings file may): \"%1\"")
                                .arg(path);
        QCOMPARE(warned, (QStringList{why, why}));
        return;
    }
    QVERIFY2(screenSettingsFile(path), "the screen refuses a file the reader reads");
    QSettings qt(path, QSettings::IniFormat);
    if (addition.contains(QLatin1String("100,000-character section name"))) {
        // Every key of the long section, compared whole, would take minutes in the sanitizer build:
        // the first and the last of them, and how many there are.
        const QString name = QString(100000, QLatin1Char('n'));
        for (const QString& key : {name + QStringLiteral("/k0"), name + QStringLiteral("/k199")})
            QCOMPARE(snapshot.value(key), qt.value(key));
        QCOMPARE(snapshot.keyCountInGroup(name), 200);
        QCOMPARE(snapshot.allKeys().size(), qt.allKeys().size());
    } else {
        compareWithQt(path);
    }
    // What the program reads from the file is what QSettings reads.
    if (file == QLatin1String("slot file")) {
        ConfigBlock block;
        loadDeviceSettings(block);
        QCOMPARE(int(block.profiles[0].pollrate), 4);
        QCOMPARE(int(block.profiles[0].LedMode), 5);
        QVERIFY(block.profiles[0] == profileReadByQt(QStringLiteral("Profile 1"), block.profiles[0]));
    } else if (file == QLatin1String("LangConfig.ini")) {
        QCOMPARE(readLanguageId(), 1);
        QCOMPARE(qt.value(QStringLiteral("Config/LangID")).toInt(), 1);
    } else {
        QCOMPARE(readMacroList().value(0), QStringLiteral("macro"));
        QCOMPARE(qt.value(QStringLiteral("MACRO_LIST/0")).toString(), QStringLiteral("macro"));
        QCOMPARE(readCurrentProductName(), qt.value(QStringLiteral("Config/CurrentProductName")).toString());
        QVERIFY(!readCurrentProductName().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestSettingsSnapshot)
#include "tst_settingssnapshot.moc"
