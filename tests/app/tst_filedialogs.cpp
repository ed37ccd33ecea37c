// The program's file dialogs as a user meets them, against the emulated mouse and with nothing
// queued at the file-dialog seam: every dialog of the window and of its macro page is Qt's own,
// takes no style sheet of a page (its labels and column headers stand out from their
// background) and speaks German when the program does; SAVE's dialog gives a typed name its
// ".conf", asks about replacing the file it will write, and LOAD1's dialog lists what SAVE wrote;
// the profile export does so with ".prof", the macro EXPORT with ".MSMACRO", and IMPORT takes
// what EXPORT wrote.
//
// Qt's German texts come from Qt's translations (Debian package qttranslations5-l10n, installed
// by scripts/deps.sh); without them the tests fail and name the package.

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/windowworld.h"
#include "macro/macrodialog.h"
#include "resources/resources.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "support/languagefiles.h"
#include "support/modaldialog.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

const int kGerman = 2;  // the shipped language list: en, zh_CN, de, ja, ru

int luminance(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// How far the brightest or darkest pixel of the widget as drawn lies from its most common
// colour (its background): the contrast of its text, 0 to 255.
int drawnContrast(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int contrast = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        contrast = qMax(contrast, qAbs(luminance(it.key()) - luminance(background)));
    return contrast;
}

// The names the dialog's file list shows, once its directory has been read.
QStringList listedNames(QFileDialog* dialog)
{
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    if (!view || !view->model())
        return names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

QString stampOf(const QString& path)
{
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("MouseName/Name")).toString();
}

}  // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Each dialog in German: Qt's own, no page's style sheet, readable, German labels.
    void dialogsReadableInGerman_data();
    void dialogsReadableInGerman();
    // The dialogs of SAVE, the profile export and the macro EXPORT: the name written for the name
    // typed, and the matching import's dialog (LOAD1, the profile import, IMPORT) lists it; IMPORT
    // takes it into an empty macro list under its name.
    void exportGivesTheSuffix_data();
    void exportGivesTheSuffix();
    // SAVE's question about an existing file is about the file that is written.
    void saveAsksAboutTheFileWritten();

private:
    void makeWindow();
    // Clicks what opens the dialog of a row of dialogsReadableInGerman.
    void open(const QString& which);

    std::unique_ptr<WindowWorld> m_world;
    std::unique_ptr<QTemporaryDir> m_outside;
    std::unique_ptr<MousecfgWidget> m_window;
};

void TestFileDialogs::initTestCase()
{
    initSkinResources();
    const QString german = qtTranslationFile(QStringLiteral("de"));
    QVERIFY2(QFile::exists(german), qPrintable(german + QStringLiteral(" is missing: install the Debian package "
                                                                      "qttranslations5-l10n (scripts/deps.sh)")));
}

void TestFileDialogs::init()
{
    m_world = std::make_unique<WindowWorld>();
    QVERIFY(m_world->seeded);
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_outside->isValid());
    QVERIFY(copyLanguageFiles(m_world->fixture.env().appDir(), {"en", "zh_CN", "de", "ja", "ru"}));
}

void TestFileDialogs::cleanup()
{
    m_window.reset();
    m_outside.reset();
    m_world.reset();
}

void TestFileDialogs::makeWindow()
{
    m_window = std::make_unique<MousecfgWidget>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_world->mouse->clearLog();
}

