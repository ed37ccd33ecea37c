#pragma once
// The main window's tray icon with its menu ("&Load Config" shows the window, "&Quit" ends the
// program), and the closing rule. A click on the icon hides a shown window, unless the
// "Dongle Disconnect!" notice is pending, restores and raises a minimised one, and shows a hidden
// one.
//
// Every hide asks whether the desktop shows a tray at that moment: a window hidden without a tray
// could never be reached again (stock GNOME has none). The close requests (the close button, the
// window manager's close) hide the window to the tray, or without a tray end the program as
// "&Quit" does; the other hides minimise it instead. The icon shows as soon as a tray exists, also
// when the tray's host starts after the program. GUI thread.

#include <QObject>
#include <QSystemTrayIcon>
#include <memory>
#include <optional>

class MivoAction;
class MousecfgWidget;
class QIcon;
class QMenu;

// Whether the desktop shows a tray at this moment.
bool trayAvailable();
// Tests decide the answer; std::nullopt asks the desktop again.
void setTrayAvailabilityForTest(std::optional<bool> available);

class TrayMenu : public QObject {
    Q_OBJECT
public:
    // How often the program looks for a tray while it has none.
    static constexpr int kTrayWatchMs = 2000;

    explicit TrayMenu(MousecfgWidget& window);
    ~TrayMenu() override;

    void createTrayActions();
    // The icon with its menu, picture and tool tip; shown once the desktop has a tray.
    void createTrayIcon(const QIcon& icon, const QString& toolTip);

    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    MivoAction* loadConfigAction() const { return m_loadConfigAction.get(); }
    MivoAction* quitAction() const { return m_quitAction.get(); }

    // Hides the window to the tray, or minimises it where no tray exists.
    void hideOrMinimiseWindow();
    // A request to close the window: hidden to the tray, or without a tray the program ends.
    void closeWindow();

public slots:
    void iconActivated(QSystemTrayIcon::ActivationReason reason);

private:
    // Shows the icon when a tray exists now, else looks again a moment later.
    void showIconWhenTrayExists();
    // "&Load Config": a minimised window comes back first.
    void loadConfig();
    void showHiddenWindow();
    void restoreMinimisedWindow();

    MousecfgWidget& m_window;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_trayMenu = nullptr;
    // Menu actions have no Qt parent; they live as long as the window.
    std::unique_ptr<MivoAction> m_loadConfigAction;
    std::unique_ptr<MivoAction> m_quitAction;
};
