#pragma once

// Callbacks subscribed to an event, raised in subscription order. A callback
// may subscribe or remove others while the event is raised: the ones present
// when raising began run, except those removed meanwhile.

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

    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;
            e.fn(args...);
        }
    }

  private:
    struct Entry {
        Id id;
        Callback fn;
    };
    bool Contains(Id id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace naval
