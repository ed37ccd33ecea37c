#pragma once
// The main window's commands: one dispatcher for the clicks of its buttons, decided by the sender
// (the close and minimise buttons; ADD, DELETE and COPY of the profile list; LOAD1, SAVE and the
// profile-file export and import; RESET, Reset All, OK, Cancel and Apply, which end in the apply
// road; the view buttons, the slot buttons, the tabs, the hotspots and the wheel's buttons), the
// tab and firmware buttons' press, the enabling of the buttons while the macro editor records,
// and the page's "one click function" notice. GUI thread.

#include <QObject>

class ImportExport;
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

    // The commands that end in the apply road.
    // RESET: asks, then the current profile takes the product's defaults and is applied.
    void resetProfile();
    // Reset All: asks, then the whole configuration takes the defaults and is applied in full.
    void resetAll();
    // OK: applies without collecting the DPI and polling-rate pages, then hides the window.
    void ok();
    // Cancel: hides the window, then reloads the current slot from its file.
    void cancel();
    // Apply: collects the pages' values, then applies; the window stays.
    void apply();

private:
    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
    ImportExport* m_files;
};
