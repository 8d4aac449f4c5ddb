#include "platform/engine/HeapReserve.h"

#include <cstdlib>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NAVAL_HEAP_RESERVE_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
#define NAVAL_HEAP_RESERVE_OFF 1
#endif

namespace naval {

void HeapReserve::Ensure(std::size_t bytes) {
#if defined(NAVAL_HEAP_RESERVE_OFF)
    (void)bytes;
#else
    static bool done = false;
    if (done) return;
    done = true;
    // Blocks well below the size the allocator maps on its own, so they come from the heap.
    constexpr std::size_t kBlock = 32 * 1024;
    constexpr std::size_t kPage = 4096;
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (std::size_t got = 0; got < bytes; got += kBlock) {
        auto* p = static_cast<volatile char*>(std::malloc(kBlock));
        if (p == nullptr) break;
        for (std::size_t at = 0; at < kBlock; at += kPage) p[at] = 0;
        blocks.push_back(const_cast<char*>(p));
    }
    // The last block, taken from the heap's top, stays: freed below it, the others join into one
    // chunk the allocator keeps instead of a top it would give back to the system.
    if (blocks.empty()) return;
    blocks.pop_back();
    for (void* p : blocks) std::free(p);
#endif
}

}  // namespace naval
