#pragma once
// The hand-over to the firmware updater, started from the window's firmware button.

#include <QObject>

class MousecfgWidget;
struct MainWindowUi;

class FirmwareUpdate : public QObject {
    Q_OBJECT
public:
    FirmwareUpdate(MousecfgWidget& window, MainWindowUi& ui);

    // Hands nothing over: the button only falls back to unchecked.
    void start();

private:
    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
};
