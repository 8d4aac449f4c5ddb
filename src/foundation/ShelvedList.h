#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace naval {

// A std::vector whose storage outlives its owner. When the list goes, its emptied storage waits
// on a shelf of the thread, and the next list of that kind made takes it. Roles come and go all
// battle (every wave's soldiers), and each would otherwise grow the same lists from nothing in
// its first steps. Each Kind (a tag type) has its own shelf, so a list gets back the storage a
// list like it grew, not that of one that stays short. Only storage passes on: a new list is
// empty, like any other, and a copy has storage of its own. At most kKept storages wait; a list
// that never held anything leaves nothing. A list made with room for fewer than kMinRoom takes
// that room when it is made, so that a kind whose lists stay short never grows one in the steps
// that fill it, even while the shelf is empty.
template <class T, class Kind, std::size_t kMinRoom = 0>
class ShelvedList : public std::vector<T> {
  public:
    static constexpr std::size_t kKept = 256;

    ShelvedList() {
        TakeFromShelf();
        MakeRoom();
    }
    ShelvedList(const ShelvedList& other) : std::vector<T>(other) { MakeRoom(); }
    ShelvedList(ShelvedList&& other) noexcept = default;
    ShelvedList& operator=(const ShelvedList&) = default;
    ShelvedList& operator=(ShelvedList&&) noexcept = default;
    using std::vector<T>::operator=;
    ~ShelvedList() { LeaveOnShelf(); }

    // Empties the list now and leaves its storage on the shelf, for an owner kept past its use.
    void Shelve() {
        LeaveOnShelf();
        this->clear();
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
    // Set once the thread's shelf is gone (lists torn down at exit leave nothing).
    static inline thread_local bool closed = false;

    static Shelf* Get() {
        if (closed) return nullptr;
        thread_local Shelf shelf;
        return &shelf;
    }

    void MakeRoom() {
        if (this->capacity() < kMinRoom) this->reserve(kMinRoom);
    }

    void TakeFromShelf() {
        Shelf* shelf = Get();
        if (shelf == nullptr || shelf->lists.empty()) return;
        std::vector<T>::operator=(std::move(shelf->lists.back()));
        shelf->lists.pop_back();
    }

    void LeaveOnShelf() {
        if (this->capacity() == 0) return;
        Shelf* shelf = Get();
        if (shelf == nullptr || shelf->lists.size() >= kKept) return;
        this->clear();
        if (shelf->lists.capacity() == 0) shelf->lists.reserve(kKept);
        shelf->lists.push_back(std::move(static_cast<std::vector<T>&>(*this)));
    }
};

}  // namespace naval
