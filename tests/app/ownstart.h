#pragma once
// The program's own start-up inside a test process on a private X server: the screen's DPI for Qt
// to find at start (Xft.dpi on the root window, kept while `display` stays open; the server
// forgets it when its last client goes), fresh per-user and runtime directories for as long as
// this object lives, the emulated mouse and the built application directory.

#include "storage/paths.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

class OwnStart {
public:
    OwnStart(Display* display, int dpi)
    {
        const QByteArray resources = "Xft.dpi:\t" + QByteArray::number(dpi) + "\n";
        XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.constData()), resources.size());
        XSync(display, False);
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        qputenv("MOUSECFG_EMULATE", "1");
        setAppDirPath(QStringLiteral(MOUSECFG_BUILD_APP_DIR));
    }

private:
    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
};
