#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/space/CallbackList.h"

namespace naval {

class SkillModule;
class Unit;
class WarRole;

// The handlers a HUD window adds to one hero's unit and skill module, removed
// together. They are removed only while the hero, its unit and its module are
// the ones they were added to: when those went, the handlers went with them.
class HeroLinks {
  public:
    HeroLinks() = default;
    HeroLinks(const HeroLinks&) = delete;
    HeroLinks& operator=(const HeroLinks&) = delete;
    ~HeroLinks() { Release(); }

    // Forgets earlier handlers (removing them) and notes the hero the next ones go to.
    void Bind(WarRole* role);
    template <class... A, class F>
    void Add(CallbackList<A...>& list, F&& fn) {
        const auto id = list.Add(std::forward<F>(fn));
        if (id != 0) undo_.push_back([&list, id] { list.Remove(id); });
    }
    void Release();
    size_t size() const { return undo_.size(); }
    // The noted hero is still the registry's, with the same unit and module.
    bool Alive() const;

  private:
    WarRole* role_ = nullptr;
    int32_t index_ = -1;
    Unit* unit_ = nullptr;
    SkillModule* skill_ = nullptr;
    std::vector<std::function<void()>> undo_;
};

}  // namespace naval
