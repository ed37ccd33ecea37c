#pragma once
// DPI stages are sensor steps; what a step means depends on the sensor model. This turns steps
// into the (value, range) byte pairs the mouse receives and into the DPI the program shows.

#include "device/report.h"

#include <atomic>
#include <cstdint>

// Stored by the poll thread from each battery reply; 8 caps the steps of sensor 3395. Read by the
// apply worker while the poll thread is stopped; atomic, as the two share nothing else.
extern std::atomic<uint8_t> sensorLimitByte;

// The step tables, indexed from their first step (1, or 2 for 3333); a step outside a table reads 0.
int stepTable3325(int step);  // steps 1-50
int stepTable3327(int step);  // steps 1-61
int stepTable3335(int step);  // steps 1-160
int stepTable3311(int step);  // steps 1-120
int stepTable3333(int step);  // steps 2-80

struct DpiPair {
    uint8_t value = 0;
    uint8_t range = 0;
};
// The pair the mouse receives for a step of a sensor. Steps outside a table sensor's encodable
// range are brought to its nearest end.
DpiPair encodeDpiStep(int sensor, uint32_t step, uint8_t limitByte);

// Sends the stage count and the eight stages of deviceConfig's profile `profile`, and the commit.
SendResult writeDpiTable(int profile);

// The DPI shown for a step; 0 for an unlisted sensor.
int dpiStepToValue(int step, int sensor);
