#include "storage/filescreen.h"
#include "storage/storagelog.h"
#include "support/testenv.h"

#include <QColor>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtTest>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Each value as one text (elements joined by a separator), sorted. `unescapeAt` drops the first
// "@" of "@@", as Qt does when it turns the text into a value.
QStringList joined(const QVector<QStringList>& values, bool unescapeAt)
{
    QStringList out;
    for (QStringList v : values) {
        for (QString& e : v)
            if (unescapeAt && e.startsWith(QLatin1String("@@")))
                e.remove(0, 1);
        out << v.join(QChar(1));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The values Qt's settings layer reads from the file, in the same form.
QStringList qtValues(const QString& path)
{
    QSettings s(path, QSettings::IniFormat);
    QVector<QStringList> values;
    for (const QString& key : s.allKeys()) {
        const QVariant v = s.value(key);
        if (v.userType() == QMetaType::QStringList || v.userType() == QMetaType::QVariantList)
            values << v.toStringList();
        else
            values << QStringList{v.toString()};
    }
    return joined(values, false);
}

} // namespace

class TestFileScreen : public QObject {
    Q_OBJECT
private slots:
    void coloursTheProgramWritesPass();
    void readsValuesAsQtDoes();
    void readsFuzzedValuesAsQtDoes();
    void hostileValuesAreRefused_data();
    void hostileValuesAreRefused();
    void onlyRegularFilesOfAtMost4MB();
    void readsAtMostOneByteOverTheLimit_data();
    void readsAtMostOneByteOverTheLimit();
    void readsAFileLongerThanItsSize();
    void byteOrderMarksAreReadAsQtReadsThem_data();
    void byteOrderMarksAreReadAsQtReadsThem();
    void oneLeadingMarkPasses();
    void refusalsAreStorageWarnings();

private:
    QTemporaryDir m_dir;
};

void TestFileScreen::coloursTheProgramWritesPass()
{
    const QString path = m_dir.path() + QStringLiteral("/colours.ini");
    QFile::remove(path);
    QVector<QColor> colours{QColor()};
    for (int v = 0; v < 256; ++v) {
        colours << QColor(v, 255 - v, (v * 7) % 256) << QColor(v, v, v, v);
        colours << QColor::fromHsv((v * 17) % 360, v, 255 - v);
    }
    colours << QColor::fromHsv(-1, 0, 128); // achromatic
    {
        QSettings s(path, QSettings::IniFormat);
        for (int i = 0; i < colours.size(); ++i)
            s.setValue(QStringLiteral("G%1/c%2").arg(i % 3).arg(i), colours[i]);
        s.setValue(QStringLiteral("text"), QStringLiteral("a,b;c=\"d\\e @x \u00e4\u4e2d"));
        s.setValue(QStringLiteral("at"), QStringLiteral("@Variant(not really)"));
        s.setValue(QStringLiteral("list"), QStringList{"x", "@y", "z,w"});
        s.setValue(QStringLiteral("rect"), QRect(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647));
        s.setValue(QStringLiteral("size"), QSize(-2147483647 - 1, 2147483647));
        s.setValue(QStringLiteral("point"), QPoint(-2147483647 - 1, -2147483647 - 1));
    }
    QVERIFY(screenSettingsFile(path));
    QSettings s(path, QSettings::IniFormat);
    for (int i = 0; i < colours.size(); ++i)
        QCOMPARE(s.value(QStringLiteral("G%1/c%2").arg(i % 3).arg(i)).value<QColor>(), colours[i]);
}

void TestFileScreen::readsValuesAsQtDoes()
{
    const QString path = m_dir.path() + QStringLiteral("/tricky.ini");
    const QByteArray text =
        "\xef\xbb\xbf[General]\n"
        "a=plain text\n"
        "b = \"quoted, with comma\" \n"
        "c=one, two ,three\n"
        "d=x\\\ny\n"
        "e=\"spans\nlines\"\n"
        "f=tab\\there\\x41\\x4e2d\\101\\7z\n"
        "g=comment;after\n"
        "; a comment line=with equals\n"
        "h=\\x10041overflow\n"
        "i=\\q\\?\\'\\\"\n"
        "[Sec]\n"
        "j=\"\" lead\n"
        "k=a,\n"
        "l=\\\r\ncontinued\n"
        "m=\\x\n"
        "n=  \n";
    writeBytes(path, text);
    QCOMPARE(joined(iniValueElements(text, true), true), qtValues(path));
}

void TestFileScreen::readsFuzzedValuesAsQtDoes()
{
    static const char* const tokens[] = {
        "a", "Z", "@", " ", "\t", "\"", ",", ";", "=", "\\", "\\x4", "0", "f", "G", "\\101", "\\7", "\\n",
        "\\\n", "\\\r\n", "\\x", "\\xFFFFF", "\xe9", "\\\"", "\\?", "\\q", "#", "(", ")", "[", "]",
        "\xef\xbb\xbf", "\xc3\xa4", "\xc3", "\xe4\xb8\xad", "\xf0\x9f\x98\x80"};
    const int tokenCount = int(sizeof tokens / sizeof tokens[0]);
    quint32 seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    for (int file = 0; file < 1000; ++file) {
        // A file name of its own each time: Qt's settings layer caches what it parsed per path.
        const QString path = m_dir.path() + QStringLiteral("/fuzz%1.ini").arg(file);
        // Every other file starts with a byte-order mark, which Qt reads as UTF-8.
        QByteArray text = (file % 2) ? QByteArray("\xef\xbb\xbf") : QByteArray();
        for (int line = 0; line < 20; ++line) {
            text += "k" + QByteArray::number(line) + "=";
            const int n = next(12);
            QByteArray previous;
            bool comment = false;
            for (int t = 0; t < n; ++t) {
                QByteArray token = tokens[next(tokenCount)];
                // An escaped backslash before a line break, or a line break after a comment,
                // would start a line with a key of its own, which Qt stores under a normalised
                // name that the comparison cannot look up.
                if ((previous == "\\" || comment) && token.contains('\n'))
                    token = "a";
                comment = comment || token == ";";
                text += token;
                previous = token;
            }
            text += "\n";
        }
        writeBytes(path, text);
        const QStringList mine = joined(iniValueElements(text, startsWithUtf8Mark(text)), true);
        const QStringList qt = qtValues(path);
        if (mine != qt)
            qWarning() << "file" << file << text;
        QCOMPARE(mine, qt);
    }
}

void TestFileScreen::hostileValuesAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray list = "\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)";
    QTest::newRow("list of two billion") << "k=@Variant(" + list + "\n";
    QTest::newRow("quoted") << "k=\"@Variant(" + list + "\"\n";
    QTest::newRow("after spaces") << "k=   @Variant(" + list + "\n";
    QTest::newRow("after empty quotes") << "k=\"\" @Variant(" + list + "\n";
    QTest::newRow("list element") << "k=a, @Variant(" + list + "\n";
    QTest::newRow("quoted list element") << "k=a,\"@Variant(" + list + "\"\n";
    QTest::newRow("hex escaped at sign") << "k=\\x40Variant(" + list + "\n";
    QTest::newRow("octal escaped at sign") << "k=\\100Variant(" + list + "\n";
    QTest::newRow("overflowing hex escape") << "k=\\x10040Variant(" + list + "\n";
    QTest::newRow("line continuation") << "k=@Vari\\\nant(" + list + "\n";
    QTest::newRow("in a section") << "[A]\nx=1\n[B]\nk=@Variant(" + list + "\n";
    QTest::newRow("after a comment") << "; note\nk=@Variant(" + list + "\n";
    QTest::newRow("date-time") << QByteArray("k=@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0\\0\\0\\0)\n");
    QTest::newRow("picture type") << QByteArray("k=@Variant(\\0\\0\\0\\x46\\0\\0\\0\\0)\n");
    QTest::newRow("colour, unknown kind") << QByteArray("k=@Variant(\\0\\0\\0\\x43\\x5\\xff\\xff\\0\\0\\0\\0\\0\\0\\0\\0)\n");
    QTest::newRow("colour, negative kind") << QByteArray("k=@Variant(\\0\\0\\0\\x43\\xff\\xff\\xff\\0\\0\\0\\0\\0\\0\\0\\0)\n");
    QTest::newRow("colour, hue out of range") << QByteArray("k=@Variant(\\0\\0\\0\\x43\\x2\\xff\\xff\\xff\\0\\0\\0\\0\\0\\0\\0)\n");
    QTest::newRow("colour, cut short") << QByteArray("k=@Variant(\\0\\0\\0\\x43\\x1\\xff)\n");
    QTest::newRow("no closing bracket") << "k=@Variant(" + list.chopped(1) + "\n";
    // Qt's reader of these forms takes time with the square of the closing brackets.
    const QByteArray brackets(200000, ')');
    QTest::newRow("size of many brackets") << "k=@Size(" + brackets + "\n";
    QTest::newRow("rectangle of many brackets") << "k=a,@Rect(1 2 3 " + brackets + "\n";
    QTest::newRow("point of many brackets, escaped") << "k=\\x40Point(" + brackets + "\n";
}

