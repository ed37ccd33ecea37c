// The language files against the sources: each app/lang/*.ts is what
// scripts/update-translations.sh makes of the sources today, every text in it has a finished
// translation that keeps the source's placeholders and menu mnemonic, every language of the
// shipped list has its file and its compiled .qm, and the English file shows the intended texts
// in the contexts the program asks for them.
//
// A failure names the language, the context and the source text; the cure is
//     scripts/update-translations.sh
// and a translation for each text it reports.

#include "storage/paths.h"
#include "storage/settings.h"
#include "support/runtool.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString kLangDir = QStringLiteral(MOUSECFG_SOURCE_DIR "/app/lang");

struct Message {
    QString context;
    QString source;
    QString comment;
    QStringList translations;  // one, or one per plural form
    QString type;              // "", "unfinished", "vanished" or "obsolete"

    QString key() const { return context + QLatin1Char('\x1f') + source + QLatin1Char('\x1f') + comment; }
    QString describe() const
    {
        QString d = QStringLiteral("%1 \"%2\"").arg(context, source);
        if (!comment.isEmpty())
            d += QStringLiteral(" (%1)").arg(comment);
        return d;
    }
};

// The messages of a .ts file in file order; `ok` false when it cannot be read or parsed.
QList<Message> readTs(const QString& path, bool* ok)
{
    QList<Message> out;
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok)
        return out;
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    bool numerus = false;  // the message's translation holds one form per plural form
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                m = Message{context, {}, {}, {}, {}};
                numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (name == QLatin1String("source")) {
                m.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                m.comment = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                m.type = xml.attributes().value(QLatin1String("type")).toString();
                if (!numerus)
                    m.translations << xml.readElementText();
            } else if (name == QLatin1String("numerusform")) {
                m.translations << xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            out << m;
        }
    }
    *ok = !xml.hasError();
    return out;
}

QStringList languageFiles()
{
    QStringList names;
    for (const QString& f : QDir(kLangDir).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name))
        names << QFileInfo(f).completeBaseName();
    return names;
}

// The placeholders of a text (%1, %2, %n, %L1), sorted.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("%L?(\\d+|n)"));
    QStringList found;
    auto it = re.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    found.sort();
    return found;
}

// Whether a text carries a menu mnemonic ("&x", not "&&").
bool hasMnemonic(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("(^|[^&])&[^&\\s]"));
    return text.contains(re);
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // What the update step makes of the sources equals the shipped files.
    void filesFollowSources();
    // Every text of every file is translated, with its placeholders and mnemonic.
    void everyTextTranslated_data();
    void everyTextTranslated();
    // Each language of the shipped list has its language file and its compiled file.
    void shippedLanguagesHaveFiles();
    // English, the first language, shows the intended texts.
    void englishTexts_data();
    void englishTexts();
    // A text with a count shows the plural form the language gives that count.
    void pluralForms_data();
    void pluralForms();

private:
    QTemporaryDir m_fresh;
};

void TestTranslations::initTestCase()
{
    QVERIFY(m_fresh.isValid());
    QVERIFY2(languageFiles().size() >= 5, qPrintable(languageFiles().join(QLatin1Char(' '))));
}

