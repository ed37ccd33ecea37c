#include "app/status.h"

#include "app/mousecfgwidget.h"
#include "device/applyworker.h"
#include "storage/records.h"
#include "storage/settings.h"

StatusReports::StatusReports(MousecfgWidget& window, MainWindowUi& ui) : QObject(&window), m_window(window), m_ui(ui)
{
}

void StatusReports::slotRefreshStatus(quint8, quint8, quint8, quint8)
{
    // Following the mouse's own buttons comes with the status display and the OSD notices.
}

void StatusReports::slotRefreshProfile(quint8)
{
    // Following the mouse's own buttons comes with the status display and the OSD notices.
}

void StatusReports::slotRefreshDPIStage(quint8)
{
    // Following the mouse's own buttons comes with the status display and the OSD notices.
}

void StatusReports::slotRefreshRate(quint8)
{
    // Following the mouse's own buttons comes with the status display and the OSD notices.
}

void StatusReports::slotRefreshWriteStatus(quint8 iStatus)
{
    if (iStatus == 0)
        writeConfigDiff(1);
}

void StatusReports::slotLiftChange(quint8 iLift)
{
    Q_ASSERT(mayUseApplyData());
    liveConfig.LiftHigh = iLift;
}
