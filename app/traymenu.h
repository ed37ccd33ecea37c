#pragma once
// The main window's tray icon with its menu ("&Load Config" shows the window, "&Quit" ends the
// program), and the closing rule: a click on the icon hides a shown window, unless the
// "Dongle Disconnect!" notice is pending, and shows a hidden one. GUI thread.

#include <QObject>
#include <QSystemTrayIcon>
#include <memory>
#include <optional>

class MivoAction;
class MousecfgWidget;
class QIcon;
class QMenu;

// Whether the desktop shows a tray at this moment. Every hide of the main window asks it then: a
// window hidden without a tray could never be reached again (stock GNOME has none).
bool trayAvailable();
// Tests decide the answer; std::nullopt asks the desktop again.
void setTrayAvailabilityForTest(std::optional<bool> available);

class TrayMenu : public QObject {
    Q_OBJECT
public:
    explicit TrayMenu(MousecfgWidget& window);
    ~TrayMenu() override;

    void createTrayActions();
    // The icon with its menu, picture and tool tip; shown where the desktop has a tray.
    void createTrayIcon(const QIcon& icon, const QString& toolTip);

    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }

    // Hides the window to the tray, or minimises it where no tray exists.
    void hideOrMinimiseWindow();

public slots:
    void iconActivated(QSystemTrayIcon::ActivationReason reason);

private:
    MousecfgWidget& m_window;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_trayMenu = nullptr;
    // Menu actions have no Qt parent; they live as long as the window.
    std::unique_ptr<MivoAction> m_loadConfigAction;
    std::unique_ptr<MivoAction> m_quitAction;
};
