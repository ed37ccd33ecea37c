/*
 * Decides which of the main window's widgets each tab shows, and keeps the CUSTOMIZE tab's
 * pictures and hotspots in step with the button page. WindowViews is a Qt child of the window and
 * works only through references to the window and its MainWindowUi, toggling visibility and
 * checked flags. Its hotspot state feeds showFrontOrSideView, which tells the button page which
 * entry to select. Pages built after the start (btnWindow still null) are skipped until
 * showHiddenPagesOfTab runs. The side picture is decoded only once its label is first shown,
 * through an event filter.
 */
#include "app/views.h"

#include "app/mousecfgwidget.h"
#include "device/devices.h"
#include "macro/macrodialog.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivopointspeed.h"
#include "pages/performance/mivoreportrate.h"
#include "storage/producttable.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/scaledpicture.h"
#include "widgets/tabfocus.h"
#include "widgets/uiscale.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>

namespace {

// Turns three skin names into skinPath paths of the form /skin/<name>.png, in the order given;
// skinSet("btn_up2", "btn_up1", "btn_up1") repeats one path for the last two entries.
QVector<QString> skinSet(const char* a, const char* b, const char* c)
{
    return {skinPath(QStringLiteral("/skin/%1.png").arg(QLatin1String(a))),
            skinPath(QStringLiteral("/skin/%1.png").arg(QLatin1String(b))),
            skinPath(QStringLiteral("/skin/%1.png").arg(QLatin1String(c)))};
}

// The trailing slash lets callers append a bare file name: product "P" plus "Mouse.png" gives
// skinPath("/skin/mouse/P/Mouse.png").
QString mouseDir(const QString& product)
{
    return skinPath(QStringLiteral("/skin/mouse/") + product + QStringLiteral("/"));
}

}  // namespace

bool startsWithModelListWheelPictures(const QString& productName)
{
    if (productQuirks(productName).startsWithModelListPictures)
        return true;
    // Named like the first model of the model table, whatever that model is called.
    if (deviceModelTable.entryCount == 0)
        return false;
    // The model name is a fixed-size char array; qstrnlen stops at its end when no terminating
    // zero is found within it.
    const DeviceModelEntry& first = deviceModelTable.entries[0];
    return productName == QString::fromUtf8(first.modelName, int(qstrnlen(first.modelName, sizeof first.modelName)));
}

// With the window as Qt parent, this object is deleted together with the window.
WindowViews::WindowViews(MousecfgWidget& window, MainWindowUi& ui) : QObject(&window), m_window(window), m_ui(ui) {}

void WindowViews::setHotspotsVisible(bool visible)
{
    for (int i = 0; i < kHotspotCount; ++i) {
        m_ui.frontHotspots[i]->setVisible(visible);
        m_ui.sideHotspots[i]->setVisible(visible);
    }
    m_ui.upButton->setVisible(visible);
    m_ui.downButton->setVisible(visible);
}

void WindowViews::switchTab(int index)
{
    for (int tab = 0; tab < TabCount; ++tab)
        m_ui.tabButton(tab)->setChecked(false);
    if (index < 0 || index >= TabCount)
        return;
    m_ui.tabButton(index)->setChecked(true);
    // The tabs of the pages hidden at the start need them now.
    if (index == TabCustomize || index == TabDpi)
        m_window.buildHiddenPages();

    // Hiding the macro dialog touches only one m_ui already holds and does nothing while it is
    // null; showing goes through the window's macroDialog().
    const auto setPages = [this](bool button, bool dpi, bool color, bool macro) {
        setHiddenPagesVisible(button, dpi);
        m_ui.colorWindow->setVisible(color);
        if (macro)
            m_window.macroDialog()->setVisible(true);
        else if (m_ui.macroDialog)
            m_ui.macroDialog->setVisible(false);
    };

    // Every mouse widget is shown first, and showFrontOrSideView then hides the view not
    // remembered in m_frontView, together with its hotspots; swapping the two steps would leave
    // both views shown.
    if (index == TabCustomize) {
        m_ui.modelLabel->show();
        m_ui.frontPictureLabel->show();
        m_ui.sidePictureLabel->show();
        m_ui.frontViewButton->show();
        m_ui.sideViewButton->show();
        m_ui.upButton->show();
        m_ui.downButton->show();
        showFrontOrSideView(m_frontView);
        setPages(true, false, false, false);
        return;
    }
    // The LIGHTING tab shows the front picture, without hotspots, beside the lighting page.
    m_ui.modelLabel->setVisible(index == TabLighting);
    m_ui.frontPictureLabel->setVisible(index == TabLighting);
    m_ui.sidePictureLabel->hide();
    m_ui.frontViewButton->hide();
    m_ui.sideViewButton->hide();
    // Hotspots and wheel buttons are hidden on every tab but CUSTOMIZE.
    setHotspotsVisible(false);
    setPages(false, index == TabDpi, index == TabLighting, index == TabMacro);
}

