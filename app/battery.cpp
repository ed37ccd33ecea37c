/*
 * Turns battery replies and the connection state into the bottom-left indicator. showBatteryStatus
 * converts the raw measurement to a percent, stores it when it changes and styles the bar.
 * showConnection records the state that paintFrame later reads to pick a frame. The stored percent
 * and the connection state are shared between these calls.
 */
#include "app/battery.h"

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "device/applyworker.h"
#include "device/devices.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/uiscale.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

// Read by batteryPercentForMillivolts at each reading, so a changed value takes effect with the
// next battery status.
int fullBatteryLevel = 4200;

namespace {

QPixmap loadFrame(const QString& relative)
{
    QPixmap pixmap;
    pixmap.load(skinPath(relative), nullptr, Qt::ThresholdDither | Qt::AvoidDither);
    return pixmap;
}

// Steps are tried from the highest threshold down and the first one reached wins: 3450 mV fails
// 3500 and passes 3400, giving 30. Anything under 3200 gives 10, never 0.
int batteryPercentForMillivolts(int millivolts)
{
    if (millivolts >= fullBatteryLevel)
        return 100;
    const std::pair<int, int> steps[] = {{4100, 90}, {4000, 80}, {3900, 70}, {3800, 60},
                                         {3700, 50}, {3500, 40}, {3400, 30}, {3200, 20}};
    for (const auto& step : steps)
        if (millivolts >= step.first)
            return step.second;
    return 10;
}

}  // namespace

BatteryIndicator::BatteryIndicator(MousecfgWidget& window, MainWindowUi& ui)
    : QObject(&window), m_window(window), m_ui(ui)
{
}

void BatteryIndicator::loadFrames()
{
    m_receiverFrame = loadFrame(QStringLiteral("/skin/bat1.png"));
    m_cableFrame = loadFrame(QStringLiteral("/skin/bat2.png"));
}

void BatteryIndicator::setUpBar()
{
    m_ui.batteryBar->setStyleSheet(barStyleSheet(false));
    m_batteryPercent = readBatteryLevel();
    // The stored level is kept unclamped in m_batteryPercent and only the bar's value is forced
    // into 0..100, so a stored 150 shows 100.
    m_ui.batteryBar->setValue(qBound(0, m_batteryPercent, 100));
}

QString BatteryIndicator::barStyleSheet(bool grey) const
{
    // The font size follows the window scale: 16 px at scale 1, 24 px at 1.5.
    const int f = int(16 * m_window.scale());
    if (grey)
        return QStringLiteral("QProgressBar{border:none;background:rgb(100,100,100);border-radius:2px;"
                              "text-align:center;font-weight:bold;color:rgb(255,255,255);"
                              "font-size:%1px;}"
                              "QProgressBar::chunk{background-color:rgb(100,100,100);"
                              "border-radius:2px;}")
            .arg(f);
    const QColor theme = themeColor(readThemeColorId());
    return QStringLiteral("QProgressBar{border:none;background:#FFFFFF;border-radius:2px;"
                          "text-align:center;font-weight:bold;color:rgb(0,0,0);font-size:%1px;}"
                          "QProgressBar::chunk{background-color:rgb(%2,%3,%4);border-radius:2px;}")
        .arg(f)
        .arg(theme.red())
        .arg(theme.green())
        .arg(theme.blue());
}

void BatteryIndicator::showBatteryStatus(quint8 iCharge, quint8 iLowByte, quint8 iHiByte)
{
    MivoProcessbar* bar = m_ui.batteryBar;
    if (iCharge == 0 && iLowByte == 0 && iHiByte == 0) {
        // No answer: the mouse is asleep or off. The bar keeps its value.
        const QString off = QCoreApplication::translate("MousecfgWidget", "MOUSE OFF");
        bar->setFormat(off);
        bar->setTextVisible(false);
        bar->setText(off);
        bar->setStyleSheet(barStyleSheet(true));
        m_ui.lightningLabel->hide();
        // The stored level and m_batteryPercent stay untouched, so the next real reply is compared
        // against the last real level.
        mouseOffFlag = 1;
        return;
    }
    // On the cable the bar reads full: its value is 100 and its format is empty, so no percent
    // text shows, though the measured percent is still stored.
    const bool cable = deviceModelTable.entryCount > 0 && deviceModelTable.entries[0].cableControlFound == 1;
    bar->setText(QString());
    bar->setTextVisible(true);
    bar->setFormat(cable ? QString() : QStringLiteral("%p%"));
    mouseOffFlag = 0;
    bar->setStyleSheet(barStyleSheet(false));
    m_ui.lightningLabel->setVisible(iCharge != 0);
    // The two bytes form a raw reading scaled by 990/240 into millivolts. High 3 and low 200 give
    // 968 * 990 / 240 = 3993 mV, which is 70 percent. The int arithmetic holds, because 65535 *
    // 990 stays below the int limit.
    const int percent = batteryPercentForMillivolts((iHiByte * 256 + iLowByte) * 990 / 240);
    // Only a changed level is written to the settings, so repeated equal replies write nothing.
    if (percent != m_batteryPercent) {
        m_batteryPercent = percent;
        writeBatteryLevel(percent);
    }
    bar->setValue(cable ? 100 : percent);
}

void BatteryIndicator::showNoReading()
{
    MivoProcessbar* bar = m_ui.batteryBar;
    bar->setText(QString());
    bar->setFormat(QString());
    bar->setTextVisible(false);
    bar->setStyleSheet(barStyleSheet(true));
    m_ui.lightningLabel->hide();
}

void BatteryIndicator::showConnection(bool cable, bool receiver)
{
    if (cable && receiver)
        m_connectionState = ConnectionCableAndReceiver;
    else if (cable)
        m_connectionState = ConnectionCableOnly;
    else if (receiver)
        m_connectionState = ConnectionReceiverOnly;
    else
        m_connectionState = ConnectionNone;
    m_ui.dongleLabel->setVisible(receiver);
    m_ui.batteryBar->setVisible(!cable);
    m_ui.lightningLabel->hide();
    if (!cable && !receiver)
        showNoReading();
    m_window.update();
}

void BatteryIndicator::setConnectionState(int state)
{
    m_connectionState = state;
    m_window.update();
}

void BatteryIndicator::paintFrame(QPainter& painter, double s) const
{
    // Both cable states use the cable frame; receiver only and nothing connected use the receiver
    // frame.
    const bool cable = m_connectionState == ConnectionCableOnly || m_connectionState == ConnectionCableAndReceiver;
    const QPixmap& frame = cable ? m_cableFrame : m_receiverFrame;
    if (frame.isNull())
        return;
    const QPixmap fitted = frame.scaled(scaled(86, s), scaled(47, s), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(QRect(scaled(69, s), scaled(581, s), scaled(86, s), scaled(47, s)), fitted);
}
