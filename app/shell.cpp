// The window's texts, tray, dispatcher and the operations of its later parts, each with the
// least behaviour the window needs today: languages, tray and texts are complete; profile
// management, the apply road, device arrival and removal and the battery and status display come
// later and are marked where they stand.

#include "app/mousecfgwidget.h"

#include "device/applyworker.h"
#include "device/devices.h"
#include "device/pollcontroller.h"
#include "macro/macrodialog.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivopointspeed.h"
#include "pages/performance/mivoreportrate.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/mivopushbutton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>

int fullBatteryLevel = 4200;

void MousecfgWidget::registerDeviceNotification()
{
    // Device arrival and removal are followed by a later part of the window; until then the
    // window knows the devices found at start-up only.
}

void MousecfgWidget::retranslateUi()
{
    versionLabel->m_Text =
        QObject::tr("Version") + QStringLiteral(" : ") + readProductVersion();
    versionLabel->update();
    nameEdit->setToolTip(QObject::tr("Press Enter To Apply"));
    nameLabel->m_Text = QObject::tr("NAME");
    nameLabel->update();
    toolButtons[6]->setToolTip(QObject::tr("RESET"));
    toolButtons[7]->setToolTip(QObject::tr("ADD"));
    toolButtons[8]->setToolTip(QObject::tr("DELETE"));
    toolButtons[9]->setToolTip(QObject::tr("COPY"));
    toolButtons[10]->setText(QObject::tr("Reset All"));
    toolButtons[11]->setText(QObject::tr("OK"));
    toolButtons[12]->setText(QObject::tr("Cancel"));
    toolButtons[13]->setText(QObject::tr("Apply"));
    toolButtons[14]->setText(QObject::tr("LOAD1"));
    toolButtons[15]->setText(QObject::tr("SAVE"));
    toolButtons[0]->setText(QObject::tr("LIGHTING"));
    toolButtons[1]->setText(QObject::tr("CUSTOMIZE"));
    toolButtons[2]->setText(QObject::tr("DPI"));
    toolButtons[3]->setText(QObject::tr("MACRO"));
    firmwareButton->setText(QObject::tr("Firmware Update"));
    if (languageIndex >= 0 && languageIndex < kMaxLanguages && languageActions[languageIndex])
        languageButton->setText(languageActions[languageIndex]->text());
    frontViewButton->setText(QObject::tr("Front"));
    sideViewButton->setText(QObject::tr("Side"));
    for (int i = 0; i < kSlotCount; ++i) {
        slotButtons[i]->setText(QObject::tr("Profile") + QStringLiteral(" %1").arg(i + 1));
        slotActions[i]->setTextWithFont(QObject::tr("Mode") + QStringLiteral(" %1").arg(i + 1));
    }
    slotMenuButton->setText(slotActions[currentSlot()]->text());

    btnWindow->retranslateUi();
    dpiWindow->updateTexts();
    pointSpeed->retranslateUi();
    reportRate->retranslateUi();
    colorWindow->updateTexts();
    macroDialog->updateTexts();

    stopBatteryThread();
    pollThread->restartLater(500);
    relayout();
}

void MousecfgWidget::createTrayActions()
{
    loadConfigAction = new MivoAction(tr("&Load Config"), this);
    connect(loadConfigAction, &QAction::triggered, this, &MousecfgWidget::showMainWindow);
    quitAction = new MivoAction(tr("&Quit"), this);
    connect(quitAction, &QAction::triggered, qApp, &QCoreApplication::quit);
}

void MousecfgWidget::createTrayIcon()
{
    trayMenu = new QMenu(this);
    trayMenu->addAction(loadConfigAction);
    trayMenu->addAction(quitAction);
    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setContextMenu(trayMenu);
}

void MousecfgWidget::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::DoubleClick && reason != QSystemTrayIcon::Trigger)
        return;
    if (isHidden())
        showMainWindow();
    else if (!warningPending)
        hide();
}

void MousecfgWidget::onLanguageAction()
{
    QAction* action = qobject_cast<QAction*>(sender());
    bool loaded = false;
    for (int i = 0; i < languageList.count && i < kMaxLanguages; ++i) {
        if (action && action == languageActions[i]) {
            languageIndex = i;
            loaded = translator->load(appDirPath() + QStringLiteral("/lang/") +
                                      languageList.files[i] + QStringLiteral(".qm"));
            currentLanguageIndex = i;
        }
    }
    if (languageActions[languageIndex])
        languageButton->setText(languageActions[languageIndex]->text());
    writeLanguageId(languageIndex);
    if (loaded) {
        QCoreApplication::installTranslator(translator);
        retranslateUi();
    }
}

