// Large blocks go back to the system when freed, however often blocks of about the same size
// come and go, as the clipboard's text does with each refused huge paste.
#include <returned_memory.h>

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstring>

namespace tarvelo::app {
namespace {

// Keeps the compiler from leaving out an allocation whose contents are never read.
char* volatile lastBlock = nullptr;

constexpr std::size_t mebibyte = std::size_t{1024} * 1024;

std::size_t heapBytes() {
    return mallinfo2().arena;
}

TEST(ReturnedMemory, BlocksOfAboutTheSameSizeLeaveTheHeapAsItWas) {
    keepLargeBlocksReturnable();
    const std::size_t before = heapBytes();
    // A little smaller each time, as texts of about the same length are: without the setting
    // the first free raises the mmap threshold above the blocks that follow, which then stay in
    // the heap once freed.
    for (std::size_t round = 0; round < 4; ++round) {
        const std::size_t size = 20 * mebibyte - round * mebibyte;
        lastBlock = static_cast<char*>(std::malloc(size));
        ASSERT_NE(lastBlock, nullptr);
        std::memset(lastBlock, 1, size);
        std::free(lastBlock);
    }
    const std::size_t after = heapBytes();
    EXPECT_LT(after > before ? after - before : 0, 2 * mebibyte)
        << "the heap grew from " << before << " to " << after << " bytes";
}

}  // namespace
}  // namespace tarvelo::app
