/*
 * Keeps the language index and list read from the settings, builds one menu action per listed
 * language and swaps translators when an action fires. readLanguages must run before buildMenu and
 * loadTranslation, since both read the list. A change of language loads a fresh program translator
 * and replaces Qt's translator for the same index. It then installs the program's translator last
 * so that it is asked first, and sets every visible text again through retranslateUi.
 * retranslateUi also stops the battery thread, asks the poll controller to restart later and lays
 * the window out.
 */
#include "app/languages.h"

#include "app/applog.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/profiles.h"
#include "device/pollcontroller.h"
#include "macro/macrodialog.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivopointspeed.h"
#include "pages/performance/mivoreportrate.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/shippedfiles.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>

Languages::Languages(MousecfgWidget& window, MainWindowUi& ui)
    : QObject(&window), m_window(window), m_ui(ui), m_translator(std::make_unique<QTranslator>())
{
}

Languages::~Languages() = default;

void Languages::readLanguages()
{
    m_languageIndex = readLanguageId();
    readLanguageList(m_languageList);
    // qMax(1, count) keeps 0 acceptable even when the list is empty, so an empty list still gives
    // index 0. With three languages, a stored 5 or -1 becomes 0.
    if (m_languageIndex < 0 || m_languageIndex >= qMax(1, m_languageList.count))
        m_languageIndex = 0;
    currentLanguageIndex = m_languageIndex;
}

QString Languages::languageFile(int index) const
{
    // Nothing is bounds-checked here. Both callers pass an index already held below the list
    // count: loadTranslation checks it, and onLanguageAction's loop bounds it.
    return appDirPath() + QStringLiteral("/lang/") + m_languageList.files[index] + QStringLiteral(".qm");
}

QString Languages::qtTranslationFile(int index) const
{
    // An index outside the list, or a file name that fails the stored-name rule, gives an empty
    // path, which replaceQtTranslation treats as no translation.
    if (index < 0 || index >= m_languageList.count || !isValidFileName(m_languageList.files[index], NameUse::Stored))
        return QString();
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_")
        + m_languageList.files[index] + QStringLiteral(".qm");
}

void Languages::replaceQtTranslation(int index)
{
    const QString file = qtTranslationFile(index);
    auto translator = std::make_unique<QTranslator>();
    // A missing or unloadable file drops the new translator, so the move below leaves
    // m_qtTranslator null and destroys the one that was in force.
    if (file.isEmpty() || !QFileInfo(file).isFile() || !translator->load(file)) {
        qCDebug(lcApp) << "Qt's texts stay in English: no translation" << file;
        translator.reset();
    }
    // The translator in force leaves the application as it is destroyed.
    m_qtTranslator = std::move(translator);
    if (m_qtTranslator)
        QCoreApplication::installTranslator(m_qtTranslator.get());
}

void Languages::buildMenu()
{
    // The loop is bounded by both the list count and the fixed action array, so languages past
    // kMaxLanguages get no menu entry.
    for (int i = 0; i < m_languageList.count && i < kMaxLanguages; ++i) {
        m_actions[i] = std::make_unique<MivoAction>();
        m_actions[i]->setTextWithFont(m_languageList.names[i]);
        m_ui.languageMenu->addAction(m_actions[i].get());
        connect(m_actions[i].get(), &QAction::triggered, this, &Languages::onLanguageAction);
    }
}

void Languages::loadTranslation()
{
    // From disk only: the translations among the built-in resources are not used.
    if (m_languageIndex < m_languageList.count && m_translator->load(languageFile(m_languageIndex))) {
        // Qt's first: the translator installed last is asked first, and the program's own
        // texts are the program's.
        replaceQtTranslation(m_languageIndex);
        // The program's translator is installed only when its file loaded; otherwise neither
        // translator is installed and the source texts stay.
        QCoreApplication::installTranslator(m_translator.get());
    }
}

void Languages::applyMenuFonts()
{
    for (const std::unique_ptr<MivoAction>& action : m_actions)
        if (action)
            action->applyConfiguredFont();
}

