#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/space/CallbackList.h"

namespace naval {

class Unit;
class WarRole;

// Handlers the store adds to the own role's bag and events, or to its current
// unit, removed together. They are removed only while what they were added to
// still exists (the role in the registry, and for a unit the same unit):
// otherwise they went with it.
class StoreLinks {
  public:
    StoreLinks() = default;
    StoreLinks(const StoreLinks&) = delete;
    StoreLinks& operator=(const StoreLinks&) = delete;
    ~StoreLinks() { Release(); }

    // Forgets earlier handlers (removing them) and notes what the next ones go to.
    void Bind(WarRole* role, Unit* unit = nullptr);
    template <class... A, class F>
    void Add(CallbackList<A...>& list, F&& fn) {
        const auto id = list.Add(std::forward<F>(fn));
        if (id != 0) undo_.push_back([&list, id] { list.Remove(id); });
    }
    void Release();
    bool Alive() const;
    Unit* unit() const { return unit_; }
    size_t size() const { return undo_.size(); }

  private:
    WarRole* role_ = nullptr;
    int32_t index_ = -1;
    Unit* unit_ = nullptr;
    std::vector<std::function<void()>> undo_;
};

}  // namespace naval
