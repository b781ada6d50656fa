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

}  // namespace snug::Memory
