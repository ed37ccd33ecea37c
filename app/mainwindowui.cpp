/*
 * Creates every child widget of the main window and stores the pointers in MainWindowUi, where the
 * layout, languages and other window code find them. Widgets get no geometry here, and most get no
 * caption: placement comes from the layout table and the texts from the language code. The build
 * runs in steps: model button, window widgets, lighting page, hidden pages and macro dialog. The
 * hidden pages stack under colorWindow, so buildLightingPage must run before
 * buildHiddenPageWidgets. The macro dialog connects to btnWindow, so buildHiddenPageWidgets must
 * run before buildMacroDialog.
 */
#include "app/mainwindowui.h"

#include "macro/macrodialog.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivopointspeed.h"
#include "pages/performance/mivoreportrate.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/menustyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/mivopushbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Skin pictures are named without folder or extension; "close-1" becomes
// skinPath("/skin/close-1.png").
QString skinPicture(const QString& name)
{
    return skinPath(QStringLiteral("/skin/") + name + QStringLiteral(".png"));
}

MivoPushButton* tabStyleButton(QWidget* window)
{
    // Every tab-style button uses the same three pictures, given as normal, hover and pressed in
    // the order makeSkinButton takes them.
    return makeSkinButton(window, QStringLiteral("tabbutton-1"), QStringLiteral("tabbutton-3"),
                          QStringLiteral("tabbutton-2"));
}

}  // namespace

MivoPushButton* makeSkinButton(QWidget* window, const QString& normal, const QString& hover, const QString& pressed)
{
    // Each button is a child of window, so it is deleted with the window, and it starts with an
    // empty text.
    return new MivoPushButton({skinPicture(normal), skinPicture(hover), skinPicture(pressed)}, window, QString());
}

void buildModelButton(QWidget* window, MainWindowUi& ui)
{
    ui.modelButton = tabStyleButton(window);
    // One menu for the window's life; the device presence fills it.
    ui.modelMenu = new QMenu(window);
}

