#pragma once
// Memory the allocator keeps after it was freed, given back to the system.

// Returns the free memory at the top of the heap and in the free lists to the system, so that a
// burst of short-lived allocations (building a window, parsing files) does not stay counted in the
// process's resident memory. Does nothing where the C library offers no way to do it.
void returnFreedMemory();
