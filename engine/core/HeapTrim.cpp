/*
 * Wraps glibc's heap tuning and trimming calls; with any other C library Configure does nothing
 * and Release returns false.
 */
#include "engine/core/HeapTrim.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::HeapTrim {

void Configure() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

bool Release() {
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

}  // namespace engine::HeapTrim
