// The main window: construction in its fixed order, the children it builds, where they go at the
// current scale, the scale itself and the destructor.

#include "app/mousecfgwidget.h"

#include "app/applog.h"
#include "app/startup.h"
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
#include "storage/profiles.h"
#include "widgets/kitstyle.h"
#include "widgets/menustyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/mivopushbutton.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

namespace {

QString skin(const QString& name)
{
    return skinPath(QStringLiteral("/skin/") + name + QStringLiteral(".png"));
}

QPixmap loadSkinPicture(const QString& relative)
{
    QPixmap pixmap;
    pixmap.load(skinPath(relative), nullptr, Qt::ThresholdDither | Qt::AvoidDither);
    return pixmap;
}

}  // namespace

MousecfgWidget::MousecfgWidget(QWidget* parent)
    : QWidget(parent)
{
    // 1-2. Base and application directory (appDirPath() is the executable's directory).
    setObjectName(QStringLiteral("MousecfgWidget"));

    // 3. Background and battery frames.
    m_BackPixmap[0] = loadSkinPicture(QStringLiteral("/skin/cfgMainback.png"));
    batteryPixmap1 = loadSkinPicture(QStringLiteral("/skin/bat1.png"));
    batteryPixmap2 = loadSkinPicture(QStringLiteral("/skin/bat2.png"));

    // 4. The initial scale step from the primary screen.
    QScreen* primary = QGuiApplication::primaryScreen();
    const ScaleStep step = scaleStepForScreen(primary);
    m_iDpiVal = step.index;
    m_dScale = step.scale;
    setUiScale(m_dScale);
    m_iLastDpiVal = 0;
    setBaseSize(kBaseWindowWidth, kBaseWindowHeight);
    setMinimumSize(kBaseWindowWidth, kBaseWindowHeight);
    resize(scaled(kBaseWindowWidth, m_dScale), scaled(kBaseWindowHeight, m_dScale));
    m_iInitWidth = width();
    m_iInitHeight = height();
    if (primary) {
        const QRect screen = primary->geometry();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    }
    setMaskFor(m_iDpiVal);

    // 5-7.
    deviceArrived = 0;
    pollThread = new MivoPollController(this);
    connect(pollThread, SIGNAL(RefreshBatteryStatus(quint8,quint8,quint8)), this,
            SLOT(slotRefreshBatteryStatus(quint8,quint8,quint8)));
    connect(pollThread, SIGNAL(RefreshStatus(quint8,quint8,quint8,quint8)), this,
            SLOT(slotRefreshStatus(quint8,quint8,quint8,quint8)));
    connect(pollThread, SIGNAL(RefreshWriteStatus(quint8)), this,
            SLOT(slotRefreshWriteStatus(quint8)));
    registerDeviceNotification();
    setDeviceCallbackTarget(pollThread);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    // 8. The model button; its menu comes from refreshMouseList.
    modelButton = makeButton({QStringLiteral("tabbutton-1"), QStringLiteral("tabbutton-3"),
                              QStringLiteral("tabbutton-2")});
    setScaledGeometry(modelButton, m_dScale, 670, 33, 100, 20);
    connect(modelButton, &QAbstractButton::clicked, this, &MousecfgWidget::onToolButtonClicked);

    // 9. Devices.
    count = 0;
    initDeviceTable();
    enumerateDevices();
    refreshMouseList();

    // 10. Language.
    languageIndex = readLanguageId();
    currentLanguageIndex = languageIndex;
    translator = new QTranslator;
    readLanguageList(languageList);
    if (languageIndex < 0 || languageIndex >= qMax(1, languageList.count))
        languageIndex = currentLanguageIndex = 0;

    // 11.
    setupUi();

    // 12. The translation of the language in force, from disk only.
    if (languageIndex < languageList.count) {
        const QString qm = appDirPath() + QStringLiteral("/lang/") +
                           languageList.files[languageIndex] + QStringLiteral(".qm");
        if (translator->load(qm))
            QCoreApplication::installTranslator(translator);
    }

    // 13. Profile list, battery scale, devices and the poll thread.
    readProfileList();
    fullBatteryLevel = readBatteryFullLevel();
    const QString product = readCurrentProductName();
    openDevicesByName(product.toUtf8().constData());
    startBatteryThread();

    // 14. The configuration; the live record starts with the system pointer speed when the
    // system has one.
    loadDeviceSettings(savedConfig);
    liveConfig = savedConfig;
    adoptSystemPointerSpeed(liveConfig.profiles[currentSlot()], queryPointerSpeed());

    // 15.
    rebuildProfileMenu();
    dragging = false;
    frontView = true;

    // 16. The pages.
    ProfileRecord* live = &liveConfig.profiles[currentSlot()];
    btnWindow = new MivoBtnWindow(live, this, 1.0);
    setScaledGeometry(btnWindow, m_dScale, 285, 342, 664, 199);
    connect(btnWindow, &MivoBtnWindow::SelBtnControl, this, &MousecfgWidget::slotMouseOver);
    connect(btnWindow, SIGNAL(GotoMacroTab(quint8)), this, SLOT(slotGotoMacro(quint8)));
    connect(btnWindow, SIGNAL(PopOneClickBox()), this, SLOT(slotPopOneClickBox()));

    scrollArea = new QScrollArea(this);
    scrollArea->setWidget(btnWindow);
    scrollArea->setStyleSheet(
        QStringLiteral("QScrollArea{background-color:transparent;margin:0px;border:0px}"));
    scrollArea->viewport()->setStyleSheet(
        QStringLiteral("background-color:transparent;margin:0px;"));
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    dpiWindow = new MivoDPIWindow(*live, this);
    setScaledGeometry(dpiWindow, m_dScale, 286, 75, 456, 386);
    pointSpeed = new MivoPointSpeed(live, this);
    setScaledGeometry(pointSpeed, m_dScale, 286, 463, 456, 77);
    reportRate = new MivoReportRate(*live, this);
    setScaledGeometry(reportRate, m_dScale, 746, 75, 199, 200);
    connect(reportRate, SIGNAL(RefreshLift(quint8)), this, SLOT(slotLiftChange(quint8)));
    macroDialog = new MacroDialog(this);
    setScaledGeometry(macroDialog, m_dScale, 285, 74, 665, 467);
    connect(macroDialog, SIGNAL(EnableButtonsSignal(bool)), this, SLOT(slotEnableButtons(bool)));
    colorWindow = new MivoColorWindow(this, m_dScale);
    setScaledGeometry(colorWindow, m_dScale, 285, 342, 664, 199);

    // 17.
    selectedHotspot[0] = selectedHotspot[1] = selectedHotspot[2] = 0;
    hotspotType = savedHotspotType = 0;
    switchTab(0);
    refreshPages();
    retranslateUi();

    // 18.
    const int slot = currentSlot();
    slotMenuButton->setText(slotActions[slot]->text());
    nameEdit->setText(liveConfig.slotNames[slot]);

    // 19-20.
    writeDefaultProfileFile();
    setStyleSheet(QStringLiteral("*{outline:0px;}"));

    // 21. Icon and tray.
    const QIcon icon(skinPath(QStringLiteral("/skin/icon.ico")));
    createTrayActions();
    createTrayIcon();
    connect(trayIcon, &QSystemTrayIcon::activated, this, &MousecfgWidget::iconActivated);
    setWindowIcon(icon);
    trayIcon->setIcon(icon);
    trayIcon->setToolTip(product);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        trayIcon->setVisible(true);

    // 22-23.
    slotRefreshBatteryStatus(0, 1, 1);
    updateConnectionIndicator();
    QTimer::singleShot(200, this, SLOT(slotWarning()));
}

