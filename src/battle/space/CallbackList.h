#pragma once

// Callbacks subscribed to an event, raised in subscription order. A callback
// may subscribe or remove others while the event is raised: the ones present
// when raising began run, except those removed meanwhile.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace naval {

template <class... Args>
class CallbackList {
  public:
    using Callback = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Callback cb) {
        if (!cb) return 0;
        entries_.push_back({++lastId_, std::move(cb)});
        return lastId_;
    }
    void Remove(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    // Entries stay in id order (added at the end with rising ids), so the ones present at the
    // start are those up to the last id then, and the next to run is the first after the one
    // that ran: no copy of the list, which an event raised every frame would pay for.
    void Raise(Args... args) const {
        const Id last = lastId_;
        Id ran = 0;
        for (;;) {
            const auto next = std::upper_bound(entries_.begin(), entries_.end(), ran,
                                               [](Id id, const Entry& e) { return id < e.id; });
            if (next == entries_.end() || next->id > last) return;
            ran = next->id;
            // A copy: the callback may add to the list and move the entries.
            const Callback fn = next->fn;
            fn(args...);
        }
    }

  private:
    struct Entry {
        Id id;
        Callback fn;
    };

    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace naval
