#pragma once
// Start-up pieces of the program that main() strings together, kept apart so that they can be
// tested on their own.

#include <QString>

#include <functional>

class MousecfgWidget;

struct ProfileRecord;

// Before the application object exists: select Qt's xcb platform unless QT_QPA_PLATFORM is set
// (the window's shape, placement and dragging need X11; under Wayland this runs through
// XWayland), keep the xcb plugin off OpenGL (the window paints with the raster engine), clear
// Qt's own scaling variables so that the program's UI scale is the only one, and tell D-Bus
// clients there is no session bus where none runs and none could be started.
void prepareQtEnvironment();
// After the application object exists: the high-DPI attributes, with Qt's own scaling of the
// window left off.
void applyHighDpiAttributes();

// The single-instance lock's name for a product.
QString instanceLockName(const QString& productName);

// The system pointer speed, 1 to 20, or 0 when the system has none to offer: the desktop's, unless
// a test installs its own query (nullptr restores the desktop's).
using PointerSpeedQuery = int (*)();
void setPointerSpeedQuery(PointerSpeedQuery query);
int queryPointerSpeed();
// Gives the record the system pointer speed when it is available and in 1 to 20; otherwise the
// record keeps its stored value.
void adoptSystemPointerSpeed(ProfileRecord& record, int systemSpeed);

// The whole program: Qt environment, application object, single instance (exit code 1 when
// another instance of the product runs), the emulated mouse when the environment asks for it, the
// main window and the event loop. `windowMade`, when given, sees the window right after main has
// shown it (or not, without a device) and before the event loop runs.
int runMousecfg(int argc, char** argv,
                const std::function<void(MousecfgWidget&)>& windowMade = nullptr);