void Languages::onLanguageAction()
{
    const QAction* action = qobject_cast<QAction*>(sender());
    std::unique_ptr<QTranslator> loaded;
    for (int i = 0; i < m_languageList.count && i < kMaxLanguages; ++i) {
        // sender() is null when the slot is called directly rather than from a signal. Then no
        // action matches, the index stays as it was, and it is still written back below.
        if (action && action == m_actions[i].get()) {
            m_languageIndex = i;
            // A fresh translator: loading clears the one that loads, even when the file is missing.
            auto translator = std::make_unique<QTranslator>();
            // A file that does not load leaves loaded empty. The index and the stored setting
            // still change, but the translators in force stay and no text is set again.
            if (translator->load(languageFile(i)))
                loaded = std::move(translator);
            currentLanguageIndex = i;
        }
    }
    // With an empty list the index is 0 and m_actions[0] is null, so the button keeps its text.
    if (m_actions[m_languageIndex])
        m_ui.languageButton->setText(m_actions[m_languageIndex]->text());
    // The choice is written whether or not its file loaded.
    writeLanguageId(m_languageIndex);
    if (loaded) {
        // Qt's translator is replaced first and the program's installed after it, as in
        // loadTranslation, so the program's own texts win.
        replaceQtTranslation(m_languageIndex);
        // The translator in force leaves the application as it is destroyed.
        m_translator = std::move(loaded);
        QCoreApplication::installTranslator(m_translator.get());
        retranslateUi();
    }
}

void Languages::retranslateHiddenPages()
{
    MainWindowUi& u = m_ui;
    // btnWindow stands for all four hidden pages, because buildHiddenPageWidgets creates them
    // together.
    if (!u.btnWindow)
        return;  // built later, with their texts then
    u.btnWindow->retranslateUi();
    u.dpiWindow->updateTexts();
    u.pointSpeed->retranslateUi();
    u.reportRate->retranslateUi();
}

void Languages::retranslateUi()
{
    const SteadyShippedFiles steadyShippedFiles;
    MainWindowUi& u = m_ui;
    u.versionLabel->m_Text = QObject::tr("Version") + QStringLiteral(" : ") + readProductVersion();
    u.versionLabel->update();
    u.nameEdit->setToolTip(QObject::tr("Press Enter To Apply"));
    u.nameLabel->m_Text = QObject::tr("NAME");
    u.nameLabel->update();
    u.toolButtons[ProfileResetButton]->setToolTip(QObject::tr("RESET"));
    u.toolButtons[ProfileAddButton]->setToolTip(QObject::tr("ADD"));
    u.toolButtons[ProfileDeleteButton]->setToolTip(QObject::tr("DELETE"));
    u.toolButtons[ProfileCopyButton]->setToolTip(QObject::tr("COPY"));
    u.toolButtons[ResetAllButton]->setText(QObject::tr("Reset All"));
    u.toolButtons[OkButton]->setText(QObject::tr("OK"));
    u.toolButtons[CancelButton]->setText(QObject::tr("Cancel"));
    u.toolButtons[ApplyButton]->setText(QObject::tr("Apply"));
    u.toolButtons[LoadButton]->setText(QObject::tr("LOAD1"));
    u.toolButtons[SaveButton]->setText(QObject::tr("SAVE"));
    u.tabButton(TabLighting)->setText(QObject::tr("LIGHTING"));
    u.tabButton(TabCustomize)->setText(QObject::tr("CUSTOMIZE"));
    u.tabButton(TabDpi)->setText(QObject::tr("DPI"));
    u.tabButton(TabMacro)->setText(QObject::tr("MACRO"));
    u.firmwareButton->setText(QObject::tr("Firmware Update"));
    // The bounds check guards the fixed array; an index with no action leaves the language
    // button's text as it was.
    if (m_languageIndex >= 0 && m_languageIndex < kMaxLanguages && m_actions[m_languageIndex])
        u.languageButton->setText(m_actions[m_languageIndex]->text());
    u.frontViewButton->setText(QObject::tr("Front"));
    u.sideViewButton->setText(QObject::tr("Side"));
    m_window.profiles().retranslateSlots();

    retranslateHiddenPages();
    u.colorWindow->updateTexts();
    // The macro dialog may not be built yet; it is skipped then.
    if (u.macroDialog)
        u.macroDialog->updateTexts();

    // Every change of language ends with the battery thread stopped, polling restarted later and a
    // full relayout.
    m_window.stopBatteryThread();
    m_window.pollController().restartLater(500);
    m_window.relayout();
}
