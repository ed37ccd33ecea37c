#pragma once
// The program's main window: a frameless, skinned window of 999 x 640 base pixels whose outline
// follows the transparent parts of its background. It owns the tabs and the pages, the mouse
// pictures with their hotspots, the battery display, the device start-up and the poll thread.

#include "storage/records.h"
#include "storage/settings.h"
#include "widgets/uiscale.h"

#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <QVector>
#include <QSystemTrayIcon>
#include <QWidget>


class MivoPollController;
class MacroDialog;
class MivoAction;
class MivoBtnWindow;
class MivoColorWindow;
class MivoDPIWindow;
class MivoLabel;
class MivoPointSpeed;
class MivoProcessbar;
class MivoPushButton;
class MivoReportRate;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QTranslator;

// Set from "the notice is decided on" until the user confirms the "Dongle Disconnect!" box; the
// tray click does not hide the window while it is set.
extern bool warningPending;
// The battery voltage in millivolts that counts as full ("Config/BatteryFull").
extern int fullBatteryLevel;

class MousecfgWidget : public QWidget {
    Q_OBJECT
    // Read by the waiting "Dongle Disconnect!" box: non-zero once a device has arrived.
    Q_PROPERTY(int deviceArrived READ deviceArrivedValue)

public:
    explicit MousecfgWidget(QWidget* parent = nullptr);
    ~MousecfgWidget() override;

    // Number of connected supported models.
    int connectedCount() const { return count; }
    int deviceArrivedValue() const { return deviceArrived; }
    double scale() const { return m_dScale; }
    int scaleIndex() const { return m_iDpiVal; }

    // Poll thread control; also used by the apply road through the device layer.
    void startBatteryThread();
    void stopBatteryThread();

    // Tabs and views.
    void switchTab(int index);
    void showFrontOrSideView(bool front);
    void selectButtonHotspot(uchar index, uchar type);
    void loadMousePictures();
    void applyModelButtonImages();

    // Device presence as far as start-up needs it.
    void countConnectedDevices();
    void updateConnectionIndicator();
    void refreshMouseList();
    void showMainWindow();

    // Applies a scale index (0 to 16): scale, UI scale, background and mask, relayout.
    void applyScaleIndex(int index);

public slots:
    void slotMouseOver(MivoPushButton* btn, bool bType);

private slots:
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void slotGotoMacro(quint8 iBtn);
    void slot_show_mousename(QAction* action);
    void slotPopOneClickBox();
    void slotEnableButtons(bool bEnable);
    void slotLiftChange(quint8 iLift);
    void slotProfileNameChange();
    void slotRefreshProfile(quint8 iProfile);
    void slotRefreshDPIStage(quint8 iDPI);
    void slotRefreshRate(quint8 iRate);
    void slotWarning();
    void slotWarnClose();
    void slotRefreshBatteryStatus(quint8 iCharge, quint8 iLowByte, quint8 iHiByte);
    void slotRefreshStatus(quint8 iProfile, quint8 iDPI, quint8 iRate, quint8 iMode);
    void slotRefreshWriteStatus(quint8 iStatus);
    void SelBtnChanged(quint8 iBtn, quint8 iType);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TestMainWindow;

    void setupUi();
    void relayout();
    void retranslateUi();
    void registerDeviceNotification();
    void createTrayActions();
    void createTrayIcon();
    void readProfileList();
    void rebuildProfileMenu();
    void refreshPages();
    void onToolButtonClicked();
    void onTabOrFirmwareClicked(MivoPushButton* button);
    void onLanguageAction();
    void onProfileSlotAction();
    void onProfileListAction();
    // The background for a scale index, made from entry 0 on first use.
    const QPixmap& backgroundFor(int index);
    void setMaskFor(int index);
    MivoPushButton* makeButton(const QStringList& pictures);
    int currentSlot() const;
    // The battery bar's style sheet, normal or with the mouse off.
    QString batteryStyleSheet(bool mouseOff) const;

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

    QPixmap batteryPixmap1;
    QPixmap batteryPixmap2;
    MivoProcessbar* batteryBar = nullptr;
    int batteryPercent = 0;
    QLabel* logoLabel = nullptr;
    MivoLabel* versionLabel = nullptr;
    MivoLabel* modelLabel = nullptr;
    QTranslator* translator = nullptr;
    MivoPushButton* languageButton = nullptr;
    QMenu* languageMenu = nullptr;
    MivoPushButton* closeButton = nullptr;
    MivoPushButton* minimizeButton = nullptr;
    MivoPushButton* firmwareButton = nullptr;
    MivoPushButton* slotMenuButton = nullptr;
    QMenu* slotMenu = nullptr;
    MivoAction* slotActions[kSlotCount] = {};
    MivoPushButton* slotButtons[kSlotCount] = {};
    MivoPushButton* toolButtons[16] = {};
    MivoAction* languageActions[kMaxLanguages] = {};
    int languageIndex = 0;
    LanguageList languageList;
    QLabel* frontPictureLabel = nullptr;
    QLabel* sidePictureLabel = nullptr;
    QLabel* lightningLabel = nullptr;
    QLabel* dongleLabel = nullptr;
    int selectedHotspot[3] = {0, 0, 0};
    int hotspotType = 0;
    int savedHotspotType = 0;
    MivoPushButton* frontHotspots[20] = {};
    MivoPushButton* sideHotspots[20] = {};
    MivoPushButton* upButton = nullptr;
    MivoPushButton* downButton = nullptr;
    QScrollArea* scrollArea = nullptr;
    bool frontView = true;
    MivoPushButton* frontViewButton = nullptr;
    MivoPushButton* sideViewButton = nullptr;
    MivoBtnWindow* btnWindow = nullptr;
    MivoDPIWindow* dpiWindow = nullptr;
    MivoPointSpeed* pointSpeed = nullptr;
    MivoReportRate* reportRate = nullptr;
    MivoColorWindow* colorWindow = nullptr;
    MacroDialog* macroDialog = nullptr;
    int connectionState = 0;
    int deviceArrived = 0;
    int count = 0;
    MivoPushButton* modelButton = nullptr;
    QMenu* modelMenu = nullptr;
    QStringList modelNames;
    QStringList profileNames;
    QLineEdit* nameEdit = nullptr;
    MivoPushButton* profileListButton = nullptr;
    MivoLabel* nameLabel = nullptr;
    QMenu* profileMenu = nullptr;
    QVector<MivoAction*> profileActions;
    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* trayMenu = nullptr;
    MivoAction* loadConfigAction = nullptr;
    MivoAction* quitAction = nullptr;

    // The battery-and-status poll thread's controller: it runs at most one poll thread, on the
    // GUI thread's behalf also when the apply worker asks. Its signals reach the slots above.
    MivoPollController* pollThread = nullptr;
};