MousecfgWidget::~MousecfgWidget()
{
    // The poll thread uses the handles: it ends for good before they are closed, and hidapi goes
    // last.
    pollThread->shutdown();
    closeDevices();
    exitHid();
    setDeviceCallbackTarget(nullptr);

    delete translator;
    translator = nullptr;
    delete languageButton;
    delete closeButton;
    delete minimizeButton;
    delete firmwareButton;
    for (int i : {14, 15, 4, 5, 6, 10, 11, 12, 13})
        delete toolButtons[i];
    for (MivoPushButton* b : slotButtons)
        delete b;
    for (int i = 0; i < 4; ++i)
        delete toolButtons[i];
    delete frontPictureLabel;
    delete sidePictureLabel;
    delete frontViewButton;
    delete sideViewButton;
    delete btnWindow;
    delete dpiWindow;
    delete pointSpeed;
    delete reportRate;
    delete colorWindow;
    delete macroDialog;
    // The menus' actions have no Qt parent.
    for (MivoAction*& a : languageActions) {
        delete a;
        a = nullptr;
    }
    for (MivoAction*& a : slotActions) {
        delete a;
        a = nullptr;
    }
    deleteMenuActions(profileMenu, profileActions);
    delete loadConfigAction;
    delete quitAction;
}

MivoPushButton* MousecfgWidget::makeButton(const QStringList& pictures)
{
    QVector<QString> paths;
    for (const QString& p : pictures)
        paths.append(skin(p));
    return new MivoPushButton(paths, this, QString());
}

