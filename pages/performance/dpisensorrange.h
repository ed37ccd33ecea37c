#pragma once
// What a DPI stage row offers for each sensor model: the slider's step range and whether the
// user may link X and Y. The resolutions at both ends of the range come from dpiStepToValue.

struct DpiSensorRange {
    int minStep = 1;
    int maxStep = 75;
    bool linkShown = true;
};

// The range of a sensor; false (and out untouched) for a sensor the table does not list. Sensor
// 3327 stops at step 92 instead of 106 on the products whose quirk says so (shortSensor3327Range).
bool dpiSensorRange(int sensor, bool shortSensor3327Range, DpiSensorRange& out);
