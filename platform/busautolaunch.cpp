#include "platform/busautolaunch.h"

#include "platform/platformlog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

bool isSet(const char* value)
{
    return value && *value;
}

// The directories dbus-launch is looked for in, in the order of the D-Bus library (its own
// install directory) and of a PATH search.
std::vector<std::string> launcherDirs(const char* path)
{
    std::vector<std::string> dirs{"/usr/bin", "/bin"};
    const std::string searched = path ? path : "/bin:/usr/bin";
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = searched.find(':', start);
        const std::string dir = searched.substr(start, end == std::string::npos ? std::string::npos : end - start);
        dirs.push_back(dir.empty() ? std::string(".") : dir);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return dirs;
}

bool isOwnSocket(const std::string& file)
{
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

bool isExecutable(const std::string& file)
{
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

bool busAutolaunchWouldFail(const BusLookup& lookup)
{
    if (isSet(lookup.sessionBusAddress))
        return false;
    if (isSet(lookup.runtimeDir) && lookup.isOwnSocket(std::string(lookup.runtimeDir) + "/bus"))
        return false;
    for (const std::string& dir : launcherDirs(lookup.path)) {
        if (lookup.isExecutable(dir + "/dbus-launch"))
            return false;
    }
    return true;
}

void skipFutileBusAutolaunch()
{
    BusLookup lookup;
    lookup.sessionBusAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    lookup.runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    lookup.path = std::getenv("PATH");
    lookup.isOwnSocket = isOwnSocket;
    lookup.isExecutable = isExecutable;
    if (!busAutolaunchWouldFail(lookup))
        return;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    qCDebug(lcPlatform, "no session bus and no dbus-launch to start one: D-Bus clients are told there is none");
}
