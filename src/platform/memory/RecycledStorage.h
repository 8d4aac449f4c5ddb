#pragma once

#include <cstddef>
#include <cstring>
#include <new>

namespace naval {

// Storage of a class recycled through a free list of the thread: objects that come and go many
// times a second (a buff on a hit) take the blocks of those that went instead of asking the heap
// each time. Construction and destruction run as usual; only the memory is kept, at most
// kKept blocks. With a block size given, every class derived from T up to that size shares the
// list (each object takes a whole block), and Stock fills the list ahead of time, so that objects
// made in a battle frame need no heap at all. Under AddressSanitizer the heap is used as it is, so
// that a use after free is still caught. Usage:
//     class BuffItem final : public IAdsorbShield, public RecycledStorage<BuffItem> { ... };
template <class T, std::size_t BlockSize = 0>
class RecycledStorage {
  public:
    static constexpr std::size_t kKept = 256;

    static void* operator new(std::size_t size) {
        if constexpr (kRecycle) {
            if (!Fits(size)) return ::operator new(size);
            FreeList& list = Free();
            if (list.head != nullptr) {
                Block* b = list.head;
                list.head = b->next;
                --list.count;
                return b;
            }
            return ::operator new(BlockBytes());
        }
        return ::operator new(size);
    }
    static void operator delete(void* p, std::size_t size) noexcept {
        if (p == nullptr) return;
        if constexpr (kRecycle) {
            FreeList& list = Free();
            if (Fits(size) && list.count < kKept) {
                list.head = ::new (p) Block{list.head};
                ++list.count;
                return;
            }
        }
        ::operator delete(p);
    }

    // Makes sure that the thread's list holds at least `count` blocks (at most kKept).
    static void Stock(std::size_t count) {
        if constexpr (kRecycle) {
            FreeList& list = Free();
            while (list.count < count && list.count < kKept) {
                void* block = ::operator new(BlockBytes());
                // Written whole now, as the battle starts: the first objects made in it write
                // lines the cache holds already, not lines it has to read from memory first.
                std::memset(block, 0, BlockBytes());
                list.head = ::new (block) Block{list.head};
                ++list.count;
            }
        }
    }

    // Blocks the thread's list holds now (always 0 where the heap is used as it is).
    static std::size_t Kept() {
        if constexpr (kRecycle) return Free().count;
        return 0;
    }

  private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kRecycle = false;
#else
    static constexpr bool kRecycle = true;
#endif
#else
    static constexpr bool kRecycle = true;
#endif
    struct Block {
        Block* next;
    };
    static constexpr std::size_t BlockBytes() {
        return BlockSize != 0 ? BlockSize : sizeof(T);
    }
    static constexpr bool Fits(std::size_t size) {
        return BlockSize != 0 ? size <= BlockSize : size == sizeof(T);
    }
    struct FreeList {
        Block* head = nullptr;
        std::size_t count = 0;
        ~FreeList() {
            while (head != nullptr) {
                Block* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    };
    static FreeList& Free() {
        static_assert(sizeof(T) >= sizeof(Block));
        thread_local FreeList list;
        return list;
    }
};

}  // namespace naval
