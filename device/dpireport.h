#pragma once
// The DPI table report: the stage count and the eight stages of a profile, each stage's X and Y
// steps encoded for the mouse's sensor (storage/dpisteps.h), and the commit.

#include "device/report.h"

#include <atomic>
#include <cstdint>

// Stored by the poll thread from each battery reply; 8 caps the steps of sensor 3395. Read by the
// apply worker while the poll thread is stopped; atomic, as the two share nothing else.
extern std::atomic<uint8_t> sensorLimitByte;

// Sends the stage count and the eight stages of deviceConfig's profile `profile`, and the commit.
SendResult writeDpiTable(int profile);
