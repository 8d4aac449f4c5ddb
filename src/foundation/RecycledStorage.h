#pragma once

#include <cstddef>
#include <new>

namespace naval {

// Storage of a class recycled through a free list of the thread: objects that come and go many
// times a second (a buff on a hit) take the blocks of those that went instead of asking the heap
// each time. Construction and destruction run as usual; only the memory is kept, at most
// kKept blocks. Under AddressSanitizer the heap is used as it is, so that a use after free is
// still caught. Usage:
//     class BuffItem final : public IAdsorbShield, public RecycledStorage<BuffItem> { ... };
template <class T>
class RecycledStorage {
  public:
    static constexpr std::size_t kKept = 256;

    static void* operator new(std::size_t size) {
        if constexpr (kRecycle) {
            FreeList& list = Free();
            if (size == sizeof(T) && list.head != nullptr) {
                Block* b = list.head;
                list.head = b->next;
                --list.count;
                return b;
            }
        }
        return ::operator new(size);
    }
    static void operator delete(void* p, std::size_t size) noexcept {
        if (p == nullptr) return;
        if constexpr (kRecycle) {
            FreeList& list = Free();
            if (size == sizeof(T) && list.count < kKept) {
                list.head = ::new (p) Block{list.head};
                ++list.count;
                return;
            }
        }
        ::operator delete(p);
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
