#include "app/startup.h"

#include "device/pointerspeed.h"
#include "platform/busautolaunch.h"
#include "storage/records.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

PointerSpeedQuery g_pointerSpeedQuery = systemPointerSpeed;

}  // namespace

void prepareQtEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The window paints with the raster engine only; without this the xcb plugin brings up the
    // system's OpenGL stack, which doubles the program's resident memory.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // Without a session bus, Qt's accessibility bridge and tray icon would have the D-Bus library
    // fork the process to start one, even where nothing could start it.
    skipFutileBusAutolaunch();
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_DEVICE_PIXEL_RATIO", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(name);
}

void applyHighDpiAttributes()
{
    // Qt's own scaling stays off (Qt::AA_EnableHighDpiScaling is never set: set before the
    // application object it would switch it on, after it it does nothing but warn), so Qt
    // presents the screen in device pixels and every size comes from the program's own UI scale.
    // High-DPI pixmaps stay on.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

QString instanceLockName(const QString& productName)
{
    return productName + QStringLiteral(" Wireless Gaming Mouse Mutex1");
}

void setPointerSpeedQuery(PointerSpeedQuery query)
{
    g_pointerSpeedQuery = query ? query : systemPointerSpeed;
}

int queryPointerSpeed()
{
    return g_pointerSpeedQuery();
}

void adoptSystemPointerSpeed(ProfileRecord& record, int systemSpeed)
{
    if (systemSpeed >= 1 && systemSpeed <= 20)
        record.mousespeed = uint8_t(systemSpeed);
}