void MousecfgWidget::slotEnableButtons(bool bEnable)
{
    for (int i = 0; i < 4; ++i)
        toolButtons[i]->setButtonEnabled(bEnable);
    for (MivoPushButton* b : {languageButton, closeButton, minimizeButton, firmwareButton,
                              slotMenuButton})
        b->setButtonEnabled(bEnable);
    for (int i = 4; i <= 13; ++i)
        toolButtons[i]->setButtonEnabled(bEnable);
    profileListButton->setButtonEnabled(bEnable);
    modelButton->setButtonEnabled(bEnable);
    toolButtons[14]->setButtonEnabled(bEnable);
    toolButtons[15]->setButtonEnabled(bEnable);
    nameEdit->setEnabled(bEnable);
}

void MousecfgWidget::slotPopOneClickBox()
{
    MivoMessageBox box(2, QString(), QObject::tr("Warning"),
                       QObject::tr("AT LEAST ONE CLICK FUNCTION TO BE RETAINED."), this, false,
                       Qt::FramelessWindowHint);
    box.exec();
}

void MousecfgWidget::onTabOrFirmwareClicked(MivoPushButton* button)
{
    if (button == firmwareButton) {
        // The firmware hand-over comes with the tray and language part of the window.
        firmwareButton->setChecked(false);
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (button == toolButtons[i])
            switchTab(i);
}

void MousecfgWidget::onToolButtonClicked()
{
    QObject* from = sender();
    if (from == closeButton) {
        hide();
        return;
    }
    if (from == minimizeButton) {
        showMinimized();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (from == toolButtons[i]) {
            switchTab(i);
            return;
        }
    }
    if (from == frontViewButton) {
        hotspotType = savedHotspotType;
        frontView = true;
        showFrontOrSideView(true);
        return;
    }
    if (from == sideViewButton) {
        savedHotspotType = hotspotType;
        hotspotType = 1;
        frontView = false;
        showFrontOrSideView(false);
        return;
    }
    for (int i = 0; i < 20; ++i) {
        if (from == frontHotspots[i]) {
            selectButtonHotspot(uchar(i), 0);
            if (btnWindow)
                btnWindow->showGroup(uchar(i), 0);
            return;
        }
    }
    if (from == upButton || from == downButton) {
        const uchar index = from == upButton ? 0 : 1;
        selectButtonHotspot(index, 2);
        if (btnWindow)
            btnWindow->showGroup(index, 2);
        return;
    }
    // Profile files, Reset All, OK, Cancel, Apply, LOAD and SAVE come with the apply road.
}

void MousecfgWidget::readProfileList()
{
    // The stored profile list comes with profile management; until then it is empty.
    profileNames.clear();
}

void MousecfgWidget::rebuildProfileMenu()
{
    deleteMenuActions(profileMenu, profileActions);
    for (int i = 0; i < profileNames.size() && i < 200; ++i) {
        MivoAction* action = new MivoAction(profileMenu);
        action->setTextWithFont(profileNames.at(i));
        profileActions.append(action);
        profileMenu->addAction(action);
        profileMenu->setFixedWidth(152);
        connect(action, &QAction::triggered, this, &MousecfgWidget::onProfileListAction);
    }
    profileListButton->setMenu(profileMenu);
}

void MousecfgWidget::refreshPages()
{
    const int cur = currentSlot();
    for (MivoPushButton* b : slotButtons)
        b->setChecked(false);
    slotButtons[cur]->setChecked(true);
    ProfileRecord* current = &liveConfig.profiles[cur];
    colorWindow->setProfileData(readCurrentProductName() == QLatin1String("6190")
                                    ? &liveConfig.profiles[0]
                                    : current);
    btnWindow->layoutButtons();
    btnWindow->setConfig(current);
    pointSpeed->setProfileData(current);
    reportRate->setConfig(*current, liveConfig.LiftHigh);
    dpiWindow->setProfileData(*current, readMouseSensor());
}

void MousecfgWidget::onProfileSlotAction()
{
    // Slot switching comes with profile management.
}

void MousecfgWidget::onProfileListAction()
{
    // Choosing a listed profile comes with profile management.
}

void MousecfgWidget::slotProfileNameChange()
{
    // Renaming a slot comes with profile management.
}

void MousecfgWidget::slot_show_mousename(QAction*)
{
    // Switching between two connected models comes with device arrival and removal.
}

void MousecfgWidget::slotWarnClose()
{
    // The reload after a device arrives comes with device arrival and removal.
}

void MousecfgWidget::slotLiftChange(quint8 iLift)
{
    liveConfig.LiftHigh = iLift;
}

void MousecfgWidget::slotRefreshProfile(quint8)
{
    // Status reports from the mouse come with the battery and status display.
}

void MousecfgWidget::slotRefreshDPIStage(quint8)
{
    // Status reports from the mouse come with the battery and status display.
}

void MousecfgWidget::slotRefreshRate(quint8)
{
    // Status reports from the mouse come with the battery and status display.
}

void MousecfgWidget::slotRefreshStatus(quint8, quint8, quint8, quint8)
{
    // Status reports from the mouse come with the battery and status display.
}

void MousecfgWidget::slotRefreshWriteStatus(quint8 iStatus)
{
    // A write the mouse did not take: the next apply sends the whole configuration.
    if (iStatus == 0)
        writeConfigDiff(1);
}

namespace {

int batteryPercentForMillivolts(int millivolts)
{
    if (millivolts >= fullBatteryLevel)
        return 100;
    const std::pair<int, int> steps[] = {{4100, 90}, {4000, 80}, {3900, 70}, {3800, 60},
                                         {3700, 50}, {3500, 40}, {3400, 30}, {3200, 20}};
    for (const auto& step : steps)
        if (millivolts >= step.first)
            return step.second;
    return 10;
}

QString batteryBarStyle(bool mouseOff, double scale)
{
    const int f = int(16 * scale);
    if (mouseOff)
        return QStringLiteral("QProgressBar{border:none;background:rgb(100,100,100);border-radius:2px;"
                              "text-align:center;font-weight:bold;color:rgb(255,255,255);"
                              "font-size:%1px;}"
                              "QProgressBar::chunk{background-color:rgb(100,100,100);"
                              "border-radius:2px;}")
            .arg(f);
    const QColor theme = themeColor(readThemeColorId());
    return QStringLiteral("QProgressBar{border:none;background:#FFFFFF;border-radius:2px;"
                          "text-align:center;font-weight:bold;color:rgb(0,0,0);font-size:%1px;}"
                          "QProgressBar::chunk{background-color:rgb(%2,%3,%4);border-radius:2px;}")
        .arg(f)
        .arg(theme.red())
        .arg(theme.green())
        .arg(theme.blue());
}

}  // namespace

QString MousecfgWidget::batteryStyleSheet(bool mouseOff) const
{
    return batteryBarStyle(mouseOff, m_dScale);
}

void MousecfgWidget::slotRefreshBatteryStatus(quint8 iCharge, quint8 iLowByte, quint8 iHiByte)
{
    if (iCharge == 0 && iLowByte == 0 && iHiByte == 0) {
        // No answer: the mouse is asleep or off. The bar keeps its value.
        batteryBar->setFormat(QObject::tr("MOUSE OFF"));
        batteryBar->setTextVisible(false);
        batteryBar->setText(QObject::tr("MOUSE OFF"));
        batteryBar->setStyleSheet(batteryStyleSheet(true));
        lightningLabel->hide();
        mouseOffFlag = 1;
        return;
    }
    const bool cable =
        deviceModelTable.entryCount > 0 && deviceModelTable.entries[0].cableControlFound == 1;
    batteryBar->setText(QString());
    batteryBar->setTextVisible(true);
    batteryBar->setFormat(cable ? QString() : QStringLiteral("%p%"));
    mouseOffFlag = 0;
    batteryBar->setStyleSheet(batteryStyleSheet(false));
    lightningLabel->setVisible(iCharge != 0);
    const int percent = batteryPercentForMillivolts((iHiByte * 256 + iLowByte) * 990 / 240);
    if (percent != batteryPercent) {
        batteryPercent = percent;
        writeBatteryLevel(percent);
    }
    batteryBar->setValue(cable ? 100 : percent);
}
