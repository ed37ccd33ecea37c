// The language menu of the main window against the emulated mouse: a language whose file loads
// sets every text of the window again in that language and restarts the poll thread once; a
// language whose file is missing changes only the button's caption and the stored choice, and the
// language in force stays for texts made later; the stored choice is the language of the next
// start; the tray menu keeps the language of the start. Qt's own texts (those of its dialogs)
// follow the program's language where Qt has a translation for it (Qt's translations come from
// the Debian package qttranslations5-l10n) and are English where it has none.

#include "app/languages.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/presence.h"
#include "app/traymenu.h"
#include "device/pollcontroller.h"
#include "device/pollthread.h"
#include "storage/productdesc.h"
#include "storage/settings.h"
#include "support/languagefiles.h"
#include "widgets/mivolabel.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QSettings>
#include <QMenu>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One text of the window that every change of language sets: how to read it, its source text in
// the context "QObject" and what follows the translation.
struct WindowText {
    const char* what;
    const char* source;
    QString suffix;
    std::function<QString(const MainWindowUi&)> read;
};

QList<WindowText> windowTexts()
{
    QList<WindowText> texts = {
        {"version", "Version", QStringLiteral(" : ") + readProductVersion(),
         [](const MainWindowUi& u) { return u.versionLabel->m_Text; }},
        {"name tip", "Press Enter To Apply", {}, [](const MainWindowUi& u) { return u.nameEdit->toolTip(); }},
        {"name", "NAME", {}, [](const MainWindowUi& u) { return u.nameLabel->m_Text; }},
        {"frontView", "Front", {}, [](const MainWindowUi& u) { return u.frontViewButton->text(); }},
        {"sideView", "Side", {}, [](const MainWindowUi& u) { return u.sideViewButton->text(); }},
        {"firmware", "Firmware Update", {}, [](const MainWindowUi& u) { return u.firmwareButton->text(); }},
    };
    const struct {
        int button;
        const char* source;
        bool tip;
    } buttons[] = {{ProfileResetButton, "RESET", true}, {ProfileAddButton, "ADD", true},
                   {ProfileDeleteButton, "DELETE", true}, {ProfileCopyButton, "COPY", true},
                   {ResetAllButton, "Reset All", false}, {OkButton, "OK", false},
                   {CancelButton, "Cancel", false},        {ApplyButton, "Apply", false},
                   {LoadButton, "LOAD1", false},           {SaveButton, "SAVE", false},
                   {TabLightingButton, "LIGHTING", false}, {TabCustomizeButton, "CUSTOMIZE", false},
                   {TabDpiButton, "DPI", false},           {TabMacroButton, "MACRO", false}};
    for (const auto& b : buttons) {
        const int index = b.button;
        const bool tip = b.tip;
        texts.append({b.source, b.source, {}, [index, tip](const MainWindowUi& u) {
                          return tip ? u.toolButtons[index]->toolTip() : u.toolButtons[index]->text();
                      }});
    }
    for (int i = 0; i < kSlotButtonCount; ++i)
        texts.append({"slot button", "Profile", QStringLiteral(" %1").arg(i + 1),
                      [i](const MainWindowUi& u) { return u.slotButtons[i]->text(); }});
    for (int i = 0; i < kSlotButtonCount; ++i)
        texts.append({"slot entry", "Mode", QStringLiteral(" %1").arg(i + 1),
                      [i](const MainWindowUi& u) { return u.slotMenu->actions().value(i)->text(); }});
    return texts;
}

const char* const kFiles[] = {"en", "zh_CN", "de", "ja", "ru"};

// A text of Qt's file dialogs, as the application translates it now.
QString qtText()
{
    return QCoreApplication::translate("QFileDialog", "Look in:");
}

// Qt's translation of qtText() into the language; fails naming the package when it is missing.
QString qtTextIn(const QString& language)
{
    QTranslator qt;
    if (!qt.load(qtTranslationFile(language))) {
        QTest::qFail(qPrintable(qtTranslationFile(language)
                                + QStringLiteral(" does not load: install the Debian package qttranslations5-l10n "
                                                 "(scripts/deps.sh)")),
                     __FILE__, __LINE__);
        return QString();
    }
    return qt.translate("QFileDialog", "Look in:");
}

}  // namespace

class TestLanguageMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chooseLanguage_data();
    void chooseLanguage();
    void missingLanguageFile();
    void startsInStoredLanguage();
    void languageWithoutQtTranslation();

private:
    std::unique_ptr<WindowFixture> m_fix;
};

void TestLanguageMenu::init()
{
    m_fix = std::make_unique<WindowFixture>();
    QVERIFY(m_fix->seeded());
    m_fix->mouse().addReceiver();
    warningPending = false;
}

void TestLanguageMenu::cleanup()
{
    m_fix.reset();
    MivoMessageBox::clearTestAnswers();
    MivoMessageBox::takeShownForTest();
}

void TestLanguageMenu::chooseLanguage_data()
{
    QTest::addColumn<int>("index");
    for (int i = 1; i < 5; ++i)
        QTest::newRow(kFiles[i]) << i;
}

