#pragma once
// The main window's commands: one dispatcher for the clicks of its buttons, decided by the sender
// (the close and minimise buttons, the tabs, the views and hotspots of the CUSTOMIZE tab; the
// profile-file, Reset All, OK, Cancel, Apply, LOAD and SAVE buttons have no command of their own
// here), the tab and firmware buttons' press, the enabling of the buttons while the macro
// editor records, and the page's "one click function" notice. GUI thread.

#include <QObject>

class MivoPushButton;
class MousecfgWidget;
struct MainWindowUi;

class CommandDispatcher : public QObject {
    Q_OBJECT
public:
    CommandDispatcher(MousecfgWidget& window, MainWindowUi& ui);

    // Connects the window's buttons to the dispatcher, once they exist.
    void connectButtons();

public slots:
    void onToolButtonClicked();
    void onTabOrFirmwareClicked(MivoPushButton* button);
    // Enables or disables every button of the window (and the name editor).
    void slotEnableButtons(bool bEnable);
    void slotPopOneClickBox();

private:
    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
};