int MousecfgWidget::currentSlot() const
{
    return liveConfig.ProfileID < kSlotCount ? liveConfig.ProfileID : 0;
}

void MousecfgWidget::setupUi()
{
    QPalette white = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        white.setColor(g, QPalette::WindowText, Qt::white);
    const QString menuStyle = menuStyleSheet();
    const auto clicked = [this](MivoPushButton* b) {
        connect(b, &QAbstractButton::clicked, this, &MousecfgWidget::onToolButtonClicked);
    };
    const QStringList tabPictures{QStringLiteral("tabbutton-1"), QStringLiteral("tabbutton-3"),
                                  QStringLiteral("tabbutton-2")};

    // 1. Battery bar.
    batteryBar = new MivoProcessbar(this);
    batteryBar->setOrientation(Qt::Horizontal);
    batteryBar->setRange(0, 100);
    batteryBar->setTextVisible(true);
    batteryBar->setStyleSheet(batteryStyleSheet(false));
    batteryPercent = readBatteryLevel();
    batteryBar->setValue(qBound(0, batteryPercent, 100));

    // 2-3. Labels.
    versionLabel = new MivoLabel(this);
    versionLabel->setPalette(white);
    versionLabel->m_iAlignment = Qt::AlignRight;
    versionLabel->setGeometry(807, 594, 140, 20);
    modelLabel = new MivoLabel(this);
    modelLabel->setPalette(white);
    modelLabel->m_iAlignment = Qt::AlignCenter;
    modelLabel->m_Text = readConfigModel();

    // 4-5. Close and minimise.
    closeButton = makeButton({QStringLiteral("close-1"), QStringLiteral("close-2"),
                              QStringLiteral("close-3")});
    setScaledGeometry(closeButton, m_dScale, 924, 33, 19, 19);
    clicked(closeButton);
    minimizeButton =
        makeButton({QStringLiteral("min-1"), QStringLiteral("min-2"), QStringLiteral("min-3")});
    minimizeButton->setGeometry(903, 33, 19, 19);
    clicked(minimizeButton);

    // 6-11. Profile-file buttons.
    struct ProfileButton {
        int index;
        const char* pictures[3];
        QRect rect;
    };
    const ProfileButton profileButtons[] = {
        {4, {"profile_import1", "profile_import2", "profile_import2"}, {143, 180, 24, 24}},
        {5, {"profile_export1", "profile_export1", "profile_export1"}, {112, 180, 24, 24}},
        {6, {"profile_reset1", "profile_reset2", "profile_reset2"}, {205, 180, 24, 24}},
        {7, {"profile_add1", "profile_add2", "profile_add2"}, {50, 180, 24, 24}},
        {8, {"profile_del1", "profile_del2", "profile_del2"}, {81, 180, 24, 24}},
        {9, {"profile_copy1", "profile_copy2", "profile_copy2"}, {174, 180, 24, 24}},
    };
    for (const ProfileButton& pb : profileButtons) {
        MivoPushButton* b = makeButton({QLatin1String(pb.pictures[0]),
                                        QLatin1String(pb.pictures[1]),
                                        QLatin1String(pb.pictures[2])});
        b->setThemed(true);
        b->setGeometry(pb.rect);
        clicked(b);
        toolButtons[pb.index] = b;
    }

    // 12-17. Reset All, OK, Cancel, LOAD1, SAVE, Apply.
    const std::pair<int, QRect> commandButtons[] = {
        {10, {308, 563, 128, 30}}, {11, {439, 563, 76, 30}}, {12, {518, 563, 76, 30}},
        {14, {439, 563, 76, 30}},  {15, {518, 563, 76, 30}}, {13, {597, 563, 76, 30}},
    };
    for (const auto& cb : commandButtons) {
        MivoPushButton* b = makeButton(tabPictures);
        b->setThemed(true);
        b->setGeometry(cb.second);
        clicked(b);
        toolButtons[cb.first] = b;
    }

    // 18-19. Language menu and button.
    languageMenu = new QMenu(this);
    for (int i = 0; i < languageList.count && i < kMaxLanguages; ++i) {
        languageActions[i] = new MivoAction(languageMenu);
        languageActions[i]->setTextWithFont(languageList.names[i]);
        languageMenu->addAction(languageActions[i]);
        connect(languageActions[i], &QAction::triggered, this, &MousecfgWidget::onLanguageAction);
    }
    languageButton =
        makeButton({QStringLiteral("lang"), QStringLiteral("lang"), QStringLiteral("lang")});
    languageButton->setThemed(true);
    languageButton->setMenu(languageMenu);
    languageMenu->setFixedWidth(scaled(105, m_dScale));
    languageMenu->setStyleSheet(menuStyle);
    languageButton->setGeometry(774, 33, 105, 20);
    clicked(languageButton);

    // 20-21. Slot menu button and slot buttons.
    slotMenuButton = makeButton({QStringLiteral("profilesel"), QStringLiteral("profilesel"),
                                 QStringLiteral("profilesel")});
    slotMenuButton->setGeometry(68, 213, 150, 29);
    clicked(slotMenuButton);
    for (int i = 0; i < kSlotCount; ++i) {
        slotButtons[i] = makeButton({QStringLiteral("profile_edit_name_1"),
                                     QStringLiteral("profile_edit_name_2"),
                                     QStringLiteral("profile_edit_name_2")});
        slotButtons[i]->setCheckable(true);
        slotButtons[i]->setGeometry(70, 226 + 34 * i, 152, 28);
        clicked(slotButtons[i]);
    }

    // 22-25. Tabs, firmware and view buttons.
    for (int i = 0; i < 4; ++i) {
        toolButtons[i] = makeButton(tabPictures);
        toolButtons[i]->setThemed(true);
        toolButtons[i]->setCheckable(true);
        toolButtons[i]->setGeometry(69, 90 + 34 * i, 154, 29);
        connect(toolButtons[i], &MivoPushButton::EnterSignal, this,
                &MousecfgWidget::onTabOrFirmwareClicked);
        clicked(toolButtons[i]);
    }
    firmwareButton = makeButton(tabPictures);
    firmwareButton->setThemed(true);
    firmwareButton->setCheckable(true);
    connect(firmwareButton, &MivoPushButton::EnterSignal, this,
            &MousecfgWidget::onTabOrFirmwareClicked);
    frontViewButton = makeButton(tabPictures);
    sideViewButton = makeButton(tabPictures);
    for (MivoPushButton* b : {frontViewButton, sideViewButton}) {
        b->setThemed(true);
        b->setVerticalText(true);
        b->setCheckable(true);
        clicked(b);
    }
    frontViewButton->setGeometry(500, 321, 96, 20);
    sideViewButton->setGeometry(631, 321, 96, 20);

    // 26-30. Picture labels.
    frontPictureLabel = new QLabel(this);
    frontPictureLabel->setAlignment(Qt::AlignCenter);
    frontPictureLabel->setGeometry(617, 99, 316, 443);
    sidePictureLabel = new QLabel(this);
    sidePictureLabel->setAlignment(Qt::AlignCenter);
    sidePictureLabel->setGeometry(617, 99, 316, 443);
    sidePictureLabel->hide();
    lightningLabel = new QLabel(this);
    lightningLabel->setAlignment(Qt::AlignCenter);
    lightningLabel->hide();
    dongleLabel = new QLabel(this);
    dongleLabel->setAlignment(Qt::AlignCenter);
    dongleLabel->hide();
    logoLabel = new QLabel(this);
    logoLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    logoLabel->hide();

    // 31-34. Hotspots and the wheel's up and down buttons.
    const QStringList hotspotPictures{QStringLiteral("btn_2"), QStringLiteral("btn_1"),
                                      QStringLiteral("btn_1")};
    for (int i = 0; i < 20; ++i) {
        for (MivoPushButton** set : {frontHotspots, sideHotspots}) {
            MivoPushButton* b = makeButton(hotspotPictures);
            b->setThemed(true);
            b->setRoundHighlight(true);
            b->setCheckable(true);
            b->setText(QString::number(i + 1));
            set[i] = b;
        }
        clicked(frontHotspots[i]);
    }
    const QString product = readCurrentProductName();
    const bool set43 = product == QLatin1String("Wireless Mouse") ||
                       (deviceModelTable.entryCount > 0 &&
                        product == QString::fromUtf8(deviceModelTable.entries[0].modelName));
    upButton = set43 ? makeButton({QStringLiteral("btn_up4"), QStringLiteral("btn_up3"),
                                   QStringLiteral("btn_up3")})
                     : makeButton({QStringLiteral("btn_up2"), QStringLiteral("btn_up1"),
                                   QStringLiteral("btn_up1")});
    downButton = set43 ? makeButton({QStringLiteral("btn_down4"), QStringLiteral("btn_down3"),
                                     QStringLiteral("btn_down3")})
                       : makeButton({QStringLiteral("btn_down2"), QStringLiteral("btn_down1"),
                                     QStringLiteral("btn_down1")});
    for (MivoPushButton* b : {upButton, downButton}) {
        b->setThemed(true);
        b->setRoundHighlight(true);
        b->setCheckable(true);
        clicked(b);
    }

    // 35.
    loadMousePictures();
    selectButtonHotspot(0, 0);

    // 36-37. Slot and profile menus.
    slotMenu = new QMenu(this);
    slotMenu->setFixedWidth(scaled(152, m_dScale));
    slotMenu->setStyleSheet(menuStyle);
    for (int i = 0; i < kSlotCount; ++i) {
        slotActions[i] = new MivoAction(slotMenu);
        slotMenu->addAction(slotActions[i]);
        connect(slotActions[i], &QAction::triggered, this, &MousecfgWidget::onProfileSlotAction);
    }
    slotMenuButton->setMenu(slotMenu);
    profileMenu = new QMenu(this);
    profileMenu->setFixedWidth(scaled(152, m_dScale));
    profileMenu->setStyleSheet(menuStyle);

    // 38-40. Name editor, profile-list button and name label.
    nameEdit = new QLineEdit(this);
    nameEdit->setMaxLength(100);
    nameEdit->setStyleSheet(
        QStringLiteral("border-width:2px;background-color:rgb(30,30,30);color:white"));
    nameEdit->setStyleSheet(QStringLiteral("QToolTip{background-color:black}"));
    nameEdit->setAlignment(Qt::AlignCenter);
    nameEdit->setGeometry(68, 479, 134, 22);
    connect(nameEdit, SIGNAL(returnPressed()), this, SLOT(slotProfileNameChange()));
    profileListButton = makeButton({QStringLiteral("profile_apply1"),
                                    QStringLiteral("profile_apply1"),
                                    QStringLiteral("profile_apply1")});
    profileListButton->setGeometry(202, 479, 16, 22);
    clicked(profileListButton);
    nameLabel = new MivoLabel(this);
    nameLabel->setPalette(white);
    nameLabel->setGeometry(69, 458, 150, 18);
}