void buildWindowWidgets(QWidget* window, MainWindowUi& ui, bool wheelModelListPictures)
{
    // White text is set in all three colour groups, so the labels stay white while the window is
    // inactive or disabled.
    QPalette white = window->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        white.setColor(g, QPalette::WindowText, Qt::white);
    const QString menuStyle = menuStyleSheet();

    // The battery bar; its look and value come from the battery indicator.
    ui.batteryBar = new MivoProcessbar(window);
    ui.batteryBar->setOrientation(Qt::Horizontal);
    // The bar runs from 0 to 100 with its text shown; nothing here sets its value.
    ui.batteryBar->setRange(0, 100);
    ui.batteryBar->setTextVisible(true);

    ui.versionLabel = new MivoLabel(window);
    ui.versionLabel->setPalette(white);
    ui.versionLabel->m_iAlignment = Qt::AlignRight;
    ui.modelLabel = new MivoLabel(window);
    ui.modelLabel->setPalette(white);
    ui.modelLabel->m_iAlignment = Qt::AlignCenter;
    // The model label's text is read once, at build time.
    ui.modelLabel->m_Text = readConfigModel();

    ui.closeButton = makeSkinButton(window, QStringLiteral("close-1"), QStringLiteral("close-2"),
                                    QStringLiteral("close-3"));
    ui.minimizeButton = makeSkinButton(window, QStringLiteral("min-1"), QStringLiteral("min-2"),
                                       QStringLiteral("min-3"));

    // The profile-file buttons.
    struct PictureButton {
        ToolButton index;
        const char* pictures[3];
    };
    // Each row gives one tool-button index and its normal, hover and pressed picture names, in
    // makeSkinButton's order.
    const PictureButton profileButtons[] = {
        {ProfileExportButton, {"profile_import1", "profile_import2", "profile_import2"}},
        {ProfileImportButton, {"profile_export1", "profile_export1", "profile_export1"}},
        {ProfileResetButton, {"profile_reset1", "profile_reset2", "profile_reset2"}},
        {ProfileAddButton, {"profile_add1", "profile_add2", "profile_add2"}},
        {ProfileDeleteButton, {"profile_del1", "profile_del2", "profile_del2"}},
        {ProfileCopyButton, {"profile_copy1", "profile_copy2", "profile_copy2"}},
    };
    for (const PictureButton& pb : profileButtons) {
        MivoPushButton* b = makeSkinButton(window, QLatin1String(pb.pictures[0]), QLatin1String(pb.pictures[1]),
                                           QLatin1String(pb.pictures[2]));
        b->setThemed(true);
        // toolButtons is indexed by the ToolButton enum. This loop fills the six profile-file
        // entries, and the command and tab loops below fill the others.
        ui.toolButtons[pb.index] = b;
    }

    // The command buttons.
    for (ToolButton index : {ResetAllButton, OkButton, CancelButton, LoadButton, SaveButton, ApplyButton}) {
        ui.toolButtons[index] = tabStyleButton(window);
        ui.toolButtons[index]->setThemed(true);
    }

    // The language menu (its actions come from the languages) and its button.
    ui.languageMenu = new QMenu(window);
    ui.languageButton = makeSkinButton(window, QStringLiteral("lang"), QStringLiteral("lang"), QStringLiteral("lang"));
    ui.languageButton->setThemed(true);
    // The language button opens languageMenu, which has no actions until Languages::buildMenu adds
    // them.
    ui.languageButton->setMenu(ui.languageMenu);
    ui.languageMenu->setStyleSheet(menuStyle);

    ui.slotMenuButton = makeSkinButton(window, QStringLiteral("profilesel"), QStringLiteral("profilesel"),
                                       QStringLiteral("profilesel"));
    // The loop binds by reference so that the new button is stored in the array slot itself; each
    // slot button is checkable.
    for (MivoPushButton*& b : ui.slotButtons) {
        b = makeSkinButton(window, QStringLiteral("profile_edit_name_1"), QStringLiteral("profile_edit_name_2"),
                           QStringLiteral("profile_edit_name_2"));
        b->setCheckable(true);
    }

    // Tabs, firmware and view buttons.
    for (int tab = 0; tab < TabCount; ++tab) {
        MivoPushButton* b = tabStyleButton(window);
        b->setThemed(true);
        b->setCheckable(true);
        // Tab buttons take the indices from TabLightingButton on, in tab order. Tab t is therefore
        // toolButtons[TabLightingButton + t], which needs the enum to list the tab buttons one
        // after another.
        ui.toolButtons[TabLightingButton + tab] = b;
    }
    ui.firmwareButton = tabStyleButton(window);
    ui.firmwareButton->setThemed(true);
    ui.firmwareButton->setCheckable(true);
    ui.frontViewButton = tabStyleButton(window);
    ui.sideViewButton = tabStyleButton(window);
    for (MivoPushButton* b : {ui.frontViewButton, ui.sideViewButton}) {
        b->setThemed(true);
        b->setVerticalText(true);
        b->setCheckable(true);
    }

    // Picture labels.
    ui.frontPictureLabel = new QLabel(window);
    ui.frontPictureLabel->setAlignment(Qt::AlignCenter);
    ui.sidePictureLabel = new QLabel(window);
    ui.sidePictureLabel->setAlignment(Qt::AlignCenter);
    // Only the front picture starts visible; the side picture, lightning, dongle and logo labels
    // start hidden.
    ui.sidePictureLabel->hide();
    ui.lightningLabel = new QLabel(window);
    ui.lightningLabel->setAlignment(Qt::AlignCenter);
    ui.lightningLabel->hide();
    ui.dongleLabel = new QLabel(window);
    ui.dongleLabel->setAlignment(Qt::AlignCenter);
    ui.dongleLabel->hide();
    ui.logoLabel = new QLabel(window);
    ui.logoLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui.logoLabel->hide();

    // Hotspots and the wheel's up and down buttons.
    for (int i = 0; i < kHotspotCount; ++i) {
        // Each hotspot index gets two buttons, one over the front picture and one over the side,
        // both captioned with the 1-based number: index 0 shows "1".
        for (MivoPushButton** set : {ui.frontHotspots, ui.sideHotspots}) {
            MivoPushButton* b = makeSkinButton(window, QStringLiteral("btn_2"), QStringLiteral("btn_1"),
                                               QStringLiteral("btn_1"));
            b->setThemed(true);
            b->setRoundHighlight(true);
            b->setCheckable(true);
            b->setText(QString::number(i + 1));
            set[i] = b;
        }
    }
    // The wheel buttons use the pictures numbered 4 and 3 when wheelModelListPictures is set, and
    // 2 and 1 otherwise; the first name is the normal picture.
    if (wheelModelListPictures) {
        ui.upButton = makeSkinButton(window, QStringLiteral("btn_up4"), QStringLiteral("btn_up3"),
                                     QStringLiteral("btn_up3"));
        ui.downButton = makeSkinButton(window, QStringLiteral("btn_down4"), QStringLiteral("btn_down3"),
                                       QStringLiteral("btn_down3"));
    } else {
        ui.upButton = makeSkinButton(window, QStringLiteral("btn_up2"), QStringLiteral("btn_up1"),
                                     QStringLiteral("btn_up1"));
        ui.downButton = makeSkinButton(window, QStringLiteral("btn_down2"), QStringLiteral("btn_down1"),
                                       QStringLiteral("btn_down1"));
    }
    for (MivoPushButton* b : {ui.upButton, ui.downButton}) {
        b->setThemed(true);
        b->setRoundHighlight(true);
        b->setCheckable(true);
    }

    // The slot and profile menus (their actions come from the profile slots).
    ui.slotMenu = new QMenu(window);
    ui.slotMenu->setStyleSheet(menuStyle);
    ui.slotMenuButton->setMenu(ui.slotMenu);
    ui.profileMenu = new QMenu(window);
    ui.profileMenu->setStyleSheet(menuStyle);

    // Name editor, profile-list button and name label.
    ui.nameEdit = new QLineEdit(window);
    // Names longer than 100 characters cannot be typed or pasted into the editor.
    ui.nameEdit->setMaxLength(100);
    // The style sheet sets only the editor's tool-tip background.
    ui.nameEdit->setStyleSheet(QStringLiteral("QToolTip{background-color:black}"));
    ui.nameEdit->setAlignment(Qt::AlignCenter);
    ui.profileListButton = makeSkinButton(window, QStringLiteral("profile_apply1"), QStringLiteral("profile_apply1"),
                                          QStringLiteral("profile_apply1"));
    ui.nameLabel = new MivoLabel(window);
    ui.nameLabel->setPalette(white);
}

