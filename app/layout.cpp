/*
 * Holds the main window's placement table and applies it at a scale. rows() builds the fixed rows,
 * then the tab, slot-button and hotspot rows, and every relayout or place call rebuilds the table
 * and sets each matching widget's scaled geometry. relayout also scales the pages, reloads the
 * pictures, sizes the menus, sets the configured font and applies the Tab-focus rule again. The
 * button, DPI, point-speed and report-rate pages are scaled only once btnWindow exists;
 * placeHiddenPages repeats that work for them after they are built.
 */
#include "app/layout.h"

#include "app/languages.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/profiles.h"
#include "app/views.h"
#include "macro/macrodialog.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivopointspeed.h"
#include "pages/performance/mivoreportrate.h"
#include "storage/productdesc.h"
#include "storage/settings.h"
#include "storage/shippedfiles.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/scaledpicture.h"
#include "widgets/mivopushbutton.h"
#include "widgets/tabfocus.h"
#include "widgets/uiscale.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QToolTip>

WindowLayout::WindowLayout(MousecfgWidget& window, MainWindowUi& ui) : m_window(window), m_ui(ui) {}

QVector<LayoutRow> WindowLayout::rows() const
{
    const MainWindowUi& u = m_ui;
    // The table holds the widget pointers as they are now. Because rows() is built afresh on each
    // call, pages built later take part in later passes.
    QVector<LayoutRow> t{
        // The pages.
        {u.colorWindow, {285, 90, 351, 440}},
        {u.dpiWindow, {285, 90, 456, 460}},
        {u.pointSpeed, {746, 245, 229, 306}},
        {u.reportRate, {746, 90, 229, 150}},
        {u.macroDialog, {285, 90, 665, 467}},
        {u.scrollArea, {285, 90, 332, 442}},
        // The top bar and the bottom row.
        {u.modelButton, {670, 33, 100, 20}},
        {u.versionLabel, {807, 594, 140, 20}},
        {u.closeButton, {924, 33, 19, 19}},
        {u.minimizeButton, {903, 33, 19, 19}},
        {u.languageButton, {774, 33, 105, 20}},
        {u.toolButtons[ResetAllButton], {308, 588, 128, 30}},
        {u.toolButtons[OkButton], {439, 588, 0, 0}},
        {u.toolButtons[CancelButton], {518, 588, 0, 0}},
        {u.toolButtons[ApplyButton], {597, 588, 76, 30}},
        {u.toolButtons[LoadButton], {439, 588, 76, 30}},
        {u.toolButtons[SaveButton], {518, 588, 76, 30}},
        // The profile-file buttons, the slot buttons and the name editor stay without an area.
        {u.toolButtons[ProfileAddButton], {69, 504, 0, 0}},
        {u.toolButtons[ProfileDeleteButton], {93, 504, 0, 0}},
        {u.toolButtons[ProfileImportButton], {117, 504, 0, 0}},
        {u.toolButtons[ProfileExportButton], {141, 504, 0, 0}},
        {u.toolButtons[ProfileCopyButton], {165, 504, 0, 0}},
        {u.toolButtons[ProfileResetButton], {189, 504, 0, 0}},
        {u.slotMenuButton, {0, 0, 0, 0}},
        {u.nameEdit, {68, 479, 0, 0}},
        {u.profileListButton, {202, 479, 0, 0}},
        {u.nameLabel, {69, 458, 0, 0}},
        {u.firmwareButton, {0, 0, 0, 0}},
        // The pictures and the battery.
        {u.frontPictureLabel, {637, 99, 300, 400}},
        {u.sidePictureLabel, {637, 99, 316, 443}},
        {u.modelLabel, {637, 515, 300, 20}},
        {u.logoLabel, {69, 20, 200, 50}},
        {u.batteryBar, {75, 587, 71, 34}},
        {u.lightningLabel, {174, 584, 26, 40}},
        {u.dongleLabel, {174, 581, 48, 48}},
        // The view buttons and the wheel's buttons stay without an area.
        {u.frontViewButton, {617, 99, 0, 0}},
        {u.sideViewButton, {617, 320, 0, 0}},
        {u.upButton, {792, 215, 0, 0}},
        {u.downButton, {792, 261, 0, 0}},
    };
    // The tabs; without the macro editor its tab has no area.
    const bool macroTab = readDisableMacro() == 0;
    // Each tab sits 34 below the one before, 154 x 29. For example, tab 0 is at y 90 and tab 2 at
    // y 158. When readDisableMacro() is non-zero, the macro tab gets a 0 x 0 area and with it no
    // Tab focus.
    for (int tab = 0; tab < TabCount; ++tab) {
        const bool shown = tab != TabMacro || macroTab;
        t.append({u.tabButton(tab), shown ? QRect(69, 90 + 34 * tab, 154, 29) : QRect(0, 0, 0, 0)});
    }
    // Slot buttons step down by 25 from y 240 and have no size; slot index 3 lands at (81, 315).
    for (int i = 0; i < kSlotButtonCount; ++i)
        t.append({u.slotButtons[i], {81, 240 + 25 * i, 0, 0}});
    // The hotspots stay without an area; the first seven keep their places over the picture.
    const QPoint hotspotPoints[7] = {{756, 233}, {826, 233}, {791, 238}, {729, 239},
                                     {792, 282}, {790, 304}, {790, 304}};
    // Only front hotspots 0 to 6 keep a point, e.g. index 3 at (729, 239). Later front hotspots
    // and every side hotspot sit at the origin.
    for (int i = 0; i < kHotspotCount; ++i) {
        t.append({u.frontHotspots[i], i < 7 ? QRect(hotspotPoints[i], QSize(0, 0)) : QRect(0, 0, 0, 0)});
        t.append({u.sideHotspots[i], {0, 0, 0, 0}});
    }
    return t;
}

