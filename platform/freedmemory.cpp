#include "platform/freedmemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/mman.h>

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void* mapOwnMemory(size_t bytes)
{
    // The buffer is about to be written whole: its pages are mapped in one call, which costs far
    // less than a page fault for each of them.
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return data == MAP_FAILED ? nullptr : data;
}

void unmapOwnMemory(void* data, size_t bytes)
{
    if (data)
        munmap(data, bytes);
}
