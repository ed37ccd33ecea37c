#pragma once
// What the mouse reports by itself and what the pages report about the live configuration: the
// status reports (current slot, DPI stage, polling rate) that follow the mouse's own buttons, with
// their notices to the OSD program, the write status of the last write, and the lift-off choice.
//
// A report changes only what differs from the live configuration, in the order slot, stage, rate:
// a new slot becomes current (pages, stored slot, profile menu, the desktop's pointer speed of its
// profile) as a slot switch does (profiles.h: the pages keep their unapplied edits), then the
// stage and the rate are compared with that slot's profile. The stage's notice gives the DPI of
// that stage of profile 0, whose stages the mouse holds. Nothing is sent to the mouse: it switched
// by itself. A slot outside 0-4 or a stage outside 0-7 is never used.
//
// GUI thread; reports that would edit the live configuration never arrive during an apply (the
// poll controller drops them).

#include <QObject>

class MousecfgWidget;
struct MainWindowUi;

class StatusReports : public QObject {
    Q_OBJECT
public:
    StatusReports(MousecfgWidget& window, MainWindowUi& ui);

    // The notice text of a polling-rate code; empty for a code the rate menu does not have.
    static QString rateNoticeText(quint8 iRate);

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
