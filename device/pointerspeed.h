#pragma once
// The desktop's pointer speed on the program's 1-20 scale, and setting it from the profile now
// current.

// The desktop's pointer speed, 1-20, or 0 when it cannot be read.
int systemPointerSpeed();
// Sets the desktop's pointer speed to the mousespeed of liveConfig's current profile (the window
// calls it after a slot switch and after every apply). A speed outside 1-20, and a ProfileID
// outside 0-4, set nothing. GUI thread, while no apply runs.
void applySystemPointerSpeed();