void MousecfgWidget::relayout()
{
    const double s = m_dScale;

    // 1. Pages.
    setScaledGeometry(colorWindow, s, 285, 90, 351, 440);
    colorWindow->setScale(s);
    setScaledGeometry(dpiWindow, s, 285, 90, 456, 460);
    dpiWindow->setScale(s);
    setScaledGeometry(pointSpeed, s, 746, 245, 229, 306);
    setScaledGeometry(reportRate, s, 746, 90, 229, 150);
    setScaledGeometry(macroDialog, s, 285, 90, 665, 467);

    // 2. The window's own widgets; a size of 0 x 0 leaves a widget unseen.
    setScaledGeometry(modelButton, s, 670, 33, 100, 20);
    setScaledGeometry(versionLabel, s, 807, 594, 140, 20);
    setScaledGeometry(closeButton, s, 924, 33, 19, 19);
    setScaledGeometry(minimizeButton, s, 903, 33, 19, 19);
    const std::pair<int, int> hiddenProfileButtons[] = {{7, 69},  {8, 93},  {5, 117},
                                                        {4, 141}, {9, 165}, {6, 189}};
    for (const auto& hb : hiddenProfileButtons)
        setScaledGeometry(toolButtons[hb.first], s, hb.second, 504, 0, 0);
    setScaledGeometry(toolButtons[10], s, 308, 588, 128, 30);
    setScaledGeometry(toolButtons[11], s, 439, 588, 0, 0);
    setScaledGeometry(toolButtons[12], s, 518, 588, 0, 0);
    setScaledGeometry(toolButtons[13], s, 597, 588, 76, 30);
    setScaledGeometry(languageButton, s, 774, 33, 105, 20);
    setScaledGeometry(toolButtons[14], s, 439, 588, 76, 30);
    setScaledGeometry(toolButtons[15], s, 518, 588, 76, 30);
    setScaledGeometry(slotMenuButton, s, 0, 0, 0, 0);
    for (int i = 0; i < 4; ++i)
        setScaledGeometry(toolButtons[i], s, 69, 90 + 34 * i, 154, 29);
    if (readDisableMacro() != 0)
        setScaledGeometry(toolButtons[3], s, 0, 0, 0, 0);
    setScaledGeometry(firmwareButton, s, 0, 0, 0, 0);
    for (int i = 0; i < kSlotCount; ++i)
        setScaledGeometry(slotButtons[i], s, 81, 240 + 25 * i, 0, 0);
    setScaledGeometry(frontViewButton, s, 530, 321, 96, 20);
    setScaledGeometry(sideViewButton, s, 631, 321, 96, 20);
    setScaledGeometry(frontPictureLabel, s, 637, 99, 300, 400);
    setScaledGeometry(sidePictureLabel, s, 637, 99, 316, 443);
    setScaledGeometry(modelLabel, s, 637, 515, 300, 20);
    setScaledGeometry(nameEdit, s, 68, 479, 0, 0);
    setScaledGeometry(profileListButton, s, 202, 479, 0, 0);
    setScaledGeometry(nameLabel, s, 69, 458, 0, 0);
    setScaledGeometry(batteryBar, s, 75, 587, 71, 34);
    setScaledGeometry(lightningLabel, s, 174, 584, 26, 40);
    setScaledGeometry(dongleLabel, s, 174, 581, 48, 48);

    // 3. Pictures, read afresh; a picture that does not load leaves its label as it was.
    const QString product = readCurrentProductName();
    const auto placePicture = [&](QLabel* label, const QString& relative, int w, int h) {
        QPixmap pixmap(skinPath(relative));
        if (!pixmap.isNull())
            label->setPixmap(pixmap.scaled(scaled(w, s), scaled(h, s), Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation));
    };
    placePicture(frontPictureLabel,
                 QStringLiteral("/skin/mouse/") + product + QStringLiteral("/Mouse.png"), 300, 400);
    placePicture(sidePictureLabel, QStringLiteral("/skin/mouse/") + product +
                                       QStringLiteral("_Side.png"),
                 300, 300);
    placePicture(lightningLabel, QStringLiteral("/skin/lightning.png"), 26, 40);
    placePicture(dongleLabel, QStringLiteral("/skin/dongle.png"), 48, 48);
    placePicture(logoLabel, QStringLiteral("/skin/mouselogo.png"), 200, 50);
    setScaledGeometry(logoLabel, s, 69, 20, 200, 50);

    // 4-5. Hotspots, wheel and view buttons stay without a size.
    for (int i = 0; i < 20; ++i) {
        scaleWidgetGeometry(frontHotspots[i], s);
        scaleWidgetGeometry(sideHotspots[i], s);
    }
    scaleWidgetGeometry(upButton, s);
    scaleWidgetGeometry(downButton, s);
    const int buttonCount = readButtonCount();
    const QPoint hotspotPoints[7] = {{756, 233}, {826, 233}, {791, 238}, {729, 239},
                                     {792, 282}, {790, 304}, {790, 304}};
    for (int i = 0; i < 7; ++i)
        setScaledGeometry(frontHotspots[i], s, hotspotPoints[i].x(), hotspotPoints[i].y(), 0, 0);
    setScaledGeometry(upButton, s, 792, 215, 0, 0);
    setScaledGeometry(downButton, s, 792, 261, 0, 0);
    setScaledGeometry(frontViewButton, s, 617, 99, 0, 0);
    setScaledGeometry(sideViewButton, s, 617, 320, 0, 0);

    // 6. The button page and its scroll area.
    const int pageHeight = buttonCount <= 9 ? 440 : 50 * buttonCount + 20;
    btnWindow->setFixedSize(scaled(332, s), scaled(pageHeight, s));
    btnWindow->setScale(s);
    setScaledGeometry(scrollArea, s, 285, 90, 332, 442);

    // 7. Menus.
    languageMenu->setFixedWidth(scaled(105, s));
    for (int i = 0; i < languageList.count && i < kMaxLanguages; ++i)
        languageActions[i]->applyConfiguredFont();
    slotMenu->setFixedWidth(scaled(152, s));
    for (MivoAction* a : slotActions)
        a->applyConfiguredFont();
    profileMenu->setFixedWidth(scaled(152, s));
    for (int i = 0; i < profileNames.size() && i < profileActions.size(); ++i)
        profileActions[i]->applyConfiguredFont();

    // 8. The configured font for tool tips and the name editor.
    const QFont font = configuredFont(uiScale());
    QToolTip::setFont(font);
    nameEdit->setFont(font);
}

