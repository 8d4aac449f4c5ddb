#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace naval {

// Emptied std::vector storage of one kind, kept on a shelf of the thread for the next list of
// that kind to take. An object that comes and goes all battle (a role's scene object, its physics
// body) leaves its lists' storage here as it goes, and the next one takes it instead of the heap;
// Stock fills the shelf as the battle starts, so that the first spawns find it too. Only storage
// passes on: a list that takes it is empty, as it was. At most kKept storages wait. Under
// AddressSanitizer nothing waits (every list reserves and frees as usual), so that a read through
// a gone list's storage is still caught, unless kKeepsUnderSanitizer: a shelf whose lists' tests
// follow the storage they hand on keeps it there too.
template <class T, class Kind, bool kKeepsUnderSanitizer = false>
class StorageShelf {
  public:
    static constexpr std::size_t kKept = 256;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kShelves = kKeepsUnderSanitizer;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kShelves = kKeepsUnderSanitizer;
#else
    static constexpr bool kShelves = true;
#endif
#else
    static constexpr bool kShelves = true;
#endif

    // Gives `list` room for at least `room` elements: a waiting storage while `list` has none of
    // its own, else (or with none waiting) a reserve.
    static void Room(std::vector<T>& list, std::size_t room) {
        if (list.capacity() == 0)
            if (Shelf* shelf = Get(); shelf != nullptr && !shelf->lists.empty()) {
                list = std::move(shelf->lists.back());
                shelf->lists.pop_back();
            }
        if (list.capacity() < room) list.reserve(room);
    }

    // Empties `list` and leaves its storage on the shelf (none is kept past kKept, or when the
    // list never had any).
    static void Leave(std::vector<T>& list) {
        list.clear();
        Shelf* shelf = Get();
        if (shelf == nullptr || list.capacity() == 0 || shelf->lists.size() >= kKept) return;
        if (shelf->lists.capacity() == 0) shelf->lists.reserve(kKept);
        shelf->lists.push_back(std::move(list));
        list = std::vector<T>();
    }

    // Tops the shelf up to `waiting` storages (at most kKept) of room for `room` elements.
    static void Stock(std::size_t waiting, std::size_t room) {
        Shelf* shelf = Get();
        if (shelf == nullptr) return;
        if (shelf->lists.capacity() == 0) shelf->lists.reserve(kKept);
        while (shelf->lists.size() < std::min(waiting, kKept)) {
            std::vector<T> storage;
            storage.reserve(std::max<std::size_t>(room, 1));
            shelf->lists.push_back(std::move(storage));
        }
    }

    // How many storages wait now (tests).
    static std::size_t Waiting() {
        Shelf* shelf = Get();
        return shelf != nullptr ? shelf->lists.size() : 0;
    }

  private:
    struct Shelf {
        std::vector<std::vector<T>> lists;
        ~Shelf() { closed = true; }
    };
    // Set once the thread's shelf is gone: lists torn down after it leave nothing.
    static inline thread_local bool closed = false;

    static Shelf* Get() {
        if (!kShelves || closed) return nullptr;
        thread_local Shelf shelf;
        return &shelf;
    }
};

}  // namespace naval