void TestFileScreen::hostileValuesAreRefused()
{
    QFETCH(QByteArray, text);
    QVERIFY(!screenSettingsData(text));
    // The same text hidden behind a good first line.
    QVERIFY(!screenSettingsData("[PROFILE]\nLedMode\\LED_MODE_0_RGB=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\xff\\xff\\0\\0\\0\\0\\0\\0)\n" + text));
}

void TestFileScreen::onlyRegularFilesOfAtMost4MB()
{
    const QString base = m_dir.path();
    QVERIFY(screenSettingsFile(base + QStringLiteral("/missing.ini")));
    QVERIFY(!screenSettingsFile(base));
    const QString fifo = base + QStringLiteral("/fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!screenSettingsFile(fifo));
    QVERIFY(QFile::link(base + QStringLiteral("/nowhere"), base + QStringLiteral("/dangling")));
    QVERIFY(!screenSettingsFile(base + QStringLiteral("/dangling")));

    const QString big = base + QStringLiteral("/big.ini");
    writeBytes(big, "k=" + QByteArray(kMaxScreenedFileSize - 3, 'x') + "\n");
    QVERIFY(screenSettingsFile(big));
    writeBytes(big, "k=" + QByteArray(kMaxScreenedFileSize - 2, 'x') + "\n");
    QVERIFY(!screenSettingsFile(big));
}

// What a reader gets of a file: all of it up to one byte over the limit, from where the file
// stands, in a buffer no larger than the file (not one of the limit's size for every file).
void TestFileScreen::readsAtMostOneByteOverTheLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("empty") << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("small") << qint64(772) << qint64(0) << qint64(772);
    QTest::newRow("rest of a small one") << qint64(772) << qint64(700) << qint64(72);
    QTest::newRow("at the limit") << kMaxScreenedFileSize << qint64(0) << kMaxScreenedFileSize;
    QTest::newRow("one byte over") << kMaxScreenedFileSize + 1 << qint64(0) << kMaxScreenedFileSize + 1;
    QTest::newRow("far over") << 2 * kMaxScreenedFileSize << qint64(0) << kMaxScreenedFileSize + 1;
}

