#pragma once
// A D-Bus client that finds no session bus (Qt's accessibility bridge and tray icon, GIO) has its
// D-Bus library "autolaunch" one: it forks the whole process to run dbus-launch. Where dbus-launch
// is not installed that can only fail, and the fork alone costs the process a copy of its page
// tables and a page fault for each page it writes afterwards (over 10 ms while the window starts).

#include <functional>
#include <string>

// What the D-Bus library looks at before it autolaunches a session bus.
struct BusLookup {
    const char* sessionBusAddress = nullptr;  // DBUS_SESSION_BUS_ADDRESS
    const char* runtimeDir = nullptr;         // XDG_RUNTIME_DIR
    const char* path = nullptr;               // PATH
    // Whether `file` is a socket of this user (the session bus in the runtime directory).
    std::function<bool(const std::string& file)> isOwnSocket;
    // Whether `file` is a program this process may run.
    std::function<bool(const std::string& file)> isExecutable;
};

// True when a D-Bus client would try to start a session bus and could not: no session bus
// address, no bus socket in the runtime directory and no dbus-launch in /usr/bin, /bin or on the
// PATH (an unset PATH searched as "/bin:/usr/bin", an empty entry as the current directory).
bool busAutolaunchWouldFail(const BusLookup& lookup);

// Where that holds for this process, sets DBUS_SESSION_BUS_ADDRESS to "disabled:": D-Bus clients
// then find no session bus at once, which is where the failed start would leave them. Anywhere
// else it changes nothing. Call it before the first thread starts.
void skipFutileBusAutolaunch();