const QPixmap& MousecfgWidget::backgroundFor(int index)
{
    index = qBound(0, index, kScaleStepCount - 1);
    QPixmap& entry = m_BackPixmap[index];
    if (entry.isNull() && index != 0 && !m_BackPixmap[0].isNull()) {
        const double s = scaleForIndex(index);
        entry = m_BackPixmap[0].scaled(scaled(kBaseWindowWidth, s), scaled(kBaseWindowHeight, s),
                                       Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return entry;
}

void MousecfgWidget::setMaskFor(int index)
{
    const QPixmap& back = backgroundFor(index);
    // Without a background the window keeps its plain rectangle.
    if (!back.isNull() && back.hasAlphaChannel())
        setMask(back.mask());
}

void MousecfgWidget::applyScaleIndex(int index)
{
    m_iDpiVal = qBound(0, index, kScaleStepCount - 1);
    m_dScale = scaleForIndex(m_iDpiVal);
    setUiScale(m_dScale);
    setMaskFor(m_iDpiVal);
    relayout();
}

void MousecfgWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRect g = geometry();
    const QPoint centre((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2);
    // With no screen under the centre (the window dragged off every screen) the scale stays.
    if (QScreen* screen = QGuiApplication::screenAt(centre)) {
        const ScaleStep step = scaleStepForScreen(screen);
        m_iDpiVal = step.index;
        m_dScale = step.scale;
    }
    backgroundFor(m_iDpiVal);

    if (m_iDpiVal != m_iLastDpiVal) {
        setUiScale(m_dScale);
        setMaskFor(m_iDpiVal);
        relayout();
    } else if (width() == m_iInitWidth && height() == m_iInitHeight) {
        qCDebug(lcApp, "singleShot");
        const int k = initialWidthStepIndex(width());
        if (k >= 0) {
            m_iDpiVal = k;
            m_dScale = scaleForIndex(k);
        }
        setUiScale(m_dScale);
        setMaskFor(m_iDpiVal);
        relayout();
    }
    m_iLastDpiVal = m_iDpiVal;
    qCDebug(lcApp, "width = %d, height = %d m_iDpiVal = %d", width(), height(), m_iDpiVal);
}
