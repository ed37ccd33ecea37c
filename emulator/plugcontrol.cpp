/*
 * Turns SIGUSR1 and SIGUSR2 into plug changes of the emulated nodes, and forwards each plug change
 * to a device watcher. The handler writes one byte per signal into a file-scope non-blocking pipe
 * shared by all instances. A QSocketNotifier on the read end wakes the object's thread, which
 * drains the pipe and toggles the receiver or the cable. announcePlugging sets the mouse's plug
 * listener, which calls the watcher directly on its own thread and otherwise posts through a
 * CallMailbox.
 */
#include "emulator/plugcontrol.h"

#include "emulator/emulatedmouse.h"
#include "emulator/emulatorlog.h"
#include "platform/callmailbox.h"
#include "platform/devicewatcher.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The pipe from the signal handler to the GUI thread; written only by the handler.
int signalPipe[2] = {-1, -1};

// Uses only write and errno, which may be called inside a signal handler; errno is restored so the
// interrupted code sees its own value.
void onSignal(int signal)
{
    const int saved = errno;
    // SIGUSR2 means the cable; any other signal reaching here (SIGUSR1) means the receiver.
    const char which = signal == SIGUSR2 ? 'c' : 'r';
    // Before install() has made the pipe, both ends are -1 and the signal is dropped.
    if (signalPipe[1] >= 0)
        (void)!::write(signalPipe[1], &which, 1);
    errno = saved;
}
}  // namespace

void announcePlugging(EmulatedMouse& mouse, ManualDeviceWatcher& watcher)
{
    // Changes made on another thread reach the watcher's thread through a mailbox of its own,
    // made here on that thread (once for a watcher).
    const QString mailboxName = QStringLiteral("plug announcements");
    // The mailbox is looked up by name, so calling this again for the same watcher reuses one
    // mailbox.
    CallMailbox* mailbox = watcher.findChild<CallMailbox*>(mailboxName, Qt::FindDirectChildrenOnly);
    if (!mailbox) {
        mailbox = new CallMailbox(&watcher);
        mailbox->setObjectName(mailboxName);
    }
    // QPointers let the listener notice that the watcher or the mailbox has been deleted and then
    // do nothing.
    QPointer<ManualDeviceWatcher> target(&watcher);
    QPointer<CallMailbox> toWatcher(mailbox);
    mouse.setPlugListener([target, toWatcher](const HidNodeInfo& node, bool plugged) {
        if (!target || !toWatcher)
            return;
        // node is captured by value because a posted announcement runs later, after the listener's
        // argument is gone.
        auto announce = [target, node, plugged] {
            if (!target)
                return;
            if (plugged)
                target->plug(node);
            else
                target->unplug(node.path);
        };
        // On the watcher's own thread the announcement happens at once; from any other thread it
        // is queued.
        if (QThread::currentThread() == target->thread())
            announce();
        else
            toWatcher->post(announce);
    });
}

EmulatorPlugSignals::EmulatorPlugSignals(EmulatedMouse& mouse, std::string receiverPath, std::string cablePath,
                                         QObject* parent)
    : QObject(parent), m_mouse(mouse), m_receiverPath(std::move(receiverPath)), m_cablePath(std::move(cablePath))
{
}

// The default actions are restored only while the notifier exists, that is, after a successful
// install().
EmulatorPlugSignals::~EmulatorPlugSignals()
{
    if (m_notifier) {
        ::signal(SIGUSR1, SIG_DFL);
        ::signal(SIGUSR2, SIG_DFL);
    }
}

// Repeated calls return true. The pipe is created once per process: O_CLOEXEC keeps it out of
// child processes, and O_NONBLOCK keeps the handler's write and the reader's loop from blocking.
bool EmulatorPlugSignals::install()
{
    if (m_notifier)
        return true;
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGUSR1, &action, nullptr) != 0 || ::sigaction(SIGUSR2, &action, nullptr) != 0)
        return false;
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    // Each wakeup of the read end runs readSignals on this object's thread.
    connect(m_notifier, &QSocketNotifier::activated, this, &EmulatorPlugSignals::readSignals);
    // The notifier goes while the event loop still exists.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        delete m_notifier;
        m_notifier = nullptr;
    });
    return true;
}

void EmulatorPlugSignals::readSignals()
{
    char which;
    // Reads until the non-blocking pipe is empty, so one wakeup handles every queued signal. Each
    // byte toggles once: two quick SIGUSR1 give unplug, then plug in again.
    while (::read(signalPipe[0], &which, 1) == 1) {
        if (which == 'c')
            toggleCable();
        else
            toggleReceiver();
    }
}

void EmulatorPlugSignals::toggleReceiver() { toggle(m_receiverPath, false); }

void EmulatorPlugSignals::toggleCable() { toggle(m_cablePath, true); }

// Three cases. A plugged node is unplugged, a known but unplugged node is plugged in again, and an
// unknown path is added. For example, successive SIGUSR2 with only the receiver present add the
// cable, unplug it, then replug it.
void EmulatorPlugSignals::toggle(const std::string& path, bool cable)
{
    const QString shown = QString::fromStdString(path);
    if (m_mouse.isPlugged(path)) {
        qCDebug(lcEmulator).noquote() << "Unplugging" << shown;
        m_mouse.unplug(path);
    } else if (m_mouse.hasNode(path)) {
        qCDebug(lcEmulator).noquote() << "Plugging in again" << shown;
        m_mouse.replug(path);
    } else {
        qCDebug(lcEmulator).noquote() << "Plugging in" << shown;
        cable ? m_mouse.addCable(path) : m_mouse.addReceiver(path);
    }
}
