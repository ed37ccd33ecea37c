#include "storage/filescreen.h"
#include "storage/storagelog.h"
#include "support/testenv.h"

#include <QColor>
#include <QFile>
#include <QtTest>
#include <algorithm>
#include <sys/stat.h>

namespace {

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Each value as one text (elements joined by a separator), sorted.
QStringList joined(const QVector<QStringList>& values)
{
    QStringList out;
    for (QStringList v : values) {
        for (QString& e : v)
            if (e.startsWith(QLatin1String("@@")))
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
    return joined(values);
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
    QCOMPARE(joined(iniValueElements(text)), qtValues(path));
}

void TestFileScreen::readsFuzzedValuesAsQtDoes()
{
    static const char* const tokens[] = {
        "a", "Z", "@", " ", "\t", "\"", ",", ";", "=", "\\", "\\x4", "0", "f", "G", "\\101", "\\7", "\\n",
        "\\\n", "\\\r\n", "\\x", "\\xFFFFF", "\xe9", "\\\"", "\\?", "\\q", "#", "(", ")", "[", "]"};
    const int tokenCount = int(sizeof tokens / sizeof tokens[0]);
    quint32 seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    for (int file = 0; file < 1000; ++file) {
        // A file name of its own each time: Qt's settings layer caches what it parsed per path.
        const QString path = m_dir.path() + QStringLiteral("/fuzz%1.ini").arg(file);
        QByteArray text;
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
        const QStringList mine = joined(iniValueElements(text));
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
