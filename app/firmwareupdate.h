#pragma once
// The hand-over to the firmware updater, started from the window's firmware button. The updater
// is a program outside this project under skin/mouse/bin of the application directory, in an
// English variant (language index 0) and a default one. With the mouse on its cable and the
// user's Yes, the poll thread stops, the updater starts detached with its own path as its only
// argument, and the program ends at once (exit code 0), leaving the mouse to the updater. When
// the updater is missing or does not start, a notice says so, the poll thread runs again and the
// program goes on. Without the cable a notice asks for it. GUI thread.

#include <QObject>
#include <QStringList>

#include <functional>

class MousecfgWidget;
struct MainWindowUi;

class FirmwareUpdate : public QObject {
    Q_OBJECT
public:
    FirmwareUpdate(MousecfgWidget& window, MainWindowUi& ui);

    // The firmware button's press.
    void start();

    // The updater for a language index.
    static QString updaterPath(int languageIndex);

    // Seams for tests: the detached start (true when it started) and the end of the process.
    // nullptr restores the real one.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
    using Exit = std::function<void(int code)>;
    static void setLauncherForTest(Launcher launcher);
    static void setExitForTest(Exit exit);

private:
    void showNotice(const QString& text);

    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
};
