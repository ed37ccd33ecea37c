#pragma once
// Plugging the emulated receiver and cable in and out while the program runs.
//
// announcePlugging: every node the emulated mouse adds, unplugs or plugs in again is announced by
// a device watcher, as the system announces a real device, so that the window follows it by the
// same road. Changes made on another thread are announced on the watcher's thread.
//
// EmulatorPlugSignals: a person's switch, by signal to the running program:
//   kill -USR1 <pid>   unplugs the emulated receiver, or plugs it in again
//   kill -USR2 <pid>   the same for the emulated cable (added beside the receiver the first time)
// The signal handler only writes a byte to a pipe; the GUI thread reads it and acts.

#include <QObject>
#include <string>

class EmulatedMouse;
class ManualDeviceWatcher;
class QSocketNotifier;

void announcePlugging(EmulatedMouse& mouse, ManualDeviceWatcher& watcher);

class EmulatorPlugSignals : public QObject {
    Q_OBJECT
public:
    EmulatorPlugSignals(EmulatedMouse& mouse, std::string receiverPath, std::string cablePath,
                        QObject* parent = nullptr);
    ~EmulatorPlugSignals() override;

    // Installs the handlers of SIGUSR1 and SIGUSR2; false when the system refused.
    bool install();

    // What the signals do, on the GUI thread.
    void toggleReceiver();
    void toggleCable();

private slots:
    void readSignals();

private:
    void toggle(const std::string& path, bool cable);

    EmulatedMouse& m_mouse;
    std::string m_receiverPath;
    std::string m_cablePath;
    QSocketNotifier* m_notifier = nullptr;
};
