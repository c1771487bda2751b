#include "returned_memory.h"

// Any C library header says which library it is (__GLIBC__).
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarvelo::app {

void keepLargeBlocksReturnable() {
#if defined(__GLIBC__)
    // glibc's own starting threshold (DEFAULT_MMAP_THRESHOLD_MIN); setting it explicitly is what
    // stops the sliding, and it leaves the trim threshold at its default as well.
    constexpr int largeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
#endif
}

}  // namespace tarvelo::app
