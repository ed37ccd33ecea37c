#pragma once
// What the mouse reports by itself and what the pages report about the live configuration: the
// status reports (current slot, DPI stage, polling rate) that follow the mouse's own buttons, with
// their notices to the OSD program, the write status of the last write, and the lift-off choice.
// GUI thread; reports that would edit the live configuration never arrive during an apply (the
// poll controller drops them).

#include <QObject>

class MousecfgWidget;
struct MainWindowUi;

class StatusReports : public QObject {
    Q_OBJECT
public:
    StatusReports(MousecfgWidget& window, MainWindowUi& ui);

public slots:
    void slotRefreshStatus(quint8 iProfile, quint8 iDPI, quint8 iRate, quint8 iMode);
    void slotRefreshProfile(quint8 iProfile);
    void slotRefreshDPIStage(quint8 iDPI);
    void slotRefreshRate(quint8 iRate);
    // A write the mouse did not take: the next apply sends the whole configuration.
    void slotRefreshWriteStatus(quint8 iStatus);
    void slotLiftChange(quint8 iLift);

private:
    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
};
