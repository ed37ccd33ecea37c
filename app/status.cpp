#include "app/status.h"

#include "app/applog.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/profiles.h"
#include "device/applyworker.h"
#include "device/pointerspeed.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivoreportrate.h"
#include "storage/dpisteps.h"
#include "storage/records.h"
#include "storage/settings.h"

#include <QCoreApplication>

namespace {

struct RateNotice {
    quint8 code;
    const char* text;
};
const RateNotice kRateNotices[] = {
    {8, QT_TRANSLATE_NOOP("MousecfgWidget", "125 HZ")},
    {4, QT_TRANSLATE_NOOP("MousecfgWidget", "250 HZ")},
    {2, QT_TRANSLATE_NOOP("MousecfgWidget", "500 HZ")},
    {1, QT_TRANSLATE_NOOP("MousecfgWidget", "1000 HZ")},
};

}  // namespace

StatusReports::StatusReports(MousecfgWidget& window, MainWindowUi& ui) : QObject(&window), m_window(window), m_ui(ui)
{
}

QString StatusReports::rateNoticeText(quint8 iRate)
{
    for (const RateNotice& rate : kRateNotices)
        if (rate.code == iRate)
            return QCoreApplication::translate("MousecfgWidget", rate.text);
    return QString();
}

void StatusReports::slotRefreshStatus(quint8 iProfile, quint8 iDPI, quint8 iRate, quint8)
{
    Q_ASSERT(mayUseApplyData());
    // The slot and the stage index the five profiles, their eight stages and the DPI page's rows.
    if (iProfile >= kSlotCount || iDPI >= kDpiStageCount) {
        qCDebug(lcApp) << "Status report out of range ignored: profile" << iProfile << "stage" << iDPI;
        return;
    }
    if (iProfile != liveConfig.ProfileID)
        slotRefreshProfile(iProfile);
    const ProfileRecord& current = liveConfig.profiles[ProfileSlots::currentSlot()];
    if (iDPI != current.dpi)
        slotRefreshDPIStage(iDPI);
    if (iRate != current.pollrate)
        slotRefreshRate(iRate);
}

void StatusReports::slotRefreshProfile(quint8 iProfile)
{
    if (iProfile >= kSlotCount)
        return;
    // The slot becomes current as it stands in the live configuration (its file is not read
    // again): the slot menu, the name editor, the pages and the stored slot follow it. What the
    // pages hold unapplied stays: the stages on the DPI page, the rate and the current stage with
    // the slot being left.
    ProfileSlots& profiles = m_window.profiles();
    profiles.switchSlot(iProfile);
    profiles.rebuildProfileMenu();
    applySystemPointerSpeed();
    const QString name = QCoreApplication::translate("MousecfgWidget", "Profile");
    m_window.showOsd(name + QStringLiteral(" %1").arg(iProfile + 1));
}

void StatusReports::slotRefreshDPIStage(quint8 iDPI)
{
    if (iDPI >= kDpiStageCount)
        return;
    const int cur = ProfileSlots::currentSlot();
    ProfileRecord& current = liveConfig.profiles[cur];
    current.dpi = iDPI;
    if (m_ui.dpiWindow)  // else built later from the live profile
        m_ui.dpiWindow->highlightStage(iDPI);
    writeProfileDpiIndex(liveConfig.slotNames[cur], iDPI);
    // The mouse's stages are profile 0's, whichever slot is current.
    const int value = dpiStepToValue(int(liveConfig.profiles[0].dpiStages[iDPI].y), readMouseSensor());
    const QString name = QCoreApplication::translate("MousecfgWidget", "DPI");
    m_window.showOsd(name + QStringLiteral(" %1:%2").arg(iDPI + 1).arg(value));
}

void StatusReports::slotRefreshRate(quint8 iRate)
{
    ProfileRecord& current = liveConfig.profiles[ProfileSlots::currentSlot()];
    current.pollrate = iRate;
    if (m_ui.reportRate)  // else built later from the live profile
        m_ui.reportRate->setConfig(current, liveConfig.LiftHigh);
    // A code without a text sends the empty notice, which takes the OSD's notice down.
    m_window.showOsd(rateNoticeText(iRate));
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
