#include "app/mousecfgwidget.h"

#include "app/applog.h"
#include "app/applyroad.h"
#include "app/battery.h"
#include "app/commands.h"
#include "app/firmwareupdate.h"
#include "app/languages.h"
#include "app/osdsender.h"
#include "app/presence.h"
#include "app/profiles.h"
#include "app/startup.h"
#include "app/status.h"
#include "app/traymenu.h"
#include "app/views.h"
#include "device/devices.h"
#include "device/pollcontroller.h"
#include "macro/macrodialog.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/performance/mivoreportrate.h"
#include "platform/timers.h"
#include "storage/productdesc.h"
#include "storage/profiles.h"
#include "storage/setasiderecord.h"
#include "storage/settings.h"
#include "storage/shippedfiles.h"
#include "widgets/kitstyle.h"
#include "widgets/mivopushbutton.h"
#include "widgets/scaledpicture.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

MousecfgWidget::MousecfgWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(*this, m_ui)
    , m_views(new WindowViews(*this, m_ui))
    , m_battery(new BatteryIndicator(*this, m_ui))
    , m_presence(new DevicePresence(*this, m_ui))
    , m_languages(new Languages(*this, m_ui))
    , m_tray(new TrayMenu(*this))
    , m_commands(new CommandDispatcher(*this, m_ui))
    , m_profiles(new ProfileSlots(*this, m_ui))
    , m_status(new StatusReports(*this, m_ui))
    , m_firmware(new FirmwareUpdate(*this, m_ui))
    , m_osd(new OsdSender(this))
    , m_poll(new MivoPollController(this))
    , m_applyRoad(new ApplyRoad(*this, m_ui))
{
    // The window is built from shipped pictures and settings read hundreds of times: each
    // shipped file is checked for changes once while it is built.
    const SteadyShippedFiles steadyShippedFiles;
    setObjectName(QStringLiteral("MousecfgWidget"));

    // Battery frames, then the scale of the primary screen. The background, decoded meanwhile
    // at the start, is taken last, with the window's shape.
    m_battery->loadFrames();
    initialScaleStep();
    // The largest picture after the background, decoded and scaled while the widgets are built.
    m_views->prefetchFrontPicture();

    // The poll controller stops and restarts the poll thread, also around an apply.
    connect(m_poll, SIGNAL(RefreshBatteryStatus(quint8,quint8,quint8)), this,
            SLOT(slotRefreshBatteryStatus(quint8,quint8,quint8)));
    connect(m_poll, SIGNAL(RefreshStatus(quint8,quint8,quint8,quint8)), this,
            SLOT(slotRefreshStatus(quint8,quint8,quint8,quint8)));
    connect(m_poll, SIGNAL(RefreshWriteStatus(quint8)), this, SLOT(slotRefreshWriteStatus(quint8)));
    m_presence->registerDeviceNotification();
    setDeviceCallbackTarget(m_poll);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    // The model button, then the devices found now.
    buildModelButton(this, m_ui);
    m_presence->discoverDevices();

    // The language comes first: the widgets take their fonts from it.
    m_languages->readLanguages();
    const QString product = readCurrentProductName();
    buildWindowWidgets(this, m_ui, startsWithModelListWheelPictures(product));
    m_battery->setUpBar();
    m_languages->buildMenu();
    m_profiles->buildMenus();
    m_commands->connectButtons();
    m_views->loadMousePictures();
    m_views->selectButtonHotspot(0, HotspotFront);
    m_languages->loadTranslation();

    // Profile list, battery scale, devices and the poll thread.
    m_profiles->readProfileList();
    fullBatteryLevel = readBatteryFullLevel();
    openDevicesByName(product.toUtf8().constData());
    m_poll->startBatteryThread();

    // The configuration; the live record starts with the system pointer speed when the system
    // has one.
    loadDeviceSettings(savedConfig);
    m_profiles->setAsideRefusedSlotFiles();
    // The start's own repairs are done: what earlier runs set aside and did not tell (their
    // notice never answered with OK) comes after their notices.
    reportEarlierSetAsides();
    liveConfig = savedConfig;
    adoptSystemPointerSpeed(liveConfig.profiles[ProfileSlots::currentSlot()], queryPointerSpeed());
    m_profiles->rebuildProfileMenu();

    // The lighting page, shown first; the other pages are built after the first paint.
    buildLightingPage(this, m_ui, m_dScale);

    // The LIGHTING tab, the pages' values, every text and the layout.
    m_views->resetHotspotState();
    m_views->switchTab(TabLighting);
    m_profiles->refreshPages();
    m_languages->retranslateUi();
    m_profiles->showCurrentSlot();
    setStyleSheet(QStringLiteral("*{outline:0px;}"));

    // Icon and tray.
    const QIcon icon(skinPath(QStringLiteral("/skin/icon.ico")));
    setWindowIcon(icon);
    m_tray->createTrayActions();
    m_tray->createTrayIcon(icon, product);

    // No battery reading until the mouse answers, then the window (and without a device the
    // notice) a moment later.
    m_battery->showNoReading();
    m_presence->updateConnectionIndicator();
    startSingleShot(200, this, [this] { slotWarning(); });

    // The background, decoded on a worker since the start, and the window's shape from it.
    m_BackPixmap[0] = skinPicture(skinPath(QStringLiteral("/skin/cfgMainback.png")));
    setMaskFor(m_iDpiVal);
}

