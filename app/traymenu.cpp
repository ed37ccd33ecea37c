/*
 * Gives the main window a system-tray icon with a menu of two actions, Load Config and Quit, and
 * decides how a click on the icon, Load Config and closing show, restore, hide or minimise the
 * window. createTrayActions must run before createTrayIcon, which puts its actions in the menu.
 * Whether a tray exists is asked through trayAvailable, which a test can override. Without a tray
 * the icon is checked again on a timer, hiding becomes minimising and closing quits.
 */
#include "app/traymenu.h"

#include "app/mousecfgwidget.h"
#include "app/presence.h"
#include "platform/timers.h"
#include "widgets/mivoaction.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMenu>

namespace {
// When set, this answer replaces the system's; std::nullopt goes back to asking the system.
std::optional<bool> trayAvailabilityForTest;
}

bool trayAvailable()
{
    return trayAvailabilityForTest ? *trayAvailabilityForTest : QSystemTrayIcon::isSystemTrayAvailable();
}

void setTrayAvailabilityForTest(std::optional<bool> available)
{
    trayAvailabilityForTest = available;
}

TrayMenu::TrayMenu(MousecfgWidget& window) : QObject(&window), m_window(window) {}

TrayMenu::~TrayMenu() = default;

void TrayMenu::createTrayActions()
{
    m_loadConfigAction =
        std::make_unique<MivoAction>(QCoreApplication::translate("MousecfgWidget", "&Load Config"));
    connect(m_loadConfigAction.get(), &QAction::triggered, this, &TrayMenu::loadConfig);
    m_quitAction = std::make_unique<MivoAction>(QCoreApplication::translate("MousecfgWidget", "&Quit"));
    connect(m_quitAction.get(), &QAction::triggered, qApp, &QCoreApplication::quit);
}

void TrayMenu::createTrayIcon(const QIcon& icon, const QString& toolTip)
{
    m_trayMenu = new QMenu(&m_window);
    m_trayMenu->addAction(m_loadConfigAction.get());
    m_trayMenu->addAction(m_quitAction.get());
    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TrayMenu::iconActivated);
    m_trayIcon->setIcon(icon);
    m_trayIcon->setToolTip(toolTip);
    showIconWhenTrayExists();
}

void TrayMenu::showIconWhenTrayExists()
{
    if (trayAvailable()) {
        m_trayIcon->setVisible(true);
        return;
    }
    // No tray yet, so the icon is not shown and the check repeats every kTrayWatchMs until a tray
    // appears.
    startSingleShot(kTrayWatchMs, this, [this] { showIconWhenTrayExists(); });
}

void TrayMenu::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::DoubleClick && reason != QSystemTrayIcon::Trigger)
        return;
    // A hidden window is shown and a minimised one restored. A visible one is hidden, or minimised
    // where there is no tray, but only while warningPending is not set.
    if (m_window.isHidden())
        showHiddenWindow();
    else if (m_window.isMinimized())
        restoreMinimisedWindow();
    else if (!warningPending)
        hideOrMinimiseWindow();
}

void TrayMenu::loadConfig()
{
    if (m_window.isHidden()) {
        showHiddenWindow();
        return;
    }
    if (m_window.isMinimized())
        restoreMinimisedWindow();
    m_window.showMainWindow();
}

void TrayMenu::showHiddenWindow()
{
    // A window minimised before it was hidden comes back in its normal size.
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
    m_window.showMainWindow();
}

void TrayMenu::restoreMinimisedWindow()
{
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
}

void TrayMenu::hideOrMinimiseWindow()
{
    // The window is hidden only where the tray icon can bring it back; otherwise it is minimised.
    if (trayAvailable())
        m_window.hide();
    else
        m_window.showMinimized();
}

void TrayMenu::closeWindow()
{
    // Without a tray a hidden window could not be reopened, so closing quits through the Quit
    // action, which createTrayActions must already have made.
    if (trayAvailable())
        m_window.hide();
    else
        m_quitAction->trigger();
}
