/*
 * Routes the window's button clicks to the window's parts by comparing the sender against the
 * buttons in a fixed order, and holds the commands that end in the apply road. connectButtons must
 * run once the buttons exist. The tabs and the firmware button report through EnterSignal, which
 * passes the button itself; the rest report through clicked. The reset, OK and Apply commands
 * change liveConfig or the pages first, then run the apply worker, whose modal dialog blocks until
 * it ends.
 */
#include "app/commands.h"

#include "app/applog.h"
#include "app/applyroad.h"
#include "app/firmwareupdate.h"
#include "app/importexport.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/notices.h"
#include "app/profiles.h"
#include "app/traymenu.h"
#include "app/views.h"
#include "device/applyworker.h"
#include "pages/buttons/mivobtnwindow.h"
#include "storage/productdesc.h"
#include "storage/records.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QLineEdit>

CommandDispatcher::CommandDispatcher(MousecfgWidget& window, MainWindowUi& ui)
    : QObject(&window), m_window(window), m_ui(ui), m_files(new ImportExport(window, ui))
{
}

void CommandDispatcher::connectButtons()
{
    // Each button gets one connection to onToolButtonClicked, which tells them apart with
    // sender().
    const auto clicked = [this](MivoPushButton* b) {
        connect(b, &QAbstractButton::clicked, this, &CommandDispatcher::onToolButtonClicked);
    };
    clicked(m_ui.modelButton);
    clicked(m_ui.closeButton);
    clicked(m_ui.minimizeButton);
    for (MivoPushButton* b : m_ui.toolButtons)
        clicked(b);
    clicked(m_ui.languageButton);
    clicked(m_ui.slotMenuButton);
    for (MivoPushButton* b : m_ui.slotButtons)
        clicked(b);
    // EnterSignal passes the pressed button, so onTabOrFirmwareClicked compares that argument
    // directly instead of using sender().
    for (int tab = 0; tab < TabCount; ++tab)
        connect(m_ui.tabButton(tab), &MivoPushButton::EnterSignal, this, &CommandDispatcher::onTabOrFirmwareClicked);
    connect(m_ui.firmwareButton, &MivoPushButton::EnterSignal, this, &CommandDispatcher::onTabOrFirmwareClicked);
    clicked(m_ui.frontViewButton);
    clicked(m_ui.sideViewButton);
    for (MivoPushButton* b : m_ui.frontHotspots)
        clicked(b);  // the side hotspots only change their own look
    clicked(m_ui.upButton);
    clicked(m_ui.downButton);
    clicked(m_ui.profileListButton);
}

void CommandDispatcher::onTabOrFirmwareClicked(MivoPushButton* button)
{
    if (button == m_ui.firmwareButton) {
        m_window.firmwareUpdate().start();
        return;
    }
    for (int tab = 0; tab < TabCount; ++tab)
        if (button == m_ui.tabButton(tab))
            m_window.views().switchTab(tab);
}

void CommandDispatcher::onToolButtonClicked()
{
    // sender() is null when the slot is called directly; then no branch matches and nothing
    // happens.
    const QObject* from = sender();
    WindowViews& views = m_window.views();
    // Close and minimise are checked first and return before the profile slots are fetched.
    if (from == m_ui.closeButton) {
        m_window.tray().closeWindow();
        return;
    }
    if (from == m_ui.minimizeButton) {
        m_window.showMinimized();
        return;
    }
    ProfileSlots& profiles = m_window.profiles();
    MivoPushButton* const* tools = m_ui.toolButtons;
    if (from == tools[ProfileAddButton]) {
        profiles.addProfile();
        return;
    }
    if (from == tools[ProfileDeleteButton]) {
        profiles.deleteCurrentProfile();
        return;
    }
    if (from == tools[ProfileCopyButton]) {
        profiles.copyCurrentProfile();
        return;
    }
    if (from == tools[LoadButton]) {
        m_files->importConfiguration();
        return;
    }
    if (from == tools[SaveButton]) {
        m_files->exportConfiguration();
        return;
    }
    if (from == tools[ProfileExportButton]) {
        m_files->exportProfileFile();
        return;
    }
    if (from == tools[ProfileImportButton]) {
        m_files->importProfileFile();
        return;
    }
    if (from == tools[ProfileResetButton]) {
        resetProfile();
        return;
    }
    if (from == tools[ResetAllButton]) {
        resetAll();
        return;
    }
    if (from == tools[OkButton]) {
        ok();
        return;
    }
    if (from == tools[CancelButton]) {
        cancel();
        return;
    }
    if (from == tools[ApplyButton]) {
        apply();
        return;
    }
    if (from == m_ui.frontViewButton) {
        views.showFrontView();
        return;
    }
    if (from == m_ui.sideViewButton) {
        views.showSideView();
        return;
    }
    for (MivoPushButton* slotButton : m_ui.slotButtons) {
        if (from == slotButton) {
            // Whichever was clicked, the first slot button is the checked one; nothing else changes.
            for (MivoPushButton* b : m_ui.slotButtons)
                b->setChecked(false);
            m_ui.slotButtons[0]->setChecked(true);
            return;
        }
    }
    for (int tab = 0; tab < TabCount; ++tab) {
        if (from == m_ui.tabButton(tab)) {
            views.switchTab(tab);
            return;
        }
    }
    // A front hotspot's index is both the hotspot selected in the view and the group the button
    // page shows; for example, hotspot 3 shows group 3.
    for (int i = 0; i < kHotspotCount; ++i) {
        if (from == m_ui.frontHotspots[i]) {
            views.selectButtonHotspot(uchar(i), HotspotFront);
            m_window.buttonPage()->showGroup(uchar(i), HotspotFront);
            return;
        }
    }
    if (from == m_ui.upButton || from == m_ui.downButton) {
        // The up button is index 0 and the down button index 1 of the wheel hotspots.
        const uchar index = from == m_ui.upButton ? 0 : 1;
        views.selectButtonHotspot(index, HotspotWheel);
        m_window.buttonPage()->showGroup(index, HotspotWheel);
        return;
    }
    // Anything else (the model, language, slot-menu and profile-list buttons) does nothing.
}

