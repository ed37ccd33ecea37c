#pragma once
// The button page of the CUSTOMIZE tab: one skinned entry button per mouse button, each with the
// function menu of its group and the name of its function as caption. The page edits the 42
// button assignments of the live record the window hands over (the profile whose button table
// the mouse receives) in place (it keeps a pointer to the record and never copies it), so a
// choice is in the live configuration at once and reaches the mouse with the next Apply.
//
// Entries and groups: 0-19 the first set (main menu), 20-39 the second set (main menu), 40 wheel
// up and 41 wheel down (wheel menu). The first set is laid out as a numbered column of the buttons
// the product description lists (a Matrix2 byte 0xFF hides one), followed by the two wheel
// entries (marked with an up and a down arrow) as its last rows. The second set has no area: no
// report carries its entries, so it is neither seen nor reached by Tab.
//
// The selection (group, index within the group; 0xFF = none) names the entry the next menu
// choice assigns to. A press on an entry button selects it before its menu opens, and so does
// opening the menu from the keyboard; a choice while nothing is selected changes nothing. The
// capture dialogs run modally inside the handler (onActionTriggered).
//
// GUI thread only. The menu actions (MivoAction) have no Qt parent: the page deletes them.

#include "storage/records.h"

#include <QVector>
#include <QWidget>

class MivoAction;
class MivoPushButton;
class QAction;
class QMenu;

class MivoBtnWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kEntryCount = kButtonEntryCount;
    static constexpr int kSetSize = 20;
    static constexpr uchar kNoSelection = 0xFF;
    // The column's rows beyond the product's buttons: wheel up and wheel down.
    static constexpr int kWheelRows = 2;

    // The page keeps `record` (a live profile) and edits it; the scale is the one the
    // page starts with (the main window passes 1.0 and calls setScale once it has a size).
    MivoBtnWindow(ProfileRecord* record, QWidget* parent = nullptr, double scale = 1.0);
    ~MivoBtnWindow() override;

    // Fonts, menus (rebuilt: the main menu's own entries are made anew), their texts and the
    // captions, in the language in force.
    void retranslateUi();
    // Points the page at another record and shows its functions.
    void setConfig(ProfileRecord* record);
    // The numbered column of the first set and the two wheel rows after it, fitted into the
    // page's current height; the entry buttons without an area take no Tab focus.
    void layoutButtons();
    // Every entry button loses its area, the column is laid out again at the scale, and the
    // menus take the scale's widths and the configured font.
    void setScale(double scale);
    // Selects index within the group (0xFF keeps the group) and shows that group's entry buttons:
    // groups 0 and 2 the first set and the wheel entries, group 1 the second set.
    void showGroup(uchar index, uchar group);
    // Selects (group, index), shows the group and refreshes the captions; `front` is not used.
    void selectButton(bool front, uchar index, uchar group);
    // Every entry button's caption from its entry's function code.
    void refreshButtonTexts();

    MivoPushButton* entryButton(int entry) const;
    // The selection; 0xFF when none.
    int currentIndex() const { return m_iSelIndex; }
    int currentGroup() const { return m_iSelGroup; }
    // The selected entry (0-41), or -1 when nothing valid is selected.
    int selectedEntry() const;
    ProfileRecord* profileData() const { return m_pProfile; }
    double scale() const { return m_dScale; }
    QMenu* mainMenu() const { return m_pMainMenu; }
    QMenu* wheelMenu() const { return m_pWheelMenu; }
    // The action that names the code (the caption's source), or nullptr.
    MivoAction* actionForCode(int code) const;

signals:
    // btn is an entry button; true while it is hovered or being assigned, false when no longer.
    void SelBtnControl(MivoPushButton* btn, bool bType);
    // Asks the window to show the tab (3, MACRO): a macro was chosen while none exists.
    void GotoMacroTab(quint8 iBtn);
    // Asks the window to tell the user that the last Left click cannot be given away.
    void PopOneClickBox();

public slots:
    void slotMouseOver(MivoPushButton* btn, bool bType);
    void slotMouseEnter(MivoPushButton* btn);
    // Assigns the sending action's function to the selected entry.
    void onActionTriggered();
    // A macro was renamed (the assignments already carry the new name): shows the captions again.
    void onMacroRenamed(const QString& oldName, const QString& newName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void placeColumn();
    void rebuildMenus();
    void onMenuAboutToShow();
    MivoAction* makeAction(int code, const char* text);
    QVector<MivoAction*> allActions() const;
    MivoPushButton* selectedButton() const;
    ButtonAssignment* assignment(int entry) const;
    bool isOnlyLeftClick(int entry) const;
    // The functions that ask a dialog first; `text` is the caption the entry takes. Each returns
    // whether the closing step (SelBtnControl false, selection cleared) follows.
    bool assignMacro(int entry);
    bool assignSingleKey(int entry, const QString& text);
    bool assignComboKey(int entry, const QString& text);
    bool assignFireKey(int entry, const QString& text);
    bool assignSniper(int entry, const QString& text);
    // Inserts the press and release of one key (a key code) at event pos of the entry's KeyInfo;
    // the events from pos on move two places up and the last two are lost.
    static void insertKeyEvents(ButtonAssignment& entry, int pos, uchar code);

    MivoPushButton* m_pFirstBtns[kSetSize] = {};
    double m_dScale = 1.0;
    ProfileRecord* m_pProfile = nullptr;
    uchar m_iSelGroup = 0;
    uchar m_iSelIndex = 0;
    MivoPushButton* m_pSecondBtns[kSetSize] = {};
    MivoPushButton* m_pWheelBtns[2] = {};

    MivoAction* m_pMouseActs[5] = {};
    MivoAction* m_pOffAct = nullptr;
    MivoAction* m_pMacroAct = nullptr;
    MivoAction* m_pLedAct = nullptr;
    MivoAction* m_pBasicActs[8] = {};
    MivoAction* m_pWindowsActs[15] = {};
    MivoAction* m_pAdvanceActs[4] = {};
    MivoAction* m_pMediaActs[8] = {};
    MivoAction* m_pDpiActs[3] = {};
    MivoAction* m_pProfileActs[3] = {};
    MivoAction* m_pRateActs[3] = {};
    MivoAction* m_pScrollActs[2] = {};
    QMenu* m_pMainMenu = nullptr;
    QMenu* m_pBasicMenu = nullptr;
    QMenu* m_pWindowsMenu = nullptr;
    QMenu* m_pAdvanceMenu = nullptr;
    QMenu* m_pMediaMenu = nullptr;
    QMenu* m_pDpiMenu = nullptr;
    QMenu* m_pProfileMenu = nullptr;
    QMenu* m_pRateMenu = nullptr;
    QMenu* m_pWheelMenu = nullptr;
};
