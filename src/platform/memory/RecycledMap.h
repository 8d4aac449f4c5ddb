#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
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

// try_emplace for keys handed out in rising order (ids that only grow): a key above the last goes in
// at the end after one comparison, with no search from the root; any other key takes try_emplace.
template <class Map, class... Args>
std::pair<typename Map::iterator, bool> TryEmplaceRising(Map& map, const typename Map::key_type& key,
                                                         Args&&... args) {
    if (map.empty() || map.key_comp()(std::prev(map.end())->first, key))
        return {map.try_emplace(map.end(), key, std::forward<Args>(args)...), true};
    return map.try_emplace(key, std::forward<Args>(args)...);
}

}  // namespace naval