void WindowLayout::relayout(double s)
{
    const SteadyShippedFiles steadyShippedFiles;
    for (const LayoutRow& row : rows())
        setScaledGeometry(row.widget, s, row.base.x(), row.base.y(), row.base.width(), row.base.height());

    // The pages that lay their own children out.
    m_ui.colorWindow->setScale(s);
    // scaleHiddenPages returns at once while the hidden pages are not built; placeHiddenPages
    // covers them afterwards.
    scaleHiddenPages(s);

    // The pictures are read again at each scale, so each one is loaded at its scaled size.
    placePictures(s);

    // Menus.
    m_ui.languageMenu->setFixedWidth(scaled(105, s));
    // The language and profile menus are set to fixed scaled widths, and their actions get the
    // configured font at the current scale.
    m_window.languages().applyMenuFonts();
    m_ui.slotMenu->setFixedWidth(scaled(152, s));
    m_ui.profileMenu->setFixedWidth(scaled(152, s));
    m_window.profiles().applyMenuFonts();

    // The configured font for tool tips and the name editor.
    const QFont font = configuredFont(uiScale());
    // QToolTip::setFont sets the tool-tip font for the whole application, not only this window.
    QToolTip::setFont(font);
    m_ui.nameEdit->setFont(font);

    // Tab stops only where something can be seen.
    applyTabFocusRule(&m_window);
}

void WindowLayout::scaleHiddenPages(double s)
{
    // btnWindow serves as the sign that all the hidden pages exist.
    if (!m_ui.btnWindow)
        return;  // built later, placed then
    m_ui.dpiWindow->setScale(s);
    // The page's column holds the product's buttons and the wheel's two entries.
    const int rows = readButtonCount() + MivoBtnWindow::kWheelRows;
    // Up to 9 rows fit the base height of 440; beyond that the page grows by 50 per row plus 20.
    // For example, 10 buttons plus the wheel's two rows make 12 rows, giving 620. That is taller
    // than the 442-high scroll area, which then scrolls.
    const int pageHeight = rows <= 9 ? 440 : 50 * rows + 20;
    m_ui.btnWindow->setFixedSize(scaled(332, s), scaled(pageHeight, s));
    m_ui.btnWindow->setScale(s);
}

void WindowLayout::placeHiddenPages(double s)
{
    // Placing scrollArea also places the button page inside it; the button page's own size is set
    // by scaleHiddenPages.
    for (QWidget* page : {static_cast<QWidget*>(m_ui.dpiWindow), static_cast<QWidget*>(m_ui.pointSpeed),
                          static_cast<QWidget*>(m_ui.reportRate), static_cast<QWidget*>(m_ui.scrollArea)})
        place(page, s);
    scaleHiddenPages(s);
    applyTabFocusRule(&m_window);
}

void WindowLayout::place(QWidget* widget, double s)
{
    // The whole table is scanned, rebuilt for this one call. A widget that is not in it is left
    // where it is.
    for (const LayoutRow& row : rows()) {
        if (row.widget == widget)
            setScaledGeometry(widget, s, row.base.x(), row.base.y(), row.base.width(), row.base.height());
    }
}

void WindowLayout::placePictures(double s)
{
    // Read afresh; a picture that does not load leaves its label as it was.
    const QString product = readCurrentProductName();
    // This local place only loads a picture into a label at a scaled target size, keeping the
    // aspect ratio. It hides the member function of the same name within placePictures.
    const auto place = [s](QLabel* label, const QString& relative, int w, int h) {
        const QPixmap pixmap = scaledPicture(skinPath(relative), QSize(scaled(w, s), scaled(h, s)), Qt::KeepAspectRatio);
        if (!pixmap.isNull())
            label->setPixmap(pixmap);
    };
    place(m_ui.frontPictureLabel, QStringLiteral("/skin/mouse/") + product + QStringLiteral("/Mouse.png"), 300, 400);
    // The side picture goes through the views, which own the side label, with a 300 x 300 target
    // box.
    m_window.views().setSidePicture(skinPath(QStringLiteral("/skin/mouse/") + product + QStringLiteral("_Side.png")),
                                    QSize(scaled(300, s), scaled(300, s)), Qt::KeepAspectRatio);
    place(m_ui.lightningLabel, QStringLiteral("/skin/lightning.png"), 26, 40);
    place(m_ui.dongleLabel, QStringLiteral("/skin/dongle.png"), 48, 48);
    place(m_ui.logoLabel, QStringLiteral("/skin/mouselogo.png"), 200, 50);
}