void WindowViews::setHiddenPagesVisible(bool button, bool dpi)
{
    if (!m_ui.btnWindow)
        return;  // built later, shown as the tab says then
    m_ui.btnWindow->setVisible(button);
    m_ui.scrollArea->setVisible(button);
    m_ui.dpiWindow->setVisible(dpi);
    m_ui.pointSpeed->setVisible(dpi);
    m_ui.reportRate->setVisible(dpi);
}

// Relies on the checked flags switchTab set, so it gives the right pages only after a tab has been
// chosen.
void WindowViews::showHiddenPagesOfTab()
{
    setHiddenPagesVisible(m_ui.tabButton(TabCustomize)->isChecked(), m_ui.tabButton(TabDpi)->isChecked());
}

void WindowViews::showFrontOrSideView(bool front)
{
    m_ui.frontPictureLabel->setVisible(front);
    m_ui.frontViewButton->setChecked(front);
    m_ui.sidePictureLabel->setVisible(!front);
    m_ui.sideViewButton->setChecked(!front);
    for (int i = 0; i < kHotspotCount; ++i) {
        m_ui.frontHotspots[i]->setVisible(front);
        m_ui.sideHotspots[i]->setVisible(!front);
    }
    m_ui.upButton->setVisible(front);
    m_ui.downButton->setVisible(front);
    // The clamp keeps the index inside m_selectedHotspot even if m_hotspotType holds an
    // out-of-range value; -1, for example, becomes 0.
    const int type = qBound(0, m_hotspotType, HotspotTypeCount - 1);
    // Before the button page is built there is nothing to tell, and the marking is passed on at a
    // later view change.
    if (m_ui.btnWindow)
        m_ui.btnWindow->selectButton(front, uchar(m_selectedHotspot[type]), uchar(type));
}

void WindowViews::showFrontView()
{
    m_hotspotType = m_savedHotspotType;
    m_frontView = true;
    showFrontOrSideView(true);
}

// Example: with the wheel type marked, the side view saves Wheel and sets Side; showFrontView then
// puts Wheel back.
void WindowViews::showSideView()
{
    m_savedHotspotType = m_hotspotType;
    m_hotspotType = HotspotSide;
    m_frontView = false;
    showFrontOrSideView(false);
}

void WindowViews::selectButtonHotspot(uchar index, uchar type)
{
    if (type >= HotspotTypeCount)
        return;
    m_hotspotType = type;
    m_selectedHotspot[type] = index;
    // Every hotspot and wheel button is checked first, so only the newly marked one ends up
    // unchecked. A wheel index other than 0 or 1, or an out-of-range front or side index, leaves
    // all of them checked.
    for (int i = 0; i < kHotspotCount; ++i) {
        m_ui.frontHotspots[i]->setChecked(true);
        m_ui.sideHotspots[i]->setChecked(true);
    }
    m_ui.upButton->setChecked(true);
    m_ui.downButton->setChecked(true);
    // The marked button is the one without the highlight.
    if (type == HotspotFront && index < kHotspotCount)
        m_ui.frontHotspots[index]->setChecked(false);
    else if (type == HotspotSide && index < kHotspotCount)
        m_ui.sideHotspots[index]->setChecked(false);
    else if (type == HotspotWheel && index == 0)
        m_ui.upButton->setChecked(false);
    else if (type == HotspotWheel && index == 1)
        m_ui.downButton->setChecked(false);
}

// Changes only the stored state; the widgets follow at the next switchTab or showFrontOrSideView.
void WindowViews::resetHotspotState()
{
    m_selectedHotspot[HotspotFront] = m_selectedHotspot[HotspotSide] = m_selectedHotspot[HotspotWheel] = 0;
    m_hotspotType = m_savedHotspotType = HotspotFront;
    m_frontView = true;
}

void WindowViews::SelBtnChanged(quint8 iBtn, quint8 iType)
{
    selectButtonHotspot(iBtn, iType);
}

// The button index is used directly as the tab index, so a value outside the tabs only clears the
// tab buttons.
void WindowViews::slotGotoMacro(quint8 iBtn)
{
    switchTab(iBtn);
}

// Only the first kHotspotCount entries of the button page are matched; any other button changes
// nothing. Entering entry 2 unchecks front hotspot 2 and loads mouse_3.png; leaving checks it
// again and loads Mouse.png. A picture that fails to load keeps the previous one.
void WindowViews::slotMouseOver(MivoPushButton* btn, bool bType)
{
    if (!m_ui.btnWindow)
        return;
    const double s = m_window.scale();
    for (int i = 0; i < kHotspotCount; ++i) {
        if (btn != m_ui.btnWindow->entryButton(i))
            continue;
        m_ui.frontHotspots[i]->setChecked(!bType);
        const QString product = readCurrentProductName();
        const QString path = mouseDir(product)
            + (bType ? QStringLiteral("mouse_%1.png").arg(i + 1) : QStringLiteral("Mouse.png"));
        const QPixmap pixmap = scaledPicture(path, QSize(scaled(300, s), scaled(400, s)), Qt::KeepAspectRatio);
        if (!pixmap.isNull())
            m_ui.frontPictureLabel->setPixmap(pixmap);
    }
}

