#pragma once
// The desktop's pointer speed on the program's 1-20 scale, and setting it from the profile that
// was current at the last apply.

// The desktop's pointer speed, 1-20, or 0 when it cannot be read.
int systemPointerSpeed();
// Sets the desktop's pointer speed to the mousespeed of deviceConfig's current profile. Before
// the first apply (speed 0), and for a ProfileID outside 0-4, nothing is set.
void applySystemPointerSpeed();
