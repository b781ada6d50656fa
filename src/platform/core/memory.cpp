/*
 * Wraps two settings of glibc's allocator; with another C library both functions do nothing.
 */
#include "platform/core/memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace snug::Memory {

void GiveBackFreed() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void SharePools(int count) {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, count);
#else
    static_cast<void>(count);
#endif
}

}  // namespace snug::Memory
