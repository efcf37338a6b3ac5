#include "engine/core/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::HeapTrim {

std::size_t FreeBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

bool Release(std::size_t slack) {
#if defined(__GLIBC__)
    if (FreeBytes() <= slack) return false;
    return malloc_trim(0) != 0;
#else
    (void)slack;
    return false;
#endif
}

}  // namespace engine::HeapTrim
