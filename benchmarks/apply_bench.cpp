// apply_bench: a write-everything apply against the emulated mouse (which answers at once), with
// the protocol's real pauses, then ten seconds of polling, then ten seconds of polling while the
// mouse moves.
//
// Prints, as its last three lines:
//   apply frames=<n> wall_ms=<first frame written to the end mark's echo read>
//         floor_ms=<pauses the protocol prescribes in that span: 10 ms after each write, 50 ms per
//         macro> ratio=<wall/floor> total_ms=<apply start to its result, saving and poll stop included>
//   poll cpu_ms=<process CPU time over 10 s of polling>
//   poll-motion cpu_ms=<process CPU time over 10 s of polling with 1000 motion reports a second,
//         read through the hidraw backend from real descriptors; the emulated device's own
//         thread is not counted>

#include "device/applyworker.h"
#include "device/devices.h"
#include "device/pollcontroller.h"
#include "emulator/emulatedhidraw.h"
#include "emulator/emulatedmouse.h"
#include "platform/clock.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "tools/mkshipped/shipped.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>

namespace {
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Finds and opens the emulated receiver behind the backend, as the program opens a device.
bool openThrough(HidBackend& backend)
{
    setHidBackend(&backend);
    initDeviceTable();
    enumerateDevices();
    openDevicesByName(deviceModelTable.entries[0].modelName);
    std::lock_guard<std::mutex> lock(deviceMutex());
    return trafficHandle() != nullptr;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir appDir;
    QTemporaryDir configHome;
    if (!appDir.isValid() || !configHome.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    setAppDirPath(appDir.path());
    if (!writeShippedFiles(appDir.path()) || !seedUserConfigDir()) {
        std::fprintf(stderr, "cannot write the shipped files\n");
        return 1;
    }

    EmulatedMouse mouse;
    mouse.addReceiver();
    if (!openThrough(mouse)) {
        std::fprintf(stderr, "the emulated mouse was not opened\n");
        return 1;
    }

    loadDeviceSettings(liveConfig);
    savedConfig = liveConfig;
    writeConfigDiff(1);

    MivoPollController controller;
    setDeviceCallbackTarget(&controller);
    controller.startBatteryThread();

    MivoProcessThread worker;
    std::chrono::steady_clock::time_point resultAt;
    QEventLoop loop;
    QObject::connect(&worker, &MivoProcessThread::DoProcessDlg, &worker,
                     [&resultAt] { resultAt = std::chrono::steady_clock::now(); }, Qt::DirectConnection);
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    mouse.clearLog();
    const auto start = std::chrono::steady_clock::now();
    worker.startApply();
    loop.exec();
    worker.wait();
    if (worker.result != 0) {
        std::fprintf(stderr, "apply failed: %d\n", int(worker.result.load()));
        return 1;
    }

    // The span: from the first frame of the apply to the read of the end mark's echo.
    const std::vector<EmulatedMouse::WrittenFrame> frames = mouse.writtenFrames();
    std::chrono::steady_clock::time_point first;
    bool haveFirst = false;
    int applyFrames = 0;
    std::set<int> macroSlots;
    for (const auto& f : frames) {
        if (f.bytes[3] == 0x48)
            continue;  // the poll thread's queries, before the stop and after the restart
        if (!haveFirst) {
            first = f.time;
            haveFirst = true;
        }
        ++applyFrames;
        if (f.bytes[3] == 0x05 && f.bytes[7] != 0xD3)
            macroSlots.insert((f.bytes[4] | (f.bytes[5] << 8)) / 200);
        if (f.bytes[3] == 0x46 && f.bytes[4] == 1)
            break;
    }
    std::chrono::steady_clock::time_point endEcho;
    for (const auto& r : mouse.readReports()) {
        if (r.bytes.size() > 4 && r.bytes[3] == 0x46 && r.bytes[4] == 1)
            endEcho = r.time;
    }
    const double wall = msBetween(first, endEcho);
    const double floor = 10.0 * applyFrames + 50.0 * static_cast<double>(macroSlots.size());
    const double total = msBetween(start, resultAt);

    // Ten seconds of polling.
    const double cpuBefore = cpuMs();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = cpuMs() - cpuBefore;

    // Ten seconds of polling while the mouse moves: the hidraw backend reads real descriptors,
    // the mouse collection's handle among them.
    controller.stopBatteryThread();
    closeDevices();
    EmulatedMouse moving;
    moving.addReceiver();
    EmulatedHidraw hidraw(moving);
    hidraw.setMotionRate(1000);
    if (!openThrough(hidraw)) {
        std::fprintf(stderr, "the emulated mouse was not opened behind descriptors\n");
        return 1;
    }
    controller.startBatteryThread();
    const double motionCpuBefore = cpuMs() - hidraw.serviceCpuMs();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const double motionCpu = cpuMs() - hidraw.serviceCpuMs() - motionCpuBefore;

    controller.shutdown();
    setDeviceCallbackTarget(nullptr);
    closeDevices();
    setHidBackend(nullptr);

    std::printf("apply frames=%d wall_ms=%.1f floor_ms=%.1f ratio=%.3f total_ms=%.1f\n", applyFrames, wall, floor,
                wall / floor, total);
    std::printf("poll cpu_ms=%.1f\n", cpu);
    std::printf("poll-motion cpu_ms=%.1f\n", motionCpu);
    return 0;
}
