#pragma once
// Memory the allocator keeps after it was freed, given back to the system.

#include <cstddef>

// Returns the free memory at the top of the heap and in the free lists to the system, so that a
// burst of short-lived allocations (building a window, parsing files) does not stay counted in the
// process's resident memory. Does nothing where the C library offers no way to do it.
void returnFreedMemory();

// Memory of its own for a large, short-lived buffer: mapped from the system and unmapped when
// freed, whatever thresholds the allocator would apply (a large block freed on a worker thread
// can otherwise stay resident in that thread's pool for good). Null when none could be had.
void* mapOwnMemory(size_t bytes);
void unmapOwnMemory(void* data, size_t bytes);
