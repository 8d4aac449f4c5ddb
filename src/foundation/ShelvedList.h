#pragma once

#include <cstddef>
#include <vector>

#include "platform/memory/StorageShelf.h"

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
    // Keyed by the list type itself, so that every kind and room has a shelf of its own. Storage
    // waits there under AddressSanitizer too, so that a list hands its storage on in every build.
    using Shelf = StorageShelf<T, ShelvedList, true>;

  public:
    static constexpr std::size_t kKept = Shelf::kKept;

    ShelvedList() { Shelf::Room(*this, kMinRoom); }
    ShelvedList(const ShelvedList& other) : std::vector<T>(other) { MakeRoom(); }
    ShelvedList(ShelvedList&& other) noexcept = default;
    ShelvedList& operator=(const ShelvedList&) = default;
    ShelvedList& operator=(ShelvedList&&) noexcept = default;
    using std::vector<T>::operator=;
    ~ShelvedList() { Shelf::Leave(*this); }

    // Empties the list now and leaves its storage on the shelf, for an owner kept past its use.
    void Shelve() { Shelf::Leave(*this); }

    // Tops the thread's shelf up to `waiting` storages (at most kKept) with room for kMinRoom, so
    // that the lists of a battle's first roles find storage in the frames that make them.
    static void Stock(std::size_t waiting) { Shelf::Stock(waiting, kMinRoom); }

    // How many storages wait now (tests).
    static std::size_t Waiting() { return Shelf::Waiting(); }

  private:
    void MakeRoom() {
        if (this->capacity() < kMinRoom) this->reserve(kMinRoom);
    }
};

}  // namespace naval