MousecfgWidget::~MousecfgWidget()
{
    // The poll thread uses the handles: it ends for good before they are closed, and hidapi goes
    // last. An apply worker still running (the program quit under its busy dialog) may wait for
    // the poll controller: the controller lets it go first, then the worker is waited for. The
    // children, the pages among them, go with the window.
    m_poll->shutdown();
    m_applyRoad->waitForWorker();
    setDeviceCallbackTarget(nullptr);
    closeDevices();
    exitHid();
}

void MousecfgWidget::connectHiddenPages()
{
    connect(m_ui.btnWindow, &MivoBtnWindow::SelBtnControl, this, &MousecfgWidget::slotMouseOver);
    connect(m_ui.btnWindow, SIGNAL(GotoMacroTab(quint8)), this, SLOT(slotGotoMacro(quint8)));
    connect(m_ui.btnWindow, SIGNAL(PopOneClickBox()), this, SLOT(slotPopOneClickBox()));
    connect(m_ui.reportRate, SIGNAL(RefreshLift(quint8)), this, SLOT(slotLiftChange(quint8)));
}

void MousecfgWidget::buildHiddenPages()
{
    if (m_ui.btnWindow)
        return;
    const SteadyShippedFiles steadyShippedFiles;
    buildHiddenPageWidgets(this, m_ui, &liveConfig.profiles[ProfileSlots::currentSlot()]);
    connectHiddenPages();
    // Values, texts, then places, in the order the window's own start gives the other pages.
    m_profiles->refreshHiddenPages();
    m_languages->retranslateHiddenPages();
    m_layout.placeHiddenPages(m_dScale);
    m_views->showHiddenPagesOfTab();
}

MivoBtnWindow* MousecfgWidget::buttonPage()
{
    buildHiddenPages();
    return m_ui.btnWindow;
}

MivoDPIWindow* MousecfgWidget::dpiPage()
{
    buildHiddenPages();
    return m_ui.dpiWindow;
}

MivoPointSpeed* MousecfgWidget::pointSpeedPage()
{
    buildHiddenPages();
    return m_ui.pointSpeed;
}

MivoReportRate* MousecfgWidget::reportRatePage()
{
    buildHiddenPages();
    return m_ui.reportRate;
}

MacroDialog* MousecfgWidget::macroDialog()
{
    if (!m_ui.macroDialog) {
        // The editor tells the button page of renamed and deleted macros.
        buildHiddenPages();
        const SteadyShippedFiles steadyShippedFiles;
        buildMacroDialog(this, m_ui);
        connect(m_ui.macroDialog, SIGNAL(EnableButtonsSignal(bool)), this, SLOT(slotEnableButtons(bool)));
        m_layout.place(m_ui.macroDialog, m_dScale);
        m_ui.macroDialog->setVisible(m_ui.tabButton(TabMacro)->isChecked());
    }
    return m_ui.macroDialog;
}

// ---- forwards ----

int MousecfgWidget::connectedCount() const { return m_presence->count(); }

void MousecfgWidget::startBatteryThread() { m_poll->startBatteryThread(); }

void MousecfgWidget::stopBatteryThread() { m_poll->stopBatteryThread(); }

void MousecfgWidget::switchTab(int index) { m_views->switchTab(index); }

void MousecfgWidget::showMainWindow() { m_presence->showMainWindow(); }