void CommandDispatcher::resetProfile()
{
    Q_ASSERT(mayUseApplyData());
    // Only an answer of 1 goes on; any other answer leaves the profile and the mouse untouched.
    if (showWindowNotice(&m_window, MessageBoxQuestion, QObject::tr("Are you sure you want reset this profile?")) != 1)
        return;
    const int cur = ProfileSlots::currentSlot();
    qCDebug(lcApp, "Accepted %d", cur);
    // Only the current slot's profile takes the defaults; the other profiles stay as they are.
    makeDefaultProfile(liveConfig.profiles[cur]);
    // Every text again, the poll thread restarted, the window laid out again.
    m_window.retranslateUi();
    m_window.refreshPages();
    // The name editor is filled again from the slot names after the refresh, so it shows the
    // current slot's stored name.
    m_ui.nameEdit->setText(liveConfig.slotNames[cur]);
    // With false the worker is not told to write every part, unlike Reset All.
    m_window.applyRoad().runApplyWorker(false);
}

void CommandDispatcher::resetAll()
{
    Q_ASSERT(mayUseApplyData());
    if (showWindowNotice(&m_window, MessageBoxQuestion, QObject::tr("Are you sure you want reset all profiles?")) != 1)
        return;
    // Every profile takes the defaults, so the apply below writes every part (true).
    resetDeviceSettings(liveConfig);
    m_window.refreshPages();
    m_window.applyRoad().runApplyWorker(true);
}

void CommandDispatcher::ok()
{
    // The DPI and polling-rate pages' edits are not collected: they stay in those pages.
    m_window.applyRoad().runApplyWorker(false);
    // The apply's dialog is modal and returns only when the worker has ended or the program quits,
    // so the window hides after the result notices.
    m_window.tray().hideOrMinimiseWindow();
}

void CommandDispatcher::cancel()
{
    m_window.tray().hideOrMinimiseWindow();
    m_window.profiles().setCurrentProfile(ProfileSlots::currentSlot(), true);
}

void CommandDispatcher::apply()
{
    // The pages' edits are copied into the live configuration before the worker reads it; without
    // this step Apply would send the values from before the edits.
    m_window.applyRoad().collectPageSettings(liveConfig);
    m_window.applyRoad().runApplyWorker(false);
}

void CommandDispatcher::slotEnableButtons(bool bEnable)
{
    for (int tab = 0; tab < TabCount; ++tab)
        m_ui.tabButton(tab)->setButtonEnabled(bEnable);
    for (MivoPushButton* b :
         {m_ui.languageButton, m_ui.closeButton, m_ui.minimizeButton, m_ui.firmwareButton, m_ui.slotMenuButton})
        b->setButtonEnabled(bEnable);
    // The loop relies on the tool-button indices from ProfileExportButton to ApplyButton being
    // consecutive; LOAD and SAVE are set one by one below.
    for (int i = ProfileExportButton; i <= ApplyButton; ++i)
        m_ui.toolButtons[i]->setButtonEnabled(bEnable);
    m_ui.profileListButton->setButtonEnabled(bEnable);
    m_ui.modelButton->setButtonEnabled(bEnable);
    m_ui.toolButtons[LoadButton]->setButtonEnabled(bEnable);
    m_ui.toolButtons[SaveButton]->setButtonEnabled(bEnable);
    // The name editor follows the same flag, so the slot's name cannot be edited while the buttons
    // are off.
    m_ui.nameEdit->setEnabled(bEnable);
}

void CommandDispatcher::slotPopOneClickBox()
{
    // The box is modal: exec blocks until the warning is closed.
    MivoMessageBox box(MessageBoxWarning, QString(), QObject::tr("Warning"),
                       QObject::tr("AT LEAST ONE CLICK FUNCTION TO BE RETAINED."), &m_window, nullptr,
                       Qt::FramelessWindowHint);
    box.exec();
}