// Shared by prefetchFrontPicture and loadMousePictures, so the prefetched picture has exactly the
// path, size and mode of the later request.
WindowViews::PictureRequest WindowViews::frontPictureRequest(const QString& product) const
{
    const double s = m_window.scale();
    return {mouseDir(product) + QStringLiteral("Mouse.png"), QSize(scaled(300, s), scaled(400, s)),
            Qt::KeepAspectRatio};
}

void WindowViews::prefetchFrontPicture()
{
    const PictureRequest front = frontPictureRequest(readCurrentProductName());
    SkinPicturePrefetch::addScaled(front.path, front.size, front.mode);
}

void WindowViews::loadMousePictures()
{
    const double s = m_window.scale();
    const QString product = readCurrentProductName();
    const PictureRequest request = frontPictureRequest(product);
    const QPixmap front = scaledPicture(request.path, request.size, request.mode);
    if (!front.isNull())
        m_ui.frontPictureLabel->setPixmap(front);
    // The side picture lies beside the product folder, not in it, and is stretched into a square,
    // ignoring its aspect ratio.
    setSidePicture(skinPath(QStringLiteral("/skin/mouse/") + product + QStringLiteral("_Side.png")),
                   QSize(scaled(300, s), scaled(300, s)), Qt::IgnoreAspectRatio);
    const QPixmap lightning = scaledPicture(skinPath(QStringLiteral("/skin/lightning.png")),
                                            QSize(scaled(26, s), scaled(40, s)), Qt::KeepAspectRatio);
    if (!lightning.isNull())
        m_ui.lightningLabel->setPixmap(lightning);
    for (int i = 0; i < kHotspotCount; ++i) {
        m_ui.frontHotspots[i]->setGeometry(QRect());
        m_ui.sideHotspots[i]->setGeometry(QRect());
    }
    m_ui.upButton->setGeometry(QRect());
    m_ui.downButton->setGeometry(QRect());
    if (productQuirks(product).fixedViewButtons) {
        // In window pixels, whatever the scale, until the next relayout.
        m_ui.frontViewButton->setGeometry(530, 321, 96, 20);
        m_ui.sideViewButton->setGeometry(631, 321, 96, 20);
    }
    applyTabFocusRule(&m_window);
}

// A later call replaces a request still pending, so only the last one is decoded.
void WindowViews::setSidePicture(const QString& path, const QSize& size, Qt::AspectRatioMode mode)
{
    m_sidePicturePath = path;
    m_sidePictureSize = size;
    m_sidePictureMode = mode;
    m_sidePicturePending = true;
    if (m_ui.sidePictureLabel->isHidden())
        m_ui.sidePictureLabel->installEventFilter(this);  // until it is shown
    else
        showPendingSidePicture();
}

void WindowViews::showPendingSidePicture()
{
    if (!m_sidePicturePending)
        return;
    // The flag is cleared before decoding, so a picture that fails to load is not tried again at
    // the next show.
    m_sidePicturePending = false;
    const QPixmap side = scaledPicture(m_sidePicturePath, m_sidePictureSize, m_sidePictureMode);
    if (!side.isNull())
        m_ui.sidePictureLabel->setPixmap(side);
}

bool WindowViews::eventFilter(QObject* watched, QEvent* event)
{
    // ShowToParent comes with every show, the window itself shown or not.
    if (watched == m_ui.sidePictureLabel && event->type() == QEvent::ShowToParent) {
        // Removing the filter first means only the first show reaches showPendingSidePicture;
        // returning the base result leaves the event to the label.
        m_ui.sidePictureLabel->removeEventFilter(this);
        showPendingSidePicture();
    }
    return QObject::eventFilter(watched, event);
}

void WindowViews::applyModelButtonImages()
{
    // The product name is read again on every call, so the set follows the product current at that
    // moment.
    if (productQuirks(readCurrentProductName()).modelListButtonPictures) {
        m_ui.upButton->setImages(skinSet("btn_up4", "btn_up3", "btn_up3"));
        m_ui.downButton->setImages(skinSet("btn_down4", "btn_down3", "btn_down3"));
    } else {
        m_ui.upButton->setImages(skinSet("btn_up2", "btn_up1", "btn_up1"));
        m_ui.downButton->setImages(skinSet("btn_down2", "btn_down1", "btn_down1"));
    }
}