void TestLanguageMenu::chooseLanguage()
{
    QFETCH(int, index);
    QVERIFY(copyLanguageFiles(m_fix->env().appDir(), {"en", "zh_CN", "de", "ja", "ru"}));
    MousecfgWidget w;
    m_fix->timers().advance(500);
    QVERIFY(w.pollController().isPolling());
    const QString trayLoad = w.tray().trayIcon()->contextMenu()->actions().value(0)->text();
    MivoGetBatteryThread::resetMaxRunningCount();

    QAction* action = w.ui().languageMenu->actions().value(index);
    QVERIFY(action);
    action->trigger();

    QCOMPARE(currentLanguageIndex, index);
    QCOMPARE(w.languages().languageIndex(), index);
    QCOMPARE(readLanguageId(), index);
    QCOMPARE(w.ui().languageButton->text(), action->text());

    QTranslator expected;
    QVERIFY(expected.load(builtLanguageFile(QLatin1String(kFiles[index]))));
    QStringList wrong;
    for (const WindowText& t : windowTexts()) {
        const QString want = expected.translate("QObject", t.source) + t.suffix;
        const QString have = t.read(w.ui());
        if (have != want)
            wrong << QStringLiteral("%1: \"%2\", not \"%3\"").arg(QLatin1String(t.what), have, want);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // Texts made later follow the language too; the tray menu keeps the start's.
    QCOMPARE(QCoreApplication::translate("MousecfgWidget", "MOUSE OFF"),
             expected.translate("MousecfgWidget", "MOUSE OFF"));
    QCOMPARE(w.tray().trayIcon()->contextMenu()->actions().value(0)->text(), trayLoad);
    // Qt's own texts, in Qt's translation.
    const QString qtWanted = qtTextIn(QLatin1String(kFiles[index]));
    QVERIFY(!qtWanted.isEmpty() && qtWanted != QLatin1String("Look in:"));
    QCOMPARE(qtText(), qtWanted);

    // The poll thread stops for the change and runs again, once, after the pause.
    QVERIFY(!w.pollController().isPolling());
    m_fix->timers().advance(499);
    QVERIFY(!w.pollController().isPolling());
    m_fix->timers().advance(1);
    QVERIFY(w.pollController().isPolling());
    QTRY_COMPARE(MivoGetBatteryThread::runningCount(), 1);
    QVERIFY(MivoGetBatteryThread::maxRunningCount() <= 1);
}

void TestLanguageMenu::missingLanguageFile()
{
    QVERIFY(copyLanguageFiles(m_fix->env().appDir(), {"en"}));
    MousecfgWidget w;
    m_fix->timers().advance(500);
    QCOMPARE(w.ui().toolButtons[LoadButton]->text(), QStringLiteral("LOAD"));

    QAction* german = w.ui().languageMenu->actions().value(2);
    QVERIFY(german);
    german->trigger();

    // The caption, the stored choice and the index (fonts) change ...
    QCOMPARE(w.ui().languageButton->text(), QStringLiteral("Deutsch"));
    QCOMPARE(readLanguageId(), 2);
    QCOMPARE(currentLanguageIndex, 2);
    // ... no text of the window does, the poll thread keeps running, and English stays in force
    // for the texts made later.
    QCOMPARE(w.ui().toolButtons[LoadButton]->text(), QStringLiteral("LOAD"));
    QCOMPARE(w.ui().toolButtons[ResetAllButton]->text(), QStringLiteral("RESET ALL"));
    QVERIFY(w.pollController().isPolling());
    QCOMPARE(QCoreApplication::translate("QObject", "Warning"), QStringLiteral("WARNING"));
    QCOMPARE(QCoreApplication::translate("MousecfgWidget", "MOUSE OFF"), QStringLiteral("MOUSE OFF"));
    QVERIFY(!w.languages().translator()->isEmpty());
    QCOMPARE(qtText(), QStringLiteral("Look in:"));
}

void TestLanguageMenu::startsInStoredLanguage()
{
    QVERIFY(copyLanguageFiles(m_fix->env().appDir(), {"en", "zh_CN", "de", "ja", "ru"}));
    writeLanguageId(3);
    MousecfgWidget w;
    QTranslator japanese;
    QVERIFY(japanese.load(builtLanguageFile(QStringLiteral("ja"))));
    QCOMPARE(currentLanguageIndex, 3);
    QCOMPARE(w.ui().languageButton->text(), QStringLiteral("日本語"));
    QCOMPARE(w.ui().toolButtons[LoadButton]->text(), japanese.translate("QObject", "LOAD1"));
    QCOMPARE(w.ui().toolButtons[TabCustomizeButton]->text(), japanese.translate("QObject", "CUSTOMIZE"));
    QCOMPARE(qtText(), qtTextIn(QStringLiteral("ja")));

    // Back to English: Qt's texts too.
    w.ui().languageMenu->actions().value(0)->trigger();
    QCOMPARE(w.ui().toolButtons[LoadButton]->text(), QStringLiteral("LOAD"));
    QCOMPARE(qtText(), QStringLiteral("Look in:"));
}

void TestLanguageMenu::languageWithoutQtTranslation()
{
    // The last language of the list takes a language file that Qt has no translation for.
    QVERIFY(copyLanguageFiles(m_fix->env().appDir(), {"en", "de"}));
    const QString dir = m_fix->env().appDir() + QStringLiteral("/lang/");
    QVERIFY(QFile::copy(builtLanguageFile(QStringLiteral("ru")), dir + QStringLiteral("xx.qm")));
    QVERIFY(!QFile::exists(qtTranslationFile(QStringLiteral("xx"))));
    {
        QSettings shipped(shippedConfigIniPath(), QSettings::IniFormat);
        shipped.setValue(QStringLiteral("FONT_LIST/LangFile_4"), QStringLiteral("xx"));
    }
    writeLanguageId(2);
    MousecfgWidget w;
    QCOMPARE(qtText(), qtTextIn(QStringLiteral("de")));

    w.ui().languageMenu->actions().value(4)->trigger();
    QTranslator russian;
    QVERIFY(russian.load(builtLanguageFile(QStringLiteral("ru"))));
    QCOMPARE(w.ui().toolButtons[LoadButton]->text(), russian.translate("QObject", "LOAD1"));
    QCOMPARE(qtText(), QStringLiteral("Look in:"));
}

QTEST_MAIN(TestLanguageMenu)
#include "tst_languagemenu.moc"
