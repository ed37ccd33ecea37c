#include "storage/devicesettingsprefetch.h"

#include "storage/profiles.h"

#include <QVector>

#include <future>
#include <memory>
#include <system_error>

namespace {

struct ReadAhead {
    ConfigBlock start;  // the block as given
    ConfigBlock read;   // the block as the worker filled it
    QVector<StampedFile> files;
    bool complete = false;
};

bool g_lives = false;
std::future<std::shared_ptr<ReadAhead>> g_worker;

// The slot files are those of the names read: a changed name or directory shows in their paths.
bool filesUnchanged(const ReadAhead& ahead)
{
    for (const StampedFile& file : ahead.files) {
        if (fileStamp(file.path) != file.stamp)
            return false;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        const int at = 1 + i;  // after Config.ini
        if (at >= ahead.files.size() || profileFilePath(ahead.read.slotNames[i]) != ahead.files.at(at).path)
            return false;
    }
    return true;
}

} // namespace

DeviceSettingsPrefetch::DeviceSettingsPrefetch(const ConfigBlock& block)
{
    if (g_lives)
        return;  // another one lives
    auto ahead = std::make_shared<ReadAhead>();
    ahead->start = block;
    try {
        g_worker = std::async(std::launch::async, [ahead] {
            ahead->read = ahead->start;
            ahead->complete = readDeviceSettingsFiles(ahead->read, ahead->files);
            return ahead;
        });
    } catch (const std::system_error&) {
        return;  // no thread to be had: the settings are read when asked for
    }
    g_lives = true;
    m_owner = true;
}

DeviceSettingsPrefetch::~DeviceSettingsPrefetch()
{
    if (!m_owner)
        return;
    if (g_worker.valid())
        g_worker.wait();
    g_worker = {};
    g_lives = false;
}

bool DeviceSettingsPrefetch::take(ConfigBlock& block)
{
    if (!g_worker.valid())
        return false;
    const std::shared_ptr<ReadAhead> ahead = g_worker.get();
    if (!ahead->complete || !(ahead->start == block) || !filesUnchanged(*ahead))
        return false;
    block = ahead->read;
    return true;
}