void TestTranslations::filesFollowSources()
{
    const ToolRun update = runTool(QStringLiteral("bash"),
                                   {QStringLiteral(MOUSECFG_SOURCE_DIR "/scripts/update-translations.sh"),
                                    QStringLiteral("--into"), m_fresh.path()},
                                   {}, 120000);
    QVERIFY_RAN(update);
    QVERIFY2(update.exitCode == 0, qPrintable(update.output + update.errors));

    QStringList faults;
    for (const QString& lang : languageFiles()) {
        const QString shippedPath = kLangDir + QLatin1Char('/') + lang + QStringLiteral(".ts");
        const QString freshPath = m_fresh.path() + QLatin1Char('/') + lang + QStringLiteral(".ts");
        bool ok1 = false;
        bool ok2 = false;
        const QList<Message> shipped = readTs(shippedPath, &ok1);
        const QList<Message> fresh = readTs(freshPath, &ok2);
        QVERIFY2(ok1 && ok2, qPrintable(lang));
        QSet<QString> shippedKeys;
        for (const Message& m : shipped)
            shippedKeys << m.key();
        QSet<QString> freshKeys;
        for (const Message& m : fresh) {
            freshKeys << m.key();
            if (!shippedKeys.contains(m.key()))
                faults << QStringLiteral("%1: new in the sources: %2").arg(lang, m.describe());
        }
        for (const Message& m : shipped)
            if (!freshKeys.contains(m.key()))
                faults << QStringLiteral("%1: no longer in the sources: %2").arg(lang, m.describe());
        QFile a(shippedPath);
        QFile b(freshPath);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        if (a.readAll() != b.readAll() && faults.isEmpty())
            faults << QStringLiteral("%1: the file differs from what the update step writes").arg(lang);
    }
    if (!faults.isEmpty())
        faults << QStringLiteral("Run scripts/update-translations.sh, then translate what it marks unfinished.");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestTranslations::everyTextTranslated_data()
{
    QTest::addColumn<QString>("lang");
    for (const QString& lang : languageFiles())
        QTest::newRow(qPrintable(lang)) << lang;
}

void TestTranslations::everyTextTranslated()
{
    QFETCH(QString, lang);
    bool ok = false;
    const QList<Message> messages = readTs(kLangDir + QLatin1Char('/') + lang + QStringLiteral(".ts"), &ok);
    QVERIFY(ok);
    QVERIFY(!messages.isEmpty());
    QStringList faults;
    for (const Message& m : messages) {
        if (!m.type.isEmpty()) {
            faults << QStringLiteral("%1: %2: %3").arg(lang, m.type, m.describe());
            continue;
        }
        bool empty = m.translations.isEmpty();
        for (const QString& t : m.translations)
            empty = empty || t.isEmpty();
        if (empty) {
            faults << QStringLiteral("%1: no translation: %2").arg(lang, m.describe());
            continue;
        }
        for (const QString& t : m.translations) {
            // Plural forms may drop %n (Japanese and Chinese have one form); %1, %2 stay.
            QStringList want = placeholders(m.source);
            QStringList have = placeholders(t);
            if (m.translations.size() > 1) {
                want.removeAll(QStringLiteral("%n"));
                have.removeAll(QStringLiteral("%n"));
            }
            if (want != have)
                faults << QStringLiteral("%1: placeholders %2 become %3 in \"%4\": %5")
                              .arg(lang, want.join(QLatin1Char(',')), have.join(QLatin1Char(',')), t,
                                   m.describe());
            if (hasMnemonic(m.source) != hasMnemonic(t))
                faults << QStringLiteral("%1: the mnemonic is lost or added in \"%2\": %3").arg(lang, t, m.describe());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestTranslations::shippedLanguagesHaveFiles()
{
    setAppDirPath(QStringLiteral(MOUSECFG_BUILD_APP_DIR));
    LanguageList list;
    readLanguageList(list);
    QVERIFY(list.count >= 5);
    QCOMPARE(list.files[0], QStringLiteral("en"));
    for (int i = 0; i < list.count; ++i) {
        const QString& file = list.files[i];
        QVERIFY2(QFile::exists(kLangDir + QLatin1Char('/') + file + QStringLiteral(".ts")), qPrintable(file));
        QTranslator translator;
        QVERIFY2(translator.load(QStringLiteral(MOUSECFG_BUILD_APP_DIR "/lang/") + file + QStringLiteral(".qm")),
                 qPrintable(file));
        QVERIFY(!list.names[i].isEmpty());
    }
}

void TestTranslations::englishTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    const auto row = [](const char* context, const char* source, const char* english) {
        QTest::addRow("%s %s", context, source)
            << QString::fromLatin1(context) << QString::fromUtf8(source) << QString::fromUtf8(english);
    };
    // The main window's texts, in capitals.
    row("QObject", "Version", "VERSION");
    row("QObject", "Press Enter To Apply", "PRESS ENTER TO APPLY");
    row("QObject", "NAME", "NAME");
    row("QObject", "RESET", "RESET");
    row("QObject", "ADD", "ADD");
    row("QObject", "DELETE", "DELETE");
    row("QObject", "COPY", "COPY");
    row("QObject", "Reset All", "RESET ALL");
    row("QObject", "OK", "OK");
    row("QObject", "Cancel", "CANCEL");
    row("QObject", "Apply", "APPLY");
    row("QObject", "LOAD1", "LOAD");
    row("QObject", "SAVE", "SAVE");
    row("QObject", "LIGHTING", "LIGHTING");
    row("QObject", "CUSTOMIZE", "CUSTOMIZE");
    row("QObject", "DPI", "DPI");
    row("QObject", "MACRO", "MACRO");
    row("QObject", "Firmware Update", "FIRMWARE UPDATE");
    row("QObject", "Front", "FRONT");
    row("QObject", "Side", "SIDE");
    row("QObject", "Profile", "PROFILE");
    row("QObject", "Mode", "MODE");
    // Texts whose context is not QObject.
    row("MousecfgWidget", "MOUSE OFF", "MOUSE OFF");
    row("MousecfgWidget", "&Load Config", "&Load Config");
    row("MousecfgWidget", "&Quit", "&Quit");
    row("MivoMessageBox", "Ok", "OK");
    row("MivoMessageBox", "Yes", "YES");
    row("MacroDialog", "Load Macro File", "Load Macro File");
    row("MivoGunsetDialog", "GUN SET", "GUN SET");
    row("MivoReportRate", "REPORT RATE", "REPORT RATE");
    row("QObject", "Times:", "TIMES:");
    row("QObject", "Delay:", "DELAY(ms):");
}

void TestTranslations::englishTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, english);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(MOUSECFG_BUILD_APP_DIR "/lang/en.qm")));
    QCOMPARE(translator.translate(context.toLatin1().constData(), source.toUtf8().constData()), english);
}

