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
    // The window does not follow the mouse's own buttons: the report changes nothing.
}

void StatusReports::slotRefreshProfile(quint8)
{
    // The window does not follow the mouse's own buttons: the report changes nothing.
}

void StatusReports::slotRefreshDPIStage(quint8)
{
    // The window does not follow the mouse's own buttons: the report changes nothing.
}

void StatusReports::slotRefreshRate(quint8)
{
    // The window does not follow the mouse's own buttons: the report changes nothing.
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
