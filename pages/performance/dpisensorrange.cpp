/*
 * Looks the sensor up in a fixed table, one row at a time, and copies the first matching row's
 * step range and link flag into out.
 */
#include "pages/performance/dpisensorrange.h"

namespace {

struct Row {
    int sensor;
    int minStep;
    int maxStep;
    bool linkShown;
};

constexpr Row kRanges[] = {
    {3325, 1, 50, false},   {33252, 1, 75, false},  {3311, 1, 120, false},
    {33112, 1, 180, false}, {3370, 1, 290, false},  {3327, 1, 106, false},
    {3360, 1, 180, true},   {3389, 2, 480, true},   {3212, 16, 111, false},
    {3104, 14, 105, true},  {31042, 14, 158, true}, {3335, 1, 160, false},
    {33352, 1, 240, false}, {3333, 2, 120, false},  {33952, 0, 779, false},
    {3395, 0, 519, false},  {3399, 0, 599, true},
};

constexpr int kShort3327MaxStep = 92;

}  // namespace

bool dpiSensorRange(int sensor, bool shortSensor3327Range, DpiSensorRange& out)
{
    for (const Row& row : kRanges) {
        if (row.sensor != sensor)
            continue;
        out.minStep = row.minStep;
        // Only sensor 3327 uses the flag: with it the range is 1-92, without it 1-106. Every other
        // sensor ignores the flag.
        out.maxStep = (sensor == 3327 && shortSensor3327Range) ? kShort3327MaxStep : row.maxStep;
        out.linkShown = row.linkShown;
        return true;
    }
    return false;
}
