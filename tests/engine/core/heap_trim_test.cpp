// Freed heap pages go back to the system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/HeapTrim.h"

TEST(HeapTrim, PagesFreedInsideTheHeapGoBack) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc's own allocator is trimmed";
#else
    engine::HeapTrim::Configure();
    // Blocks under the large-block bound live in the heap; one kept above them
    // holds the heap top, so their pages stay until trimmed.
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) {
        blocks.push_back(std::malloc(64 * 1024));
        std::memset(blocks.back(), 1, 64 * 1024);
    }
    void* top = std::malloc(64);
    for (void* b : blocks) std::free(b);
    EXPECT_TRUE(engine::HeapTrim::Release());
    std::free(top);
#endif
}