void MousecfgWidget::retranslateUi() { m_languages->retranslateUi(); }

void MousecfgWidget::refreshPages() { m_profiles->refreshPages(); }

void MousecfgWidget::showOsd(const QString& text) { m_osd->showOsd(text); }

void MousecfgWidget::slotMouseOver(MivoPushButton* btn, bool bType) { m_views->slotMouseOver(btn, bType); }

void MousecfgWidget::slotGotoMacro(quint8 iBtn) { m_views->slotGotoMacro(iBtn); }

void MousecfgWidget::slotPopOneClickBox() { m_commands->slotPopOneClickBox(); }

void MousecfgWidget::slotEnableButtons(bool bEnable) { m_commands->slotEnableButtons(bEnable); }

void MousecfgWidget::slotLiftChange(quint8 iLift) { m_status->slotLiftChange(iLift); }

void MousecfgWidget::slotWarning() { m_presence->slotWarning(); }

void MousecfgWidget::slotRefreshBatteryStatus(quint8 iCharge, quint8 iLowByte, quint8 iHiByte)
{
    m_battery->showBatteryStatus(iCharge, iLowByte, iHiByte);
}

void MousecfgWidget::slotRefreshStatus(quint8 iProfile, quint8 iDPI, quint8 iRate, quint8 iMode)
{
    m_status->slotRefreshStatus(iProfile, iDPI, iRate, iMode);
}

void MousecfgWidget::slotRefreshWriteStatus(quint8 iStatus) { m_status->slotRefreshWriteStatus(iStatus); }

// ---- scale ----

void MousecfgWidget::initialScaleStep()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    const ScaleStep step = windowScaleStepForScreen(primary);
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
        // Centred on the primary screen's size; the screen's own origin is not added.
        const QRect screen = primary->geometry();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    }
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

void MousecfgWidget::relayout() { m_layout.relayout(m_dScale); }

void MousecfgWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRect g = geometry();
    const QPoint centre((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2);
    // With no screen under the centre (the window dragged off every screen) the scale stays.
    if (QScreen* screen = QGuiApplication::screenAt(centre)) {
        const ScaleStep step = windowScaleStepForScreen(screen);
        m_iDpiVal = step.index;
        m_dScale = step.scale;
    }
    backgroundFor(m_iDpiVal);

    if (m_iDpiVal != m_iLastDpiVal) {
        setUiScale(m_dScale);
        setMaskFor(m_iDpiVal);
        relayout();
    } else if (width() == m_iInitWidth && height() == m_iInitHeight) {
        // The size the constructor gave: the scale of the width step it matches.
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

// ---- painting and dragging ----

void MousecfgWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap& back = m_BackPixmap[0];
    if (!back.isNull()) {
        if (back.size() == size()) {
            painter.drawPixmap(0, 0, back);
        } else {
            // The smooth scaling to the window's size is kept until the size changes.
            if (m_PaintedBack.isNull() || m_PaintedBackFor != size()) {
                m_PaintedBack = back.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                m_PaintedBackFor = size();
            }
            painter.drawPixmap(0, 0, m_PaintedBack);
        }
    }
    m_battery->paintFrame(painter, m_dScale);

    // The window is on screen: the pages hidden at the start and the macro editor are built in
    // the next turn of the event loop rather than before the first paint, and the template for
    // new profiles is written then.
    if (!m_afterFirstPaintQueued) {
        m_afterFirstPaintQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                buildHiddenPages();
                m_profiles->writeTemplate();
                macroDialog();
            },
            Qt::QueuedConnection);
    }
}

void MousecfgWidget::closeEvent(QCloseEvent* event)
{
    // The desktop's session is ending: a refused close would hold up the logout.
    if (qApp->isSavingSession()) {
        event->accept();
        return;
    }
    // The window manager's close is the close button's: to the tray, or the program's end.
    event->ignore();
    m_tray->closeWindow();
}

void MousecfgWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = true;
    dragStartPos = event->globalPos();
    dragWindowPos = frameGeometry().topLeft();
}

void MousecfgWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging)
        return;
    const QPoint d = event->globalPos() - dragStartPos;
    if (d.manhattanLength() > 4)
        move(dragWindowPos + d);
}

void MousecfgWidget::mouseReleaseEvent(QMouseEvent*)
{
    dragging = false;
}