void TestFileDialogs::open(const QString& which)
{
    const MainWindowUi& ui = m_window->ui();
    if (which == QLatin1String("LOAD1"))
        ui.toolButtons[LoadButton]->click();
    else if (which == QLatin1String("SAVE"))
        ui.toolButtons[SaveButton]->click();
    else if (which == QLatin1String("profile export"))
        ui.toolButtons[ProfileExportButton]->click();
    else if (which == QLatin1String("profile import"))
        ui.toolButtons[ProfileImportButton]->click();
    else {
        MacroDialog* page = m_window->macroDialog();
        QVERIFY(page);
        // EXPORT asks only when there is a macro.
        if (page->macroList()->count() == 0)
            page->findChild<MivoPushButton*>(QStringLiteral("macroNew"))->click();
        QVERIFY(page->macroList()->count() > 0);
        auto* batch = page->findChild<QCheckBox*>(QStringLiteral("macroBatch"));
        QVERIFY(batch);
        if (batch->isChecked() != which.endsWith(QLatin1String("BATCH")))
            batch->click();
        QCOMPARE(page->isBatchMode(), which.endsWith(QLatin1String("BATCH")));
        auto* button = page->findChild<MivoPushButton*>(which.startsWith(QLatin1String("macro IMPORT"))
                                                            ? QStringLiteral("macroImport")
                                                            : QStringLiteral("macroExport"));
        QVERIFY(button);
        button->click();
    }
}

void TestFileDialogs::dialogsReadableInGerman_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nameLabel");

    const QString file = QStringLiteral("Datei&name:");
    const QString directory = QStringLiteral("Verzeichnis:");
    QTest::newRow("LOAD1") << "LOAD1" << "MousecfgWidget" << "Load Config File" << file;
    QTest::newRow("SAVE") << "SAVE" << "MousecfgWidget" << "Save Config File" << file;
    QTest::newRow("profile export") << "profile export" << "MousecfgWidget" << "Save Profile File" << file;
    QTest::newRow("profile import") << "profile import" << "MousecfgWidget" << "Load Profile File" << file;
    QTest::newRow("macro IMPORT") << "macro IMPORT" << "MacroDialog" << "Load Macro File" << file;
    QTest::newRow("macro IMPORT BATCH") << "macro IMPORT BATCH" << "MacroDialog" << "Load Macro File" << file;
    QTest::newRow("macro EXPORT") << "macro EXPORT" << "MacroDialog" << "Save Macro File" << file;
    QTest::newRow("macro EXPORT BATCH") << "macro EXPORT BATCH" << "MacroDialog" << "Save Macro File" << directory;
}

void TestFileDialogs::dialogsReadableInGerman()
{
    QFETCH(QString, which);
    QFETCH(QString, context);
    QFETCH(QString, caption);
    QFETCH(QString, nameLabel);
    writeLanguageId(kGerman);
    makeWindow();
    QVERIFY(QCoreApplication::translate("MousecfgWidget", "Load Config File") != QLatin1String("Load Config File"));

    QStringList faults;
    auto met = whenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
        // The caption as the program gives it, in the program's language.
        if (dialog.windowTitle() != QCoreApplication::translate(qPrintable(context), qPrintable(caption)))
            faults << QStringLiteral("caption \"%1\"").arg(dialog.windowTitle());
        if (!dialog.testOption(QFileDialog::DontUseNativeDialog))
            faults << QStringLiteral("not Qt's own dialog");
        for (QWidget* w = &dialog; w; w = w->parentWidget()) {
            if (!w->styleSheet().isEmpty())
                faults << QStringLiteral("style sheet of %1: %2").arg(QLatin1String(w->metaObject()->className()),
                                                                       w->styleSheet());
        }
        if (!qApp->styleSheet().isEmpty())
            faults << QStringLiteral("the application's style sheet");

        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        auto* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!lookIn || !fileName || !cancel || !tree) {
            faults << QStringLiteral("not Qt's file dialog");
            dialog.reject();
            return;
        }
        if (lookIn->text() != QLatin1String("Suchen in:"))
            faults << QStringLiteral("\"%1\" for Look in").arg(lookIn->text());
        if (fileName->text() != nameLabel)
            faults << QStringLiteral("\"%1\" for %2").arg(fileName->text(), nameLabel);
        if (cancel->text() != QLatin1String("Abbrechen"))
            faults << QStringLiteral("\"%1\" for Cancel").arg(cancel->text());

        // Readable: each label's text, and the column header's, stands out from the background.
        dialog.setViewMode(QFileDialog::Detail);
        const std::pair<const char*, QWidget*> drawn[] = {
            {"Look in", lookIn}, {"file name", fileName}, {"column header", tree->header()}};
        for (const auto& d : drawn) {
            const int contrast = drawnContrast(d.second);
            if (contrast < 120)
                faults << QStringLiteral("%1 drawn with contrast %2").arg(QLatin1String(d.first)).arg(contrast);
        }
        dialog.reject();
    });
    open(which);
    QVERIFY2(met->met, "no file dialog opened");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestFileDialogs::exportGivesTheSuffix_data()
{
    QTest::addColumn<QString>("kind");  // the export: SAVE, the profile export, or the macro EXPORT
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("imported");  // the macro's name after IMPORT

    QTest::newRow("SAVE, no suffix") << "SAVE" << "myconfig" << "myconfig.conf" << "";
    QTest::newRow("SAVE, another suffix") << "SAVE" << "my.config" << "my.config.conf" << "";
    QTest::newRow("SAVE, ends in conf without dot") << "SAVE" << "myconf" << "myconf.conf" << "";
    QTest::newRow("SAVE, .conf") << "SAVE" << "mine.conf" << "mine.conf" << "";
    QTest::newRow("SAVE, .CONF") << "SAVE" << "MINE.CONF" << "MINE.CONF" << "";
    QTest::newRow("SAVE, .Conf") << "SAVE" << "a.b.Conf" << "a.b.Conf" << "";
    QTest::newRow("profile, no suffix") << "profile" << "myprofile" << "myprofile.prof" << "";
    QTest::newRow("profile, another suffix") << "profile" << "a.b" << "a.b.prof" << "";
    QTest::newRow("profile, .PROF") << "profile" << "MINE.PROF" << "MINE.PROF" << "";
    QTest::newRow("macro, no suffix") << "macro" << "exported" << "exported.MSMACRO" << "exported";
    QTest::newRow("macro, another suffix") << "macro" << "a.b" << "a.b.MSMACRO" << "a.b";
    QTest::newRow("macro, .msmacro") << "macro" << "mine.msmacro" << "mine.msmacro" << "mine";
}