void TestFileScreen::readsAtMostOneByteOverTheLimit()
{
    QFETCH(qint64, size);
    QFETCH(qint64, from);
    QFETCH(qint64, expected);
    QByteArray bytes(int(size), 'x');
    for (qint64 i = 0; i < size; i += 4093)
        bytes[int(i)] = char('a' + i % 26);
    const QString path = m_dir.path() + QStringLiteral("/read.ini");
    writeBytes(path, bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.seek(from));
    const QByteArray data = readUpToScreenedSize(file);
    QCOMPARE(qint64(data.size()), expected);
    QVERIFY(data == bytes.mid(int(from), int(expected)));
    QVERIFY(data.capacity() <= qMax(expected, qint64(1)) + 64);
}

// A file whose size says nothing (a pipe) or that grew since its size was taken is read on to
// its end, up to the limit.
void TestFileScreen::readsAFileLongerThanItsSize()
{
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    QByteArray bytes(5000, 'p');
    bytes[4999] = 'z';
    QCOMPARE(::write(ends[1], bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(ends[1]);
    QFile pipe;
    QVERIFY(pipe.open(ends[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    QCOMPARE(readUpToScreenedSize(pipe), bytes);
    QCOMPARE(pipe.error(), QFileDevice::NoError);

    // A read that fails gives nothing, and the file says why.
    const int dir = ::open(QFile::encodeName(m_dir.path()).constData(), O_RDONLY);
    QVERIFY(dir >= 0);
    QFile directory;
    QVERIFY(directory.open(dir, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    QVERIFY(readUpToScreenedSize(directory).isEmpty());
    QVERIFY(directory.error() != QFileDevice::NoError);
}

// Forms that hide a variant value behind UTF-8 byte-order marks: Qt's reader drops a mark at the
// start of every piece of text it decodes, so "<mark>@Variant(" and "@Var""<mark>iant(" reach its
// binary stream. "%" stands for the payload. Each form is checked against Qt itself with a
// colour the program writes (Qt must decode it as that colour, and the screen lets it pass), and
// refused with a payload that makes Qt's stream allocate without bound.
void TestFileScreen::byteOrderMarksAreReadAsQtReadsThem_data()
{
    QTest::addColumn<bool>("leadingMark");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("decoded"); // Qt reads the value as a variant, not as text
    const QByteArray bom = "\xef\xbb\xbf";
    QTest::newRow("mark before @Variant") << true << "k=" + bom + "@Variant(%\n" << true;
    QTest::newRow("prefix split by quotes") << true << "k=\"@Var\"\"" + bom + "iant(%\"\n" << true;
    QTest::newRow("quoted mark") << true << "k=\"" + bom + "@Variant(%\"\n" << true;
    QTest::newRow("after escaped at sign") << true << "k=\\x40" + bom + "Variant(%\n" << true;
    QTest::newRow("list element") << true << "k=a," + bom + "@Variant(%\n" << true;
    QTest::newRow("line continuation") << true << "k=@Var\\\n" + bom + "iant(%\n" << true;
    QTest::newRow("spaces, then mark") << true << "k=  " + bom + "@Variant(%\n" << true;
    QTest::newRow("in a section") << true << "[S]\nk=" + bom + "@Variant(%\n" << true;
    QTest::newRow("date-time") << true << "k=" + bom + "@DateTime(%\n" << true;
    // Only the first mark of a piece is dropped: the value stays text.
    QTest::newRow("two marks") << true << "k=" + bom + bom + "@Variant(%\n" << false;
    // Without a leading mark the file is read as Latin-1 and a mark is three characters of text.
    QTest::newRow("no leading mark") << false << "k=" + bom + "@Variant(%\n" << false;
}

void TestFileScreen::byteOrderMarksAreReadAsQtReadsThem()
{
    QFETCH(bool, leadingMark);
    QFETCH(QByteArray, line);
    QFETCH(bool, decoded);
    // The first line of a file with a mark holds the mark in its key: the value under test
    // comes second.
    const QByteArray form = (leadingMark ? QByteArray("\xef\xbb\xbf") : QByteArray()) + "x=1\n" + line;
    static int fileNumber = 0;
    // A file name of its own each time: Qt's settings layer caches what it parsed per path.
    const QString path = m_dir.path() + QStringLiteral("/mark%1.ini").arg(++fileNumber);
    QByteArray good = form;
    const bool dateTime = form.contains("@DateTime");
    // A colour the program writes; for the date-time row, a date-time (never accepted).
    good.replace('%', dateTime ? QByteArray("\\0\\0\\0\\x10\\0" "\\0\\0\\0\\0\\0\\x25\\x80\\0" "\\0\\0\\0\\0" "\\x1)")
                               : QByteArray("\\0\\0\\0\\x43\\x1\\xff\\xff\\xff\\xff\\0\\0\\0\\0\\0\\0)"));
    writeBytes(path, good);
    QVariant value = QSettings(path, QSettings::IniFormat)
                         .value(line.startsWith('[') ? QStringLiteral("S/k") : QStringLiteral("k"));
    if (value.userType() == QMetaType::QVariantList)
        value = value.toList().value(1);
    if (!decoded) {
        QCOMPARE(value.userType(), int(QMetaType::QString));
        QVERIFY(screenSettingsFile(path));
    } else if (dateTime) {
        QCOMPARE(value.userType(), int(QMetaType::QDateTime));
        QVERIFY(!screenSettingsFile(path));
    } else {
        QCOMPARE(value.value<QColor>(), QColor(255, 0, 0));
        QVERIFY(screenSettingsFile(path));
    }

    QByteArray hostile = form;
    hostile.replace('%', "\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)");
    QCOMPARE(screenSettingsData(hostile), !decoded);
}

// A file that starts with one byte-order mark and holds the program's own values passes, and Qt
// reads its text as UTF-8. A colour that is sound only when read as UTF-8 is refused: a section
// that a later settings object parses from Qt's cache is read as Latin-1.
void TestFileScreen::oneLeadingMarkPasses()
{
    const QString path = m_dir.path() + QStringLiteral("/leading.ini");
    const QByteArray text = "\xef\xbb\xbf[PROFILE]\n"
                            "LedMode\\LED_MODE_0_RGB=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\0\\0\\xff\\xff\\0\\0\\0\\0)\n"
                            "ProfileName=\xc3\xa4 \xe4\xb8\xad\n";
    writeBytes(path, text);
    QVERIFY(screenSettingsFile(path));
    QSettings s(path, QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("PROFILE/LedMode/LED_MODE_0_RGB")).value<QColor>(), QColor(0, 255, 0));
    QCOMPARE(s.value(QStringLiteral("PROFILE/ProfileName")).toString(), QStringLiteral("\u00e4 \u4e2d"));

    // Read as UTF-8 the hue is 0; read as Latin-1 it is 0xC3BF, outside 0-35999.
    const QByteArray twoWays = "\xef\xbb\xbfk=@Variant(\\0\\0\\0\\x43\\x2\xc3\xbf\xc3\xbf\\0\\0\\0\\0\\0\\0\\0\\0)\n";
    QVERIFY(!screenSettingsData(twoWays));
}

namespace {
struct LoggedMessage {
    QtMsgType type;
    QString category;
    QString text;
};
QVector<LoggedMessage> g_logged;
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_logged.append({type, QString::fromLatin1(context.category), text});
}
} // namespace

void TestFileScreen::refusalsAreStorageWarnings()
{
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QVERIFY(!lcStorage().isDebugEnabled());
    QVERIFY(lcStorage().isWarningEnabled());
    const QString path = m_dir.path() + QStringLiteral("/refused.ini");
    writeBytes(path, "k=@DateTime(\\0)\n");
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    const bool passed = screenSettingsFile(path);
    qInstallMessageHandler(previous);
    QVERIFY(!passed);
    QCOMPARE(g_logged.size(), 1);
    QCOMPARE(g_logged[0].type, QtWarningMsg);
    QCOMPARE(g_logged[0].category, QStringLiteral("mousecfg.storage"));
    QVERIFY(g_logged[0].text.contains(path));
}

QTEST_GUILESS_MAIN(TestFileScreen)
#include "tst_filescreen.moc"
