#pragma once
// The sensors' DPI vocabulary: a DPI stage is a sensor step, and what a step means depends on the
// sensor model. This turns steps into the (value, range) byte pairs the mouse receives and into the
// DPI the program shows. Pure arithmetic on its arguments: no files, no device, any thread.
//
// A step outside what a sensor can encode never reads outside a table: the table lookups give 0,
// and the encoder brings the step to the nearest end of the sensor's range.

#include <cstdint>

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
// range are brought to its nearest end. limitByte is the mouse's own limit, 8 capping the steps of
// sensor 3395.
DpiPair encodeDpiStep(int sensor, uint32_t step, uint8_t limitByte);

// The DPI shown for a step; 0 for an unlisted sensor.
int dpiStepToValue(int step, int sensor);