void TestTranslations::pluralForms_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    const char* source = nullptr;
    const char* context = "QObject";
    const auto row = [&](const char* lang, int count, const char* shown) {
        QTest::addRow("%s: %s %d", source, lang, count)
            << QString::fromLatin1(context) << QString::fromLatin1(source) << QString::fromLatin1(lang) << count
            << QString::fromUtf8(shown);
    };
    // The notice of files not written: one file, and five.
    source = "%n file(s) could not be written:";
    row("en", 1, "This file could not be written:");
    row("en", 5, "These 5 files could not be written:");
    row("de", 1, "Diese Datei konnte nicht geschrieben werden:");
    row("de", 5, "Diese 5 Dateien konnten nicht geschrieben werden:");
    row("ja", 1, "1 個のファイルに書き込めませんでした：");
    row("ja", 5, "5 個のファイルに書き込めませんでした：");
    row("zh_CN", 1, "1 个文件无法写入：");
    row("zh_CN", 5, "5 个文件无法写入：");
    // Russian has three forms: 1 and 21, 2 to 4 and 22, and 5 to 20.
    row("ru", 1, "Не удалось записать 1 файл:");
    row("ru", 3, "Не удалось записать 3 файла:");
    row("ru", 5, "Не удалось записать 5 файлов:");
    row("ru", 11, "Не удалось записать 11 файлов:");
    row("ru", 21, "Не удалось записать 21 файл:");
    // A macro DELETE kept, since a button in a file that could not be written still uses it.
    source = "%n file(s) could not be written. The macro was kept because a button there still uses it:";
    row("en", 1, "This file could not be written. The macro was kept because a button there still uses it:");
    row("en", 2, "These 2 files could not be written. The macro was kept because a button there still uses it:");
    row("de", 2, "Diese 2 Dateien konnten nicht geschrieben werden. Das Makro wurde behalten, weil eine Taste darin es "
                 "noch verwendet:");
    row("ru", 1, "Не удалось записать 1 файл. Макрос оставлен, так как кнопка в нём всё ещё его использует:");
    row("ru", 3, "Не удалось записать 3 файла. Макрос оставлен, так как кнопка в них всё ещё его использует:");
    row("ru", 5, "Не удалось записать 5 файлов. Макрос оставлен, так как кнопка в них всё ещё его использует:");
    // Exported macro files that were there already.
    source = "%n file(s) already exist and were not replaced:";
    row("en", 1, "This file already exists and was not replaced:");
    row("en", 2, "These 2 files already exist and were not replaced:");
    row("de", 2, "Diese 2 Dateien existieren bereits und wurden nicht ersetzt:");
    row("ru", 1, "1 файл уже существует и не был заменён:");
    row("ru", 2, "2 файла уже существуют и не были заменены:");
    row("ru", 5, "5 файлов уже существуют и не были заменены:");
    // The last line of a message box whose files do not all fit.
    source = "... and %n more";
    context = "MivoPathLabel";
    row("en", 1, "... and 1 more");
    row("en", 190, "... and 190 more");
    row("de", 1, "... und 1 weitere Datei");
    row("de", 190, "... und 190 weitere Dateien");
    row("ja", 190, "... ほか 190 個のファイル");
    row("zh_CN", 190, "... 以及其他 190 个文件");
    row("ru", 1, "... и ещё 1 файл");
    row("ru", 3, "... и ещё 3 файла");
    row("ru", 190, "... и ещё 190 файлов");
    row("ru", 191, "... и ещё 191 файл");
}

void TestTranslations::pluralForms()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, lang);
    QFETCH(int, count);
    QFETCH(QString, shown);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(MOUSECFG_BUILD_APP_DIR "/lang/") + lang + QStringLiteral(".qm")));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString text =
        QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData(), nullptr, count);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(text, shown);
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
