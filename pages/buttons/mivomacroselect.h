#pragma once
// The macro select dialog: the user picks a macro of the macro list (Config.ini "MACRO_LIST";
// names that cannot name a macro file are not offered) from a drop-down menu and one of three
// loop modes with a loop count. A top-level window without parent (the window manager keeps it
// above the program's windows, as for every parentless dialog of the program), opened centred on
// the screen the pointer is on. Accepted by Yes,
// rejected by No or Escape; the caller reads macroName(), loopCount() and selectedMode() after an
// accepted exec(). Nothing is written here.
//
// The mouse keeps the loop count in one byte: Yes stays disabled while the edit does not hold a
// number from 1 to 255, so loopCount() of an accepted dialog lies in that range. A preset loop
// mode outside 0-2 (a profile file can hold any byte) checks mode 0.

#include "storage/buttonfunctions.h"
#include "storage/settings.h"

#include <QDialog>
#include <QPixmap>
#include <QString>

class MivoAction;
class MivoLabel;
class MivoPushButton;
class QLineEdit;
class QMenu;
class QToolButton;

class MivoMacroSelect : public QDialog {
    Q_OBJECT

public:
    MivoMacroSelect(const QString& title, const QString& heading, const QString& name, int loopCount,
                    int loopMode);
    ~MivoMacroSelect() override;

    // The chosen name; the preset when the user chose none.
    QString macroName() const { return m_strMacroName; }
    // The edit's number; 0 when it is empty.
    int loopCount() const;
    // The first checked mode, 0 when none is.
    int selectedMode() const;
    // Checks mode index alone; an index outside 0-2 leaves every mode unchecked.
    void selectMode(int index);

    MivoPushButton* macroButton() const { return m_pMacroButton; }
    QMenu* macroMenu() const { return m_pMacroMenu; }
    MivoAction* macroAction(int index) const;
    MivoPushButton* modeButton(int index) const;
    MivoLabel* modeLabel(int index) const;
    QLineEdit* loopEdit() const { return m_pLoopEdit; }
    MivoLabel* headingLabel() const { return m_pHeadingLabel; }
    QToolButton* yesButton() const { return m_pYesBtn; }
    QToolButton* noButton() const { return m_pNoBtn; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onMacroActionTriggered();
    void onModeButtonClicked();
    void buildLayout();
    void updateYesEnabled();

    QString m_strMacroName;
    QPixmap m_bgPixmap;
    MivoLabel* m_pHeadingLabel = nullptr;
    MivoLabel* m_pInfoLabel = nullptr;
    QToolButton* m_pYesBtn = nullptr;
    QToolButton* m_pNoBtn = nullptr;
    MivoPushButton* m_pMacroButton = nullptr;
    QMenu* m_pMacroMenu = nullptr;
    MivoAction* m_pMacroActions[kMacroListSize] = {};
    MivoPushButton* m_pModeBtns[kMacroLoopModeCount] = {};
    MivoLabel* m_pModeLabels[kMacroLoopModeCount] = {};
    QLineEdit* m_pLoopEdit = nullptr;
};