void TestFileDialogs::exportGivesTheSuffix()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, imported);
    const bool macro = kind == QLatin1String("macro");
    if (macro) {
        MacroFileOptions options;
        options.loopTime = 1;
        QVERIFY(writeMacroFile(QStringLiteral("source"), options, {{MacroKeyPress, 0, 4}, {MacroKeyRelease, 0, 4}}));
        QVERIFY(writeMacroListEntry(0, QStringLiteral("source")));
    }
    makeWindow();
    MacroDialog* page = macro ? m_window->macroDialog() : nullptr;
    if (macro)
        QCOMPARE(page->currentMacroName(), QStringLiteral("source"));
    const auto button = [page](const char* name) { return page->findChild<MivoPushButton*>(QLatin1String(name)); };
    QAbstractButton* exportButton = macro ? button("macroExport")
                                          : m_window->ui().toolButtons[kind == QLatin1String("SAVE") ? SaveButton
                                                                                                      : ProfileExportButton];
    QAbstractButton* importButton = macro ? button("macroImport")
                                          : m_window->ui().toolButtons[kind == QLatin1String("SAVE") ? LoadButton
                                                                                                      : ProfileImportButton];
    const QString dir = m_outside->path();
    const QString target = dir + QLatin1Char('/') + written;
    const QByteArray macroBytes = macro ? readFileBytes(macroFilePath(QStringLiteral("source"))) : QByteArray();

    // The proposed name, if any, selected whole and typed over, as a person does.
    const auto typeInto = [](QFileDialog& dialog, const QString& dirPath, const QString& name) {
        dialog.setDirectory(dirPath);
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog.isVisible())
            dialog.reject();
    };
    auto saved = whenDialogOpens<QFileDialog>([&](QFileDialog& dialog) { typeInto(dialog, dir, typed); });
    exportButton->click();
    QVERIFY(saved->met);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    if (macro)
        QCOMPARE(readFileBytes(target), macroBytes);
    else
        QCOMPARE(stampOf(target), readCurrentProductName());

    // The matching import's dialog, in the same directory, lists the file. The macro IMPORT, into
    // an emptied list, takes it typed as it is named; the other imports' dialogs are closed.
    if (macro) {
        button("macroDelete")->click();
        QCOMPARE(page->macroList()->count(), 0);
    }
    QStringList listed;
    auto loaded = whenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(dir);
        QTRY_COMPARE(listedNames(&dialog), QStringList{written});
        listed = listedNames(&dialog);
        if (macro)
            typeInto(dialog, dir, written);
        else
            dialog.reject();
    });
    // A notice would name what went wrong (answered from the queue, so that it cannot wait).
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    importButton->click();
    QVERIFY(loaded->met);
    QStringList notices;
    for (const MivoMessageBox::Shown& shown : MivoMessageBox::takeShownForTest())
        notices << shown.text;
    MivoMessageBox::clearTestAnswers();
    QCOMPARE(notices, QStringList());
    QCOMPARE(listed, QStringList{written});
    if (!macro)
        return;
    QCOMPARE(readMacroList().first(), imported);
    QCOMPARE(page->macroList()->count(), 1);
    QCOMPARE(page->currentMacroName(), imported);
    QCOMPARE(QDir(macroDirPath()).entryList(QDir::Files), QStringList{imported + QStringLiteral(".MSMACRO")});
    QCOMPARE(readFileBytes(macroFilePath(imported)), macroBytes);
}

