// OSD: shows the configuration program's notices as shaped popups on the X display.
//
// One instance runs per user: a second start ends at once with exit status 255 (-1) and leaves
// the running one alone. The program takes no arguments and shows nothing until the first notice
// arrives on its channel (osdchannel.h); it runs until a quit notice, SIGTERM, SIGINT or SIGHUP,
// or the loss of its display.

#include "osd/cwtosd.h"
#include "osd/osdchannel.h"
#include "osd/osdlog.h"
#include "osd/osdwindow.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kAlreadyRunning = -1;
constexpr int kCannotRun = 1;

int g_signalPipe[2] = {-1, -1};
OsdReceiver* g_receiver = nullptr;

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    (void)!::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

// An X error never ends the program: a request on a window that has gone, or odd geometry from a
// foreign notice, only fails.
int onXError(Display* display, XErrorEvent* error)
{
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    osdDebug("X error: %s (request %d)", text, error->request_code);
    return 0;
}

// The display is gone: nothing can be shown any more. The socket goes while the lock is held.
int onXIOError(Display*)
{
    if (g_receiver)
        g_receiver->close();
    osdWarning("the X display was lost");
    ::_exit(kCannotRun);
}

bool installSignalHandlers()
{
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    // A peer or the display that goes away shows as an error of the write, not as a signal.
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}

// Runs until a quit notice or a signal.
void runEventLoop(Display* display, OsdWindow& window, OsdReceiver& receiver)
{
    // The answer goes out once the server has carried out what the notice changed.
    const OsdReceiver::Handler handle = [&](const unsigned char* data, std::size_t size) {
        window.onNotice(data, size);
    };
    const auto handleXEvents = [&] {
        window.handlePendingEvents();
        XFlush(display);
    };
    std::vector<pollfd> fds;
    while (!window.quitRequested()) {
        handleXEvents();

        fds.clear();
        fds.push_back(pollfd{ConnectionNumber(display), POLLIN, 0});
        fds.push_back(pollfd{g_signalPipe[0], POLLIN, 0});
        receiver.pollFds(fds);
        int64_t now = osdMonotonicMs();
        int timeout = window.msUntilTimer(now);
        const int connectionTimeout = receiver.msUntilNextTimeout(now);
        if (connectionTimeout >= 0)
            timeout = timeout < 0 ? connectionTimeout : std::min(timeout, connectionTimeout);
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN)
            break;

        // What has come from the server first, then the notices (each catches up with the server
        // before it is handled).
        handleXEvents();
        now = osdMonotonicMs();
        receiver.process(now, handle);
        window.onTimerDue(now);
    }
}

}  // namespace

int main()
{
    // Before anything else, so that a second instance touches nothing.
    const std::string runtimeDirectory = osdRuntimeDir();
    FileLock instanceLock;
    switch (instanceLock.acquire(runtimeDirectory, kOsdLockName)) {
    case FileLock::Taken:
        break;
    case FileLock::Busy:
        return kAlreadyRunning;
    case FileLock::Unavailable:
        // Run all the same; only a stale socket cannot be cleared without the lock.
        osdWarning("the single-instance lock %s cannot be taken: %s", instanceLock.path().c_str(),
                   instanceLock.error().c_str());
        break;
    }
    if (!installSignalHandlers()) {
        osdWarning("no signal pipe");
        return kCannotRun;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        osdWarning("cannot open the X display");
        return kCannotRun;
    }
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXIOError);

    int status = 0;
    {
        OsdWindow window(display);
        g_pOSD = new CWTOSD(display, window.handle());
        OsdReceiver receiver;
        std::string error;
        if (receiver.listen(osdSocketPath(runtimeDirectory), instanceLock, &error)) {
            g_receiver = &receiver;
            runEventLoop(display, window, receiver);
            receiver.close();
            g_receiver = nullptr;
        } else {
            osdWarning("%s", error.c_str());
            status = kCannotRun;
        }
        delete g_pOSD;
        g_pOSD = nullptr;
    }
    XCloseDisplay(display);
    return status;
}
