#pragma once
// The main window's languages: the language list and the language in force (from the settings),
// the translator with the language file from lang/ of the application directory, Qt's own
// translator for the same language (the texts of Qt's dialogs, such as the file dialogs), the
// language menu, the change of language, and every text of the window and its pages set again in
// the language in force. GUI thread.

#include "storage/settings.h"

#include <QObject>
#include <memory>

class MivoAction;
class MousecfgWidget;
class QTranslator;
struct MainWindowUi;

class Languages : public QObject {
    Q_OBJECT
public:
    Languages(MousecfgWidget& window, MainWindowUi& ui);
    ~Languages() override;

    // The language in force and the list, from the settings (an index outside the list becomes
    // 0); the widget kit's fonts follow the index from here on.
    void readLanguages();
    // The language menu's actions, once the menu exists.
    void buildMenu();
    // Installs the translation of the language in force when its file loads, with Qt's own
    // translation of that language where Qt has one; otherwise the source texts stay.
    void loadTranslation();
    // Sets every text of the window and the pages again, restarts the poll thread after a pause
    // and lays the window out.
    void retranslateUi();
    // The menu actions' fonts at the current scale.
    void applyMenuFonts();
    // The texts of the pages hidden at the start, once built.
    void retranslateHiddenPages();

    int languageIndex() const { return m_languageIndex; }
    QTranslator* translator() const { return m_translator.get(); }

private slots:
    void onLanguageAction();

private:
    QString languageFile(int index) const;
    // Qt's translation file of the language, "qtbase_<file>.qm" in Qt's translations directory;
    // "" for a language whose file name fails the file-name rule.
    QString qtTranslationFile(int index) const;
    // Installs Qt's translation of the language in place of the one in force; a language Qt has
    // no file for leaves Qt's texts in English.
    void replaceQtTranslation(int index);

    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
    int m_languageIndex = 0;
    LanguageList m_languageList;
    // Replaced by a fresh one for each language file that loads: a file that does not load leaves
    // the language in force for every text made later (message boxes, "MOUSE OFF").
    std::unique_ptr<QTranslator> m_translator;
    // Follows m_translator: replaced whenever it is, so that Qt's texts speak its language.
    std::unique_ptr<QTranslator> m_qtTranslator;
    // Menu actions have no Qt parent; they live as long as the window.
    std::unique_ptr<MivoAction> m_actions[kMaxLanguages];
};
