#include "app/firmwareupdate.h"

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "widgets/mivopushbutton.h"

FirmwareUpdate::FirmwareUpdate(MousecfgWidget& window, MainWindowUi& ui) : QObject(&window), m_window(window), m_ui(ui)
{
}

void FirmwareUpdate::start()
{
    m_ui.firmwareButton->setChecked(false);
}