void buildLightingPage(QWidget* window, MainWindowUi& ui, double scale)
{
    ui.colorWindow = new MivoColorWindow(window, scale);
}

void buildHiddenPageWidgets(QWidget* window, MainWindowUi& ui, ProfileRecord* live)
{
    // The button page is made at scale 1.0 and reads and writes the live record through the
    // pointer. relayout later gives it its real scale and size through scaleHiddenPages.
    ui.btnWindow = new MivoBtnWindow(live, window, 1.0);
    ui.scrollArea = new QScrollArea(window);
    // QScrollArea::setWidget makes the scroll area the button page's parent, so placing the area
    // moves the page with it.
    ui.scrollArea->setWidget(ui.btnWindow);
    ui.scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background-color:transparent;margin:0px;border:0px}"));
    ui.scrollArea->viewport()->setStyleSheet(QStringLiteral("background-color:transparent;margin:0px;"));
    // No horizontal bar; a vertical bar appears only when the button page is taller than the area.
    ui.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The DPI and report-rate pages take the live record by reference, so live must not be null
    // and must outlive these pages.
    ui.dpiWindow = new MivoDPIWindow(*live, window);
    ui.pointSpeed = new MivoPointSpeed(live, window);
    ui.reportRate = new MivoReportRate(*live, window);
    // stackUnder needs colorWindow already built. It keeps the lighting page above these pages,
    // which share its origin at (285, 90) in the layout table.
    for (QWidget* page : {static_cast<QWidget*>(ui.scrollArea), static_cast<QWidget*>(ui.dpiWindow),
                          static_cast<QWidget*>(ui.pointSpeed), static_cast<QWidget*>(ui.reportRate)})
        page->stackUnder(ui.colorWindow);
}

void buildMacroDialog(QWidget* window, MainWindowUi& ui)
{
    ui.macroDialog = new MacroDialog(window);
    // A renamed macro: the button page shows the new name on the buttons that use it; a macro
    // being deleted: the captions of the functions those buttons took instead, at once, also when
    // its file then cannot be removed.
    QObject::connect(ui.macroDialog, &MacroDialog::MacroRenamedSignal, ui.btnWindow, &MivoBtnWindow::onMacroRenamed);
    // Both connections need btnWindow to exist. With btnWindow still null, Qt does not make them,
    // so the button page would miss macro renames and resets.
    QObject::connect(ui.macroDialog, &MacroDialog::MacroButtonsResetSignal, ui.btnWindow, &MivoBtnWindow::refreshButtonTexts);
}
