#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/memory/RecycledStorage.h"

namespace naval {

// An allocator whose single objects take recycled blocks (RecycledStorage of the type), so that a
// node container whose entries come and go with the battle's roles keeps its nodes off the heap.
// Arrays go to the heap as usual.
template <class T>
struct RecycledAllocator {
    using value_type = T;

    RecycledAllocator() noexcept = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(RecycledStorage<T>::operator new(sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1)
            RecycledStorage<T>::operator delete(p, sizeof(T));
        else
            std::allocator<T>().deallocate(p, n);
    }

    template <class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept {
        return true;
    }
};

// A std::map (same order, same iteration) whose nodes are recycled.
template <class K, class V, class Less = std::less<K>>
using RecycledMap = std::map<K, V, Less, RecycledAllocator<std::pair<const K, V>>>;

// Tops up the recycled nodes of a map of integer keys to `count` (at most the storage's kept
// number): a map of that many entries is made and let go.
template <class Map>
void StockMapNodes(std::size_t count) {
    Map filled;
    for (std::size_t i = 0; i < count; ++i) filled.try_emplace(filled.end(), static_cast<typename Map::key_type>(i));
}

}  // namespace naval