void TestFileDialogs::saveAsksAboutTheFileWritten()
{
    makeWindow();
    const QString dir = m_outside->path();
    const QString existing = dir + QStringLiteral("/myconfig.conf");
    const QString other = dir + QStringLiteral("/my.config");
    {
        QSettings s(existing, QSettings::IniFormat);
        s.setValue(QStringLiteral("Other/Key"), 7);
        QSettings o(other, QSettings::IniFormat);
        o.setValue(QStringLiteral("Other/Key"), 8);
    }

    // Typing "myconfig" asks about "myconfig.conf"; No keeps the dialog open and the file as it
    // was; Yes writes into it.
    QStringList questions;
    auto answer = [&](QMessageBox::StandardButton button) {
        return whenDialogOpens<QMessageBox>([&questions, button](QMessageBox& box) {
            questions << box.text();
            box.button(button)->click();
        });
    };
    bool stayedOpen = false;
    auto saved = whenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(dir);
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("myconfig"));
        auto no = answer(QMessageBox::No);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(no->met);
        stayedOpen = dialog.isVisible();
        QVERIFY(stayedOpen);
        QCOMPARE(stampOf(existing), QString());
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("myconfig"));
        auto yes = answer(QMessageBox::Yes);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(yes->met);
        if (dialog.isVisible())
            dialog.reject();
    });
    m_window->ui().toolButtons[SaveButton]->click();
    QVERIFY(saved->met);
    QVERIFY(stayedOpen);
    QCOMPARE(questions.size(), 2);
    for (const QString& q : questions)
        QVERIFY2(q.contains(QLatin1String("myconfig.conf")), qPrintable(q));
    QCOMPARE(stampOf(existing), readCurrentProductName());
    QCOMPARE(QSettings(existing, QSettings::IniFormat).value(QStringLiteral("Other/Key")).toInt(), 7);

    // Typing "my.config" writes "my.config.conf", which does not exist: no question, and the
    // file named as typed stays as it was.
    questions.clear();
    auto second = whenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(dir);
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("my.config"));
        auto asked = answer(QMessageBox::No);
        QTest::keyClick(edit, Qt::Key_Return);
        asked->stopped = true;
        if (dialog.isVisible())
            dialog.reject();
    });
    m_window->ui().toolButtons[SaveButton]->click();
    QVERIFY(second->met);
    QVERIFY2(questions.isEmpty(), qPrintable(questions.join(QLatin1Char('\n'))));
    QCOMPARE(stampOf(dir + QStringLiteral("/my.config.conf")), readCurrentProductName());
    QCOMPARE(stampOf(other), QString());
    QCOMPARE(QSettings(other, QSettings::IniFormat).value(QStringLiteral("Other/Key")).toInt(), 8);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
