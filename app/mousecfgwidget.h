#pragma once
// The program's main window: a frameless, skinned window of 999 x 640 base pixels at the UI
// scale, whose outline follows the transparent parts of its background. It builds its children
// (mainwindowui.h), places them from one table (layout.h), paints its background and the battery
// frame, moves when its background is dragged, and owns the collaborators that do the rest, each
// with one job: the tabs and mouse views (views.h), the battery indicator (battery.h), the device
// presence (presence.h), the languages and texts (languages.h), the tray (traymenu.h), the
// commands of its buttons (commands.h), the onboard slots and profile list (profiles.h), the
// status reports (status.h), the notices to the OSD program (osdsender.h) and the firmware
// hand-over (firmwareupdate.h). It also owns the battery-and-status poll thread's controller,
// which the device layer uses around an apply, and the apply road with its worker (applyroad.h).
//
// The members below that the other parts of the program name (the slots the pages and the poll
// controller reach by signal, switchTab, showMainWindow, ...) forward to their collaborator.

#include "app/layout.h"
#include "app/mainwindowui.h"
#include "widgets/uiscale.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class ApplyRoad;
class BatteryIndicator;
class CommandDispatcher;
class DevicePresence;
class FirmwareUpdate;
class MacroDialog;
class MivoBtnWindow;
class MivoDPIWindow;
class MivoPointSpeed;
class MivoReportRate;
class Languages;
class MivoPollController;
class MivoPushButton;
class OsdSender;
class ProfileSlots;
class StatusReports;
class TrayMenu;
class WindowViews;

class MousecfgWidget : public QWidget {
    Q_OBJECT

public:
    explicit MousecfgWidget(QWidget* parent = nullptr);
    ~MousecfgWidget() override;

    // The window's widgets and its collaborators.
    const MainWindowUi& ui() const { return m_ui; }
    WindowViews& views() const { return *m_views; }
    BatteryIndicator& battery() const { return *m_battery; }
    DevicePresence& presence() const { return *m_presence; }
    Languages& languages() const { return *m_languages; }
    TrayMenu& tray() const { return *m_tray; }
    CommandDispatcher& commands() const { return *m_commands; }
    ProfileSlots& profiles() const { return *m_profiles; }
    StatusReports& status() const { return *m_status; }
    FirmwareUpdate& firmwareUpdate() const { return *m_firmware; }
    OsdSender& osd() const { return *m_osd; }
    MivoPollController& pollController() const { return *m_poll; }
    ApplyRoad& applyRoad() const { return *m_applyRoad; }
    // The macro editor page. The window builds it after its first paint; asked for earlier, it
    // is built then.
    MacroDialog* macroDialog();
    // The pages hidden at the start (buttons, DPI, pointer speed, polling rate): built after the
    // first paint, or when first needed, on the live configuration, placed, with their texts
    // and values and shown as the chosen tab says. Null in the window's ui() until then.
    void buildHiddenPages();
    MivoBtnWindow* buttonPage();
    MivoDPIWindow* dpiPage();
    MivoPointSpeed* pointSpeedPage();
    MivoReportRate* reportRatePage();

    double scale() const { return m_dScale; }
    int scaleIndex() const { return m_iDpiVal; }
    // Applies a scale index (0 to 16): scale, UI scale, background and mask, relayout.
    void applyScaleIndex(int index);
    // Places every child at the window's scale.
    void relayout();

    // Number of connected supported models.
    int connectedCount() const;

    void startBatteryThread();
    void stopBatteryThread();
    void switchTab(int index);
    void showMainWindow();
    void retranslateUi();
    void refreshPages();
    // Shows `text` as a notice of the OSD program; returns at once.
    void showOsd(const QString& text);

public slots:
    void slotMouseOver(MivoPushButton* btn, bool bType);

private slots:
    void slotGotoMacro(quint8 iBtn);
    void slotPopOneClickBox();
    void slotEnableButtons(bool bEnable);
    void slotLiftChange(quint8 iLift);
    void slotWarning();
    void slotRefreshBatteryStatus(quint8 iCharge, quint8 iLowByte, quint8 iHiByte);
    void slotRefreshStatus(quint8 iProfile, quint8 iDPI, quint8 iRate, quint8 iMode);
    void slotRefreshWriteStatus(quint8 iStatus);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initialScaleStep();
    // The background for a scale index, made from entry 0 on first use.
    const QPixmap& backgroundFor(int index);
    void setMaskFor(int index);
    void connectHiddenPages();

    MainWindowUi m_ui;
    WindowLayout m_layout;
    WindowViews* m_views;
    BatteryIndicator* m_battery;
    DevicePresence* m_presence;
    Languages* m_languages;
    TrayMenu* m_tray;
    CommandDispatcher* m_commands;
    ProfileSlots* m_profiles;
    StatusReports* m_status;
    FirmwareUpdate* m_firmware;
    OsdSender* m_osd;
    // Runs at most one poll thread, on the GUI thread's behalf also when the apply worker asks.
    MivoPollController* m_poll;
    // Runs the apply worker behind the busy dialog; owns the worker.
    ApplyRoad* m_applyRoad;

    // Window dragging.
    bool dragging = false;
    QPoint dragStartPos;
    QPoint dragWindowPos;

    // Scale state.
    double m_dScale = 1.0;
    int m_iDpiVal = 0;
    int m_iLastDpiVal = 0;
    int m_iInitWidth = 0;
    int m_iInitHeight = 0;
    QPixmap m_BackPixmap[kScaleStepCount];
    // Entry 0 smoothly scaled to the window's size, as painted.
    QPixmap m_PaintedBack;
    QSize m_PaintedBackFor;
    bool m_afterFirstPaintQueued = false;
};
