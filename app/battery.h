#pragma once
// The battery and connection indicator in the main window's bottom left corner: the battery bar
// with its level or "MOUSE OFF", the lightning (charging) and receiver pictures beside it, and the
// frame the window paints around the bar, which follows the connection state. GUI thread.

#include <QObject>
#include <QPixmap>

class MousecfgWidget;
class QPainter;
struct MainWindowUi;

// The battery voltage in millivolts that counts as full ("Config/BatteryFull"); 4200 until the
// window reads it.
extern int fullBatteryLevel;

// From the control collections of the first model: which of cable and receiver are connected.
enum ConnectionState {
    ConnectionCableOnly = 0,
    ConnectionCableAndReceiver = 1,
    ConnectionReceiverOnly = 2,
    ConnectionNone = 3,
};

class BatteryIndicator : public QObject {
    Q_OBJECT
public:
    BatteryIndicator(MousecfgWidget& window, MainWindowUi& ui);

    // The frame pictures, from the application directory (a missing one stays empty).
    void loadFrames();
    // The bar's look and the stored level, once the bar exists.
    void setUpBar();
    // A battery status from the mouse: all zeros is the mouse off or asleep (the bar keeps its
    // level and says "MOUSE OFF"); otherwise the level from the measurement, full on the cable.
    void showBatteryStatus(quint8 iCharge, quint8 iLowByte, quint8 iHiByte);
    // Before the first battery reply, and while no device is connected: a grey bar without a
    // percent. Nothing is stored ("Config/Battery" keeps the last reply's level).
    void showNoReading();
    // Sets the state from what is connected and shows or hides the bar and the receiver picture;
    // with nothing connected the bar shows no reading.
    void showConnection(bool cable, bool receiver);
    // For tests of the painting: the state the frame follows.
    void setConnectionState(int state);

    int connectionState() const { return m_connectionState; }
    int batteryPercent() const { return m_batteryPercent; }

    // Draws the frame around the bar at scale s.
    void paintFrame(QPainter& painter, double s) const;

private:
    // The normal look, or the grey one of "MOUSE OFF" and of no reading.
    QString barStyleSheet(bool grey) const;

    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
    QPixmap m_receiverFrame;  // "/skin/bat1.png": the receiver alone, or nothing connected
    QPixmap m_cableFrame;     // "/skin/bat2.png": the cable connected
    int m_batteryPercent = 0;
    int m_connectionState = ConnectionCableOnly;
};
