/*
 * Fills the start-up block with defaults and clamps its indices; writing the profile file does
 * nothing.
 */
#include "app/configbridge.h"

#include "storage/productdesc.h"
#include "storage/records.h"

void loadStartupConfiguration(ConfigBlock& block)
{
    resetDeviceSettings(block);
    clampConfigIndices(block);
}

void writeStartupProfileFile() {}
